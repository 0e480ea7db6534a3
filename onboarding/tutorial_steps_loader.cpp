/*
 * Turns the tutorial's JSON text into step records and gathers problems as lines of text instead
 * of throwing. Shipped builds the path and calls Load, Load reads the file, and Parse does the
 * checking. A failure comes back as an empty optional plus lines added to the caller's error list.
 * Only Shipped logs those lines, and it turns a failure into an empty vector.
 */
#include "onboarding/tutorial_steps_loader.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/persistence.h"
#include "platform/sprites.h"

namespace onboarding {
namespace {

using Json = nlohmann::ordered_json;

std::string Entry(std::string_view file, const std::string& field, std::string_view reason) {
    std::string line(file);
    line += ": ";
    line += field;
    line += ": ";
    line += reason;
    return line;
}

}  // namespace

std::optional<std::vector<TutorialStepRecord>> TutorialStepsLoader::Parse(
    std::string_view text, std::string_view file, std::vector<std::string>& errors,
    std::vector<std::string>* warnings) {
    // The list may already hold lines from the caller, so success is judged by growth, not by
    // emptiness.
    const std::size_t before = errors.size();
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next test catches.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        errors.push_back(Entry(file, "(file)", "not a JSON object"));
        return std::nullopt;
    }
    const auto list = root.find("steps");
    if (list == root.end() || !list->is_array()) {
        errors.push_back(Entry(file, "steps", list == root.end() ? "missing" : "must be a list"));
        return std::nullopt;
    }
    // The 5 and the step names in the message are plain text, so a change to kStepCount must be
    // carried over by hand.
    if (list->size() != kStepCount) {
        errors.push_back(Entry(file, "steps",
                               "must hold exactly 5 steps (guard, attack, jump, held jump, end), "
                               "has " +
                                   std::to_string(list->size())));
        return std::nullopt;
    }
    std::vector<TutorialStepRecord> steps;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string at = "steps[" + std::to_string(i) + "]";
        const Json& entry = (*list)[i];
        // Faults inside entries don't stop the loop, so one run reports them all.
        if (!entry.is_object()) {
            errors.push_back(Entry(file, at, "must be an object"));
            continue;
        }
        TutorialStepRecord step;
        const auto message = entry.find("message");
        if (message == entry.end() || !message->is_string()) {
            errors.push_back(Entry(file, at + ".message",
                                   message == entry.end() ? "missing" : "must be a string"));
        } else if (message->get<std::string>().empty()) {
            errors.push_back(Entry(file, at + ".message", "must not be empty"));
        } else {
            step.message = message->get<std::string>();
        }
        // A missing highlight is legal and leaves the name empty, meaning none.
        if (const auto highlight = entry.find("highlight"); highlight != entry.end()) {
            if (!highlight->is_string()) {
                errors.push_back(Entry(file, at + ".highlight", "must be a string"));
            } else {
                step.highlight = highlight->get<std::string>();
            }
        }
        // An unknown name only warns: the record keeps it and the parse can still succeed.
        if (!step.highlight.empty() && warnings != nullptr &&
            std::find(kHighlights.begin(), kHighlights.end(), step.highlight) ==
                kHighlights.end()) {
            warnings->push_back(Entry(file, at + ".highlight",
                                      "the tutorial has no element \"" + step.highlight +
                                          "\"; the step points at nothing"));
        }
        steps.push_back(std::move(step));
    }
    // One bad entry refuses the whole list, so a returned list has five complete steps.
    if (errors.size() != before) {
        return std::nullopt;
    }
    return steps;
}

std::optional<std::vector<TutorialStepRecord>> TutorialStepsLoader::Load(
    const std::string& path, std::vector<std::string>& errors, std::vector<std::string>* warnings) {
    const platform::ReadResult read = platform::ReadTextFile(path);
    if (!read.ok()) {
        errors.push_back(Entry(path, "(file)", read.missing() ? "missing" : read.error));
        return std::nullopt;
    }
    return Parse(read.text, path, errors, warnings);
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
