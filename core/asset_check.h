#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

/// What checking authored records found. Every entry reads "<file>: <field path>: <reason>"
/// ("(file)" as the field path when the problem is with the file as a whole).
struct AssetReport {
    /// Problems that stop the game from starting.
    std::vector<std::string> errors;
    /// Problems the game works around (a modifier naming an unknown stat is skipped); printed
    /// at start but not fatal.
    std::vector<std::string> warnings;

    bool ok() const { return errors.empty(); }
    /// Appends `other`'s entries after this report's.
    void Merge(AssetReport other);
};

/// The start-up check of every authored record: each loader contributes one check that loads
/// its records from the asset folder and returns what it found. The app runs them all before
/// the first scene and refuses to start (listing every error at once, exit code 2) when any
/// check reports an error, so that a broken asset never shows up mid-run.
class AssetCheck {
public:
    /// Loads and checks one kind of record below `assetRoot` (the folder holding palette.txt,
    /// sprites/, biomes/...). Must not throw; a check that does is reported as an error.
    using Check = std::function<AssetReport(const std::string& assetRoot)>;

    /// Adds a check; checks run in the order added (later ones may rely on what earlier ones
    /// loaded, such as the sprite cache). `name` labels a check that throws.
    void Add(std::string name, Check check);

    /// Runs every check over `assetRoot` and returns their reports merged, in order.
    AssetReport Run(const std::string& assetRoot) const;

    /// A check's error in the house form: "<file>: <field>: <reason>".
    static std::string Format(std::string_view file, std::string_view field,
                              std::string_view reason);

private:
    struct Entry {
        std::string name;
        Check check;
    };
    std::vector<Entry> checks_;
};

}  // namespace core
