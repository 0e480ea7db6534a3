#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace onboarding {

/// One authored tutorial prompt: the name of the element it lights up ("" for none) and its
/// instruction.
struct TutorialStepRecord {
    std::string highlight;
    std::string message;
};

/// Reads assets/tutorial/steps.json: `{"steps": [{"highlight": "Guard", "message": "..."},
/// ...]}`, exactly five steps (guard, attack, jump, held jump, end), each with a message.
/// Problems read "file: field: reason" (the shared record reader's wording), unknown fields
/// included; a list of another length is refused whole. A highlight the tutorial scene does not
/// have is a warning: that step points at nothing.
class TutorialStepsLoader {
public:
    static constexpr std::size_t kStepCount = 5;
    /// The elements of the tutorial scene a step may light up.
    static constexpr std::array<std::string_view, 4> kHighlights = {"Guard", "Attack", "Jump",
                                                                    "EndButton"};

    static std::optional<std::vector<TutorialStepRecord>> Parse(
        std::string_view text, std::string_view file, std::vector<std::string>& errors,
        std::vector<std::string>* warnings = nullptr);
    static std::optional<std::vector<TutorialStepRecord>> Load(
        const std::string& path, std::vector<std::string>& errors,
        std::vector<std::string>* warnings = nullptr);
    /// The shipped steps under the sprite root (problems logged); empty when they are broken.
    static std::vector<TutorialStepRecord> Shipped();
};

}  // namespace onboarding
