/*
 * Runs the added checks in turn and folds their reports into one, recording an exception as an
 * error so the remaining checks still run.
 */
#include "core/asset_check.h"

#include <exception>
#include <utility>

namespace core {

void AssetReport::Merge(AssetReport other) {
    for (std::string& error : other.errors) {
        errors.push_back(std::move(error));
    }
    for (std::string& warning : other.warnings) {
        warnings.push_back(std::move(warning));
    }
}

void AssetCheck::Add(std::string name, Check check) {
    checks_.push_back(Entry{.name = std::move(name), .check = std::move(check)});
}

AssetReport AssetCheck::Run(const std::string& assetRoot) const {
    AssetReport report;
    for (const Entry& entry : checks_) {
        try {
            // A check that throws returns no report, so one error stands in for everything it had
            // gathered.
            report.Merge(entry.check(assetRoot));
        } catch (const std::exception& error) {
            report.errors.push_back(Format(assetRoot, entry.name, error.what()));
        } catch (...) {
            report.errors.push_back(Format(assetRoot, entry.name, "the check failed"));
        }
    }
    return report;
}

// An empty field means the whole file: ("a.txt", "", "missing") gives "a.txt: (file): missing".
std::string AssetCheck::Format(std::string_view file, std::string_view field,
                               std::string_view reason) {
    std::string text(file);
    text += ": ";
    text += field.empty() ? std::string_view("(file)") : field;
    text += ": ";
    text += reason;
    return text;
}

}  // namespace core
