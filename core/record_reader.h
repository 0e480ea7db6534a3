#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace core {

/// Reads the fields of one authored JSON file and collects every problem as
/// "<file>: <field path>: <reason>". A field that fails to read keeps its default; each reader
/// returns whether it stored a value.
class RecordReader {
public:
    using Json = nlohmann::json;

    /// The whole text of the file at `path`, or nothing, with "<path>: (file): cannot be read"
    /// added to `errors`, when there is no regular file to read there.
    static std::optional<std::string> ReadFile(const std::string& path,
                                               std::vector<std::string>& errors);

    /// `wholeFile` stands for the field path of problems with the file as a whole.
    RecordReader(std::string_view file, std::vector<std::string>& errors,
                 std::string_view wholeFile = "(file)");

    void Error(const std::string& path, const std::string& reason);
    int errorCount() const { return count_; }

    /// The parsed text, or nothing (with an error) when it is not a JSON object.
    std::optional<Json> Parse(std::string_view text);
    /// Refuses keys outside `known`, so that a misspelt field is not silently ignored.
    void CheckKeys(const Json& object, const std::string& path,
                   std::initializer_list<std::string_view> known);

    /// The value at `key`, or nullptr (with an error when it is `required`).
    const Json* Field(const Json& object, const std::string& path, std::string_view key,
                      bool required);
    /// Reads `key` into `out` if present (or reports it missing when `required`): a whole
    /// number within [min, max].
    bool Int(const Json& object, const std::string& path, std::string_view key, bool required,
             std::int64_t min, std::int64_t max, std::int32_t& out);
    /// A finite number within [min, max].
    bool Number(const Json& object, const std::string& path, std::string_view key, bool required,
                double min, double max, float& out);
    /// A number above `min` (exclusive) and at most `max`.
    bool Positive(const Json& object, const std::string& path, std::string_view key, bool required,
                  double max, float& out);
    /// A non-empty string.
    bool String(const Json& object, const std::string& path, std::string_view key, bool required,
                std::string& out);
    /// A string, which may be empty.
    bool Text(const Json& object, const std::string& path, std::string_view key, bool required,
              std::string& out);
    /// The object or array at `key`, or nullptr (with an error when required or mistyped).
    const Json* Object(const Json& object, const std::string& path, std::string_view key,
                       bool required);
    const Json* Array(const Json& object, const std::string& path, std::string_view key,
                      bool required);

    static std::string Join(const std::string& path, std::string_view key);
    static std::string Index(const std::string& path, std::size_t index);

private:
    /// The value at `key` when it is present and `isType`; otherwise nullptr, with "must be
    /// <typeName>" when it is of another type.
    const Json* Typed(const Json& object, const std::string& path, std::string_view key,
                      bool required, bool (Json::*isType)() const noexcept,
                      std::string_view typeName);
    /// The number at `key`, or nothing (with an error when it is missing and required or not a
    /// number).
    std::optional<double> NumberAt(const Json& object, const std::string& path,
                                   std::string_view key, bool required);
    bool Characters(const Json& object, const std::string& path, std::string_view key,
                    bool required, bool allowEmpty, std::string& out);

    std::string file_;
    std::vector<std::string>& errors_;
    std::string wholeFile_;
    int count_ = 0;
};

}  // namespace core
