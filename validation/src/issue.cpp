/*
 * Builds jump targets and turns findings into JSON. The conversions nest: a report converts its
 * issues, and an issue its severity and jump, each through the to_json overload for its type. The
 * strings written for severities and kinds are what readers of the JSON see, so changing one
 * changes the output format.
 */
#include "issue.hpp"

#include <utility>

namespace rk::validation {

namespace {

const char* jump_kind_text(JumpKind kind) {
    switch (kind) {
        case JumpKind::Province: return "province";
        case JumpKind::Country: return "country";
        case JumpKind::Area: return "area";
        case JumpKind::Node: return "node";
        case JumpKind::File: return "file";
        case JumpKind::ColonialRegion: return "colonial_region";
        case JumpKind::TradeCompany: return "trade_company";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new kind lacks a case.
    return "file";
}

JumpTarget text_jump(JumpKind kind, std::string id) { return {kind, std::move(id)}; }

}  // namespace

void to_json(Json& j, Severity v) {
    switch (v) {
        case Severity::Error: j = "error"; return;
        case Severity::Warning: j = "warning"; return;
        case Severity::Info: j = "info"; return;
    }
}

void to_json(Json& j, const JumpTarget& v) {
    j = Json::object();
    j["kind"] = jump_kind_text(v.kind);
    // The visitor assigns whichever type the variant holds, so a province id stays a number
    // instead of becoming text.
    std::visit([&j](const auto& id) { j["id"] = id; }, v.id);
}

JumpTarget province_jump(std::uint32_t id) { return {JumpKind::Province, id}; }
JumpTarget country_jump(std::string tag) { return text_jump(JumpKind::Country, std::move(tag)); }
JumpTarget area_jump(std::string key) { return text_jump(JumpKind::Area, std::move(key)); }
JumpTarget node_jump(std::string key) { return text_jump(JumpKind::Node, std::move(key)); }
JumpTarget file_jump(std::string rel) { return text_jump(JumpKind::File, std::move(rel)); }
JumpTarget colonial_region_jump(std::string key) { return text_jump(JumpKind::ColonialRegion, std::move(key)); }
JumpTarget trade_company_jump(std::string key) { return text_jump(JumpKind::TradeCompany, std::move(key)); }

void to_json(Json& j, const Issue& v) {
    j = Json::object();
    j["severity"] = v.severity;
    j["message"] = v.message;
    // The key is written in both cases, so a reader finds null instead of a missing field.
    if (v.jump) {
        j["jump"] = *v.jump;
    } else {
        j["jump"] = nullptr;
    }
}

void to_json(Json& j, const DomainReport& v) {
    j = Json::object();
    j["domain"] = v.domain;
    j["issues"] = v.issues;
}

}  // namespace rk::validation
