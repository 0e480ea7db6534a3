/*
 * Resets the process-wide C and C++ locales; existing streams keep theirs.
 */
#include "core/force_culture.h"

#include <clocale>
#include <locale>

namespace core {

void ForceCulture::Apply() {
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
}

}  // namespace core
