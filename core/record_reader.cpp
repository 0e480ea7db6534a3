/*
 * Reads typed fields out of a JSON record and collects readable errors instead of stopping at the
 * first. Parse turns the text into an object; the typed readers then go through Typed, which has
 * Field find the value and checks its JSON type before any range or emptiness test. Callers pass
 * the path of the enclosing object, built with Join and Index, so an error names the exact place.
 * A reader that fails leaves its output untouched.
 */
#include "core/record_reader.h"

#include <cmath>
#include <sstream>

#include "platform/persistence.h"

namespace core {

// Uses no reader state, so the message is put together here in the same file, place, reason form
// as in Error, and is not added to `count_`.
std::optional<std::string> RecordReader::ReadFile(const std::string& path,
                                                  std::vector<std::string>& errors) {
    platform::ReadResult read = platform::ReadTextFile(path);
    if (!read.ok()) {
        errors.push_back(path + ": (file): cannot be read");
        return std::nullopt;
    }
    return std::move(read.text);
}

RecordReader::RecordReader(std::string_view file, std::vector<std::string>& errors,
                           std::string_view wholeFile)
    : file_(file), errors_(errors), wholeFile_(wholeFile) {}

// An empty path stands for the whole record and prints `wholeFile_` instead. File a.json, path
// items[2].id and reason "missing field" give "a.json: items[2].id: missing field".
void RecordReader::Error(const std::string& path, const std::string& reason) {
    errors_.push_back(file_ + ": " + (path.empty() ? wholeFile_ : path) + ": " + reason);
    ++count_;
}

std::optional<RecordReader::Json> RecordReader::Parse(std::string_view text) {
    // With exceptions off, bad syntax gives a discarded value, which has to be tested before it is
    // used.
    Json parsed = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        Error("", "not valid JSON");
        return std::nullopt;
    }
    // Valid JSON such as [1, 2] or 5 stops here, because the field readers look up keys by name.
    if (!parsed.is_object()) {
        Error("", "must be a JSON object");
        return std::nullopt;
    }
    return parsed;
}

// Looks at this level only; nested objects need their own call. The loop goes on after a bad key,
// so each unknown one is reported.
void RecordReader::CheckKeys(const Json& object, const std::string& path,
                             std::initializer_list<std::string_view> known) {
    for (const auto& [key, value] : object.items()) {
        bool found = false;
        for (std::string_view name : known) {
            found = found || key == name;
        }
        if (!found) {
            Error(Join(path, key), "unknown field");
        }
    }
}

// The pointer refers into `object`, so it is usable only while that object lives unchanged.
const RecordReader::Json* RecordReader::Field(const Json& object, const std::string& path,
                                              std::string_view key, bool required) {
    const auto found = object.find(key);
    if (found == object.end()) {
        if (required) {
            Error(Join(path, key), "missing field");
        }
        return nullptr;
    }
    return &*found;
}

// Null comes back without an error when an optional field is absent, and with one when a required
// field is missing or the type is wrong. A JSON null counts as present and fails the type checks
// used below.
const RecordReader::Json* RecordReader::Typed(const Json& object, const std::string& path,
                                              std::string_view key, bool required,
                                              bool (Json::*isType)() const noexcept,
                                              std::string_view typeName) {
    const Json* value = Field(object, path, key, required);
    if (value != nullptr && !(value->*isType)()) {
        Error(Join(path, key), "must be " + std::string(typeName));
        return nullptr;
    }
    return value;
}

// `min` and `max` must lie within 32 bits, as the accepted number is narrowed into `out`. False
// alone does not mean an error: an absent optional field gives it too.
bool RecordReader::Int(const Json& object, const std::string& path, std::string_view key,
                       bool required, std::int64_t min, std::int64_t max, std::int32_t& out) {
    // 5 passes, while 5.0 is held as a floating-point number and is refused.
    const Json* value =
        Typed(object, path, key, required, &Json::is_number_integer, "a whole number");
    if (value == nullptr) {
        return false;
    }
    // Compared in 64 bits, so 3000000000 is reported as out of range instead of being cut to 32
    // bits first.
    const auto number = value->get<std::int64_t>();
    if (number < min || number > max) {
        Error(Join(path, key), "must be between " + std::to_string(min) + " and " +
                                   std::to_string(max) + ", got " + std::to_string(number));
        return false;
    }
    out = static_cast<std::int32_t>(number);
    return true;
}

std::optional<double> RecordReader::NumberAt(const Json& object, const std::string& path,
                                             std::string_view key, bool required) {
    const Json* value = Typed(object, path, key, required, &Json::is_number, "a number");
    if (value == nullptr) {
        return std::nullopt;
    }
    return value->get<double>();
}

bool RecordReader::Number(const Json& object, const std::string& path, std::string_view key,
                          bool required, double min, double max, float& out) {
    const std::optional<double> number = NumberAt(object, path, key, required);
    if (!number) {
        return false;
    }
    // Both comparisons are false for NaN, so it would slip through without the isfinite test.
    if (!std::isfinite(*number) || *number < min || *number > max) {
        std::ostringstream reason;
        reason << "must be between " << min << " and " << max << ", got " << *number;
        Error(Join(path, key), reason.str());
        return false;
    }
    out = static_cast<float>(*number);
    return true;
}

// Differs from Number in its open lower end: 0 is refused, while `max` itself is accepted.
bool RecordReader::Positive(const Json& object, const std::string& path, std::string_view key,
                            bool required, double max, float& out) {
    const std::optional<double> number = NumberAt(object, path, key, required);
    if (!number) {
        return false;
    }
    if (!std::isfinite(*number) || *number <= 0.0 || *number > max) {
        std::ostringstream reason;
        reason << "must be above 0 and at most " << max << ", got " << *number;
        Error(Join(path, key), reason.str());
        return false;
    }
    out = static_cast<float>(*number);
    return true;
}

// With `allowEmpty` false, an empty string is an error even in an optional field; leaving the
// field out is not.
bool RecordReader::Characters(const Json& object, const std::string& path, std::string_view key,
                              bool required, bool allowEmpty, std::string& out) {
    const Json* value = Typed(object, path, key, required, &Json::is_string, "a string");
    if (value == nullptr) {
        return false;
    }
    std::string text = value->get<std::string>();
    if (!allowEmpty && text.empty()) {
        Error(Join(path, key), "must not be empty");
        return false;
    }
    out = std::move(text);
    return true;
}

bool RecordReader::String(const Json& object, const std::string& path, std::string_view key,
                          bool required, std::string& out) {
    return Characters(object, path, key, required, false, out);
}

bool RecordReader::Text(const Json& object, const std::string& path, std::string_view key,
                        bool required, std::string& out) {
    return Characters(object, path, key, required, true, out);
}

const RecordReader::Json* RecordReader::Object(const Json& object, const std::string& path,
                                               std::string_view key, bool required) {
    return Typed(object, path, key, required, &Json::is_object, "an object");
}

const RecordReader::Json* RecordReader::Array(const Json& object, const std::string& path,
                                              std::string_view key, bool required) {
    return Typed(object, path, key, required, &Json::is_array, "an array");
}

// A top-level key gets no leading dot: an empty path with id gives id, while items[2] with id
// gives items[2].id.
std::string RecordReader::Join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string RecordReader::Index(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

}  // namespace core
