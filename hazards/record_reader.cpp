/*
 * Checks JSON records field by field and gathers every problem instead of stopping at the first.
 * `Parse` yields the root object, `CheckKeys` flags names nobody expects, and the typed readers
 * fetch a value through `Field`, check its type and range, and only then write it. Paths built
 * with `Join` and `Index` travel down with the nested objects, so each error says where it arose.
 */
#include "hazards/record_reader.h"

#include <cmath>
#include <sstream>

namespace hazards {

RecordReader::RecordReader(std::string_view file, std::vector<std::string>& errors)
    : file_(file), errors_(errors) {}

// With file "a.json", path "list[2].speed" and reason "missing field", the entry reads "a.json:
// list[2].speed: missing field". An empty path stands for the file as a whole.
void RecordReader::Error(const std::string& path, const std::string& reason) {
    errors_.push_back(file_ + ": " + (path.empty() ? "(file)" : path) + ": " + reason);
    ++count_;
}

std::optional<RecordReader::Json> RecordReader::Parse(std::string_view text) {
    // With exceptions off, malformed text comes back as a discarded value, which has to be tested
    // before anything else is asked of it.
    Json parsed = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        Error("", "not valid JSON");
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        Error("", "must be a JSON object");
        return std::nullopt;
    }
    return parsed;
}

// Catches misspelled optional fields, which would otherwise be skipped silently and leave their
// defaults in place.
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

// A null result covers both an absent optional field and a missing required one; only the latter
// records an error. A field present with the value null is still returned, and then fails the type
// check of its reader. The pointer refers into `object` and is valid only while that lives
// unchanged.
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

// `out` is written only on success, so a default set by the caller survives an absent or rejected
// field. The other value readers keep the same rule.
void RecordReader::Int(const Json& object, const std::string& path, std::string_view key,
                       bool required, std::int64_t min, std::int64_t max, std::int32_t& out) {
    const Json* value = Field(object, path, key, required);
    if (value == nullptr) {
        return;
    }
    // Judged by how the number is written: 3 passes, 3.0 is a floating-point value and is refused.
    if (!value->is_number_integer()) {
        Error(Join(path, key), "must be a whole number");
        return;
    }
    // The range is checked in 64 bits before narrowing, so `min` and `max` must themselves lie
    // within 32-bit range for the cast to keep the value.
    const auto number = value->get<std::int64_t>();
    if (number < min || number > max) {
        Error(Join(path, key), "must be between " + std::to_string(min) + " and " +
                                   std::to_string(max) + ", got " + std::to_string(number));
        return;
    }
    out = static_cast<std::int32_t>(number);
}

void RecordReader::Number(const Json& object, const std::string& path, std::string_view key,
                          bool required, double min, double max, float& out) {
    const Json* value = Field(object, path, key, required);
    if (value == nullptr) {
        return;
    }
    if (!value->is_number()) {
        Error(Join(path, key), "must be a number");
        return;
    }
    const double number = value->get<double>();
    // NaN would slip through both comparisons, since each is false for it, so finiteness is tested
    // separately.
    if (!std::isfinite(number) || number < min || number > max) {
        std::ostringstream reason;
        reason << "must be between " << min << " and " << max << ", got " << number;
        Error(Join(path, key), reason.str());
        return;
    }
    out = static_cast<float>(number);
}

void RecordReader::Positive(const Json& object, const std::string& path, std::string_view key,
                            bool required, double max, float& out) {
    const Json* value = Field(object, path, key, required);
    if (value == nullptr) {
        return;
    }
    if (!value->is_number()) {
        Error(Join(path, key), "must be a number");
        return;
    }
    const double number = value->get<double>();
    // The lower bound is exclusive, which `Number` cannot express: with `min` 0 it would accept 0
    // itself.
    if (!std::isfinite(number) || number <= 0.0 || number > max) {
        std::ostringstream reason;
        reason << "must be above 0 and at most " << max << ", got " << number;
        Error(Join(path, key), reason.str());
        return;
    }
    out = static_cast<float>(number);
}

void RecordReader::String(const Json& object, const std::string& path, std::string_view key,
                          bool required, std::string& out) {
    const Json* value = Field(object, path, key, required);
    if (value == nullptr) {
        return;
    }
    if (!value->is_string()) {
        Error(Join(path, key), "must be a string");
        return;
    }
    std::string text = value->get<std::string>();
    if (text.empty()) {
        Error(Join(path, key), "must not be empty");
        return;
    }
    out = std::move(text);
}

// Callers can't tell absent from wrongly typed by the null alone; the error list holds the
// difference.
const RecordReader::Json* RecordReader::Object(const Json& object, const std::string& path,
                                               std::string_view key, bool required) {
    const Json* value = Field(object, path, key, required);
    if (value != nullptr && !value->is_object()) {
        Error(Join(path, key), "must be an object");
        return nullptr;
    }
    return value;
}

const RecordReader::Json* RecordReader::Array(const Json& object, const std::string& path,
                                              std::string_view key, bool required) {
    const Json* value = Field(object, path, key, required);
    if (value != nullptr && !value->is_array()) {
        Error(Join(path, key), "must be an array");
        return nullptr;
    }
    return value;
}

// At the root the path is empty and the key stands alone, so "speed" gets no leading dot; under
// "stats" it becomes "stats.speed".
std::string RecordReader::Join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// Indices count from zero: the third element of "list" is "list[2]".
std::string RecordReader::Index(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

}  // namespace hazards
