/*
 * Checks how a JSON list of tutorial steps is read, using the shipped file through Load and inline
 * text through Parse. A structural mistake refuses the whole list and reports the file, the field
 * and the reason, while an unknown highlight name keeps the list and adds a warning. Callers pass
 * in the vectors that collect both kinds of message, and the warnings vector may be left out.
 */
#include "onboarding/tutorial_steps_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace onboarding {
namespace {

// Five steps in the shipped shape, with `step1` standing in for the second entry.
std::string Steps(const std::string& step1 = R"({"highlight": "Attack", "message": "B"})") {
    return R"({"steps": [{"highlight": "Guard", "message": "A"}, )" + step1 +
           R"(, {"highlight": "Jump", "message": "C"}, {"highlight": "Jump", "message": "D"},
               {"highlight": "EndButton", "message": "E"}]})";
}

TEST(TutorialStepsLoaderTest, TheShippedStepsAreFiveWithTheirMessages) {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    const auto steps = TutorialStepsLoader::Load(
        std::string(TILERUN_SOURCE_DIR) + "/assets/tutorial/steps.json", errors, &warnings);
    // The message is evaluated only when the assertion fails, so errors.front() is not reached on
    // an empty vector after a good load.
    ASSERT_TRUE(steps.has_value()) << errors.front();
    // No warning means that every highlight in the shipped file is a name the loader knows.
    EXPECT_TRUE(warnings.empty());
    // Must hold before the loop, which indexes an array of five names by the same counter.
    ASSERT_EQ(steps->size(), TutorialStepsLoader::kStepCount);
    const char* highlights[] = {"Guard", "Attack", "Jump", "Jump", "EndButton"};
    for (std::size_t i = 0; i < steps->size(); ++i) {
        EXPECT_EQ((*steps)[i].highlight, highlights[i]);
        EXPECT_FALSE((*steps)[i].message.empty());
    }
}

TEST(TutorialStepsLoaderTest, ABrokenListIsRefusedWithItsField) {
    // Each case gives a text and the exact first error expected for it. Entries are counted from
    // 0, so the spliced one is reported as steps[1]. The misnamed list both has an unknown field
    // and lacks steps, and the unknown field is reported first, which points at the likely typing
    // mistake.
    const struct {
        const char* name;
        std::string text;
        const char* expected;
    } cases[] = {
        {"not JSON", "{\"steps\": [", "t.json: (file): not valid JSON"},
        {"not an object", R"([])", "t.json: (file): must be a JSON object"},
        {"misnamed list", R"({"step": []})", "t.json: step: unknown field"},
        {"list missing", R"({})", "t.json: steps: missing field"},
        {"not a list", R"({"steps": {}})", "t.json: steps: must be an array"},
        {"four steps", R"({"steps": [{"message": "A"}, {"message": "B"}, {"message": "C"},
                                     {"message": "D"}]})",
         "t.json: steps: must hold exactly 5 steps (guard, attack, jump, held jump, end), has 4"},
        {"six steps",
         R"({"steps": [{"message": "A"}, {"message": "B"}, {"message": "C"}, {"message": "D"},
                       {"message": "E"}, {"message": "F"}]})",
         "t.json: steps: must hold exactly 5 steps (guard, attack, jump, held jump, end), has 6"},
        {"entry not an object", Steps("3"), "t.json: steps[1]: must be an object"},
        {"message missing", Steps(R"({"highlight": "Attack"})"),
         "t.json: steps[1].message: missing field"},
        {"misspelt field", Steps(R"({"highlihgt": "Attack", "message": "B"})"),
         "t.json: steps[1].highlihgt: unknown field"},
        {"message empty", Steps(R"({"message": ""})"),
         "t.json: steps[1].message: must not be empty"},
        {"message a number", Steps(R"({"message": 3})"),
         "t.json: steps[1].message: must be a string"},
        {"highlight a number", Steps(R"({"highlight": 1, "message": "B"})"),
         "t.json: steps[1].highlight: must be a string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new vector for each case, so front() cannot be a message from the case before.
        std::vector<std::string> errors;
        EXPECT_FALSE(TutorialStepsLoader::Parse(c.text, "t.json", errors).has_value());
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.front(), c.expected);
    }
}

TEST(TutorialStepsLoaderTest, AMissingOrUnknownHighlightIsOnlyAWarning) {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    // The misspelt name is well formed as a string, so the step is kept and the result still holds
    // a value.
    const auto steps = TutorialStepsLoader::Parse(
        Steps(R"({"highlight": "Atack", "message": "B"})"), "t.json", errors, &warnings);
    ASSERT_TRUE(steps.has_value());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0],
              "t.json: steps[1].highlight: the tutorial has no element \"Atack\"; the step points "
              "at nothing");

    // Emptied so that the check below sees only what the second parse adds.
    warnings.clear();
    const auto without =
        TutorialStepsLoader::Parse(Steps(R"({"message": "B"})"), "t.json", errors, &warnings);
    ASSERT_TRUE(without.has_value());
    EXPECT_TRUE(warnings.empty());
    // Leaving the field out is allowed: it gives an empty name and no warning, unlike a name that
    // is present but unknown.
    EXPECT_EQ((*without)[1].highlight, "");
}

}  // namespace
}  // namespace onboarding
