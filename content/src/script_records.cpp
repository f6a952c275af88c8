#include "script_records.hpp"

#include "core/src/json_optional.hpp"
#include "gamefiles/src/script_queries.hpp"

namespace rk::content {

bool is_yes(const gamefiles::ScriptEntries& entries, std::string_view key) {
    const std::optional<std::string> value = gamefiles::find_scalar(entries, key);
    return value && *value == "yes";
}

bool has_block(const gamefiles::ScriptEntries& entries, std::string_view key) {
    const gamefiles::ScriptEntry* entry = gamefiles::find_entry(entries, key);
    return entry && entry->value.is_block;
}

std::optional<std::string> loc_text(const gamefiles::LocMap& loc, std::string_view key) {
    const auto found = loc.find(key);
    if (found == loc.end()) return std::nullopt;
    return std::string(found->second);
}

TitleTexts title_texts(const gamefiles::LocMap& loc, std::string_view key) {
    TitleTexts t;
    t.title_key = std::string(key) + "_title";
    t.desc_key = std::string(key) + "_desc";
    t.title_loc = loc_text(loc, t.title_key);
    t.desc_loc = loc_text(loc, t.desc_key);
    t.title = t.title_loc ? *t.title_loc : gamefiles::humanize_key(key);
    return t;
}

std::string object_title(const gamefiles::LocMap& loc, std::string_view key) {
    std::string title_key;
    title_key.reserve(key.size() + 6);
    title_key.append(key).append("_title");
    const auto found = loc.find(title_key);
    return found != loc.end() ? std::string(found->second) : gamefiles::humanize_key(key);
}

void put_title_texts(Json& j, const TitleTexts& v) {
    j["title"] = v.title;
    j["titleKey"] = v.title_key;
    j["descKey"] = v.desc_key;
    put_optional(j, "titleLoc", v.title_loc);
    put_optional(j, "descLoc", v.desc_loc);
}

edits::BlockPath with_element(const edits::BlockPath& path, std::string_view element) {
    edits::BlockPath out = path;
    out.emplace_back(element);
    return out;
}

}  // namespace rk::content
