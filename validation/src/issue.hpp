// What a check finds: a severity, an English sentence and, where the finding
// has one object to open, the place the editor jumps to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/src/json.hpp"

namespace rk::validation {

enum class Severity : std::uint8_t { Error, Warning, Info };
// "error", "warning" or "info".
void to_json(Json& j, Severity v);

enum class JumpKind : std::uint8_t { Province, Country, Area, Node, File, ColonialRegion, TradeCompany };

struct JumpTarget {
    JumpKind kind = JumpKind::Province;
    // The province id for a province; the key, tag or relative path else.
    std::variant<std::uint32_t, std::string> id;
    friend bool operator==(const JumpTarget&, const JumpTarget&) = default;
};
// {"kind", "id"}: a number for a province, a string for every other kind.
void to_json(Json& j, const JumpTarget& v);

JumpTarget province_jump(std::uint32_t id);
JumpTarget country_jump(std::string tag);
JumpTarget area_jump(std::string key);
JumpTarget node_jump(std::string key);
JumpTarget file_jump(std::string rel);
JumpTarget colonial_region_jump(std::string key);
JumpTarget trade_company_jump(std::string key);

struct Issue {
    Severity severity = Severity::Error;
    std::string message;
    std::optional<JumpTarget> jump;
    friend bool operator==(const Issue&, const Issue&) = default;
};
// {"severity", "message", "jump"}; "jump" is null without a target.
void to_json(Json& j, const Issue& v);

struct DomainReport {
    std::string domain;
    std::vector<Issue> issues;
};
void to_json(Json& j, const DomainReport& v);

}  // namespace rk::validation
