#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace core {

/// One hit: how much, whether it was critical or unavoidable, who dealt it and its kind.
/// Made only through `Create`; read-only afterwards.
class DamageInfo {
public:
    static DamageInfo Create(std::int32_t amount, bool isCritical, bool isUnavoidable,
                             std::string source, std::string type) {
        return DamageInfo(amount, isCritical, isUnavoidable, std::move(source), std::move(type));
    }

    /// Hit points to remove.
    std::int32_t Amount() const { return amount_; }
    bool IsCritical() const { return isCritical_; }
    /// Guard, evasion and avoidance hooks are skipped for this hit.
    bool IsUnavoidable() const { return isUnavoidable_; }
    /// Who dealt it (free text, reported to analytics).
    const std::string& Source() const { return source_; }
    /// Kind of damage ("melee", "ranged").
    const std::string& Type() const { return type_; }

private:
    DamageInfo(std::int32_t amount, bool isCritical, bool isUnavoidable, std::string source,
               std::string type)
        : amount_(amount),
          isCritical_(isCritical),
          isUnavoidable_(isUnavoidable),
          source_(std::move(source)),
          type_(std::move(type)) {}

    std::int32_t amount_;
    bool isCritical_;
    bool isUnavoidable_;
    std::string source_;
    std::string type_;
};

}  // namespace core
