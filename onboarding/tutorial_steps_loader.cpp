#include "onboarding/tutorial_steps_loader.h"

#include <algorithm>

#include "core/record_reader.h"
#include "platform/log.h"
#include "platform/sprites.h"

namespace onboarding {

using core::RecordReader;
using Json = RecordReader::Json;

std::optional<std::vector<TutorialStepRecord>> TutorialStepsLoader::Parse(
    std::string_view text, std::string_view file, std::vector<std::string>& errors,
    std::vector<std::string>* warnings) {
    RecordReader reader(file, errors);
    const std::optional<Json> root = reader.Parse(text);
    if (!root) {
        return std::nullopt;
    }
    reader.CheckKeys(*root, "", {"steps"});
    const Json* list = reader.Array(*root, "", "steps", true);
    if (list == nullptr) {
        return std::nullopt;
    }
    // The tutorial's steps are fixed by what the scene teaches; a shorter or longer list would
    // pair each prompt with the wrong lesson, so it is refused whole.
    if (list->size() != kStepCount) {
        reader.Error("steps",
                     "must hold exactly 5 steps (guard, attack, jump, held jump, end), "
                     "has " +
                         std::to_string(list->size()));
        return std::nullopt;
    }
    std::vector<TutorialStepRecord> steps;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string at = RecordReader::Index("steps", i);
        const Json& entry = (*list)[i];
        if (!entry.is_object()) {
            reader.Error(at, "must be an object");
            continue;
        }
        reader.CheckKeys(entry, at, {"highlight", "message"});
        TutorialStepRecord step;
        reader.String(entry, at, "message", true, step.message);
        reader.Text(entry, at, "highlight", false, step.highlight);
        if (!step.highlight.empty() && warnings != nullptr &&
            std::find(kHighlights.begin(), kHighlights.end(), step.highlight) ==
                kHighlights.end()) {
            warnings->push_back(std::string(file) + ": " + RecordReader::Join(at, "highlight") +
                                ": the tutorial has no element \"" + step.highlight +
                                "\"; the step points at nothing");
        }
        steps.push_back(std::move(step));
    }
    if (reader.errorCount() != 0) {
        return std::nullopt;
    }
    return steps;
}

std::optional<std::vector<TutorialStepRecord>> TutorialStepsLoader::Load(
    const std::string& path, std::vector<std::string>& errors, std::vector<std::string>* warnings) {
    const std::optional<std::string> text = RecordReader::ReadFile(path, errors);
    if (!text) {
        return std::nullopt;
    }
    return Parse(*text, path, errors, warnings);
}

// Passes no warnings list, so an unknown highlight goes unreported here. An empty result can only
// mean failure, since a good list holds five.
std::vector<TutorialStepRecord> TutorialStepsLoader::Shipped() {
    std::vector<std::string> errors;
    auto loaded = Load(platform::Sprites::Root() + "/tutorial/steps.json", errors);
    for (const std::string& error : errors) {
        platform::Logger::LogError(error);
    }
    return loaded ? std::move(*loaded) : std::vector<TutorialStepRecord>{};
}

}  // namespace onboarding
