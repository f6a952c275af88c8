// A country's national idea set from common/ideas: the set named after its
// tag, else the first set whose trigger names the tag, with its traditions,
// ideas and ambition as the country panel shows them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/localisation.hpp"
#include "gamefiles/src/northgate.hpp"
#include "key_records.hpp"

namespace rk::gamedata {

struct NationalIdea {
    std::string name;
    std::string localized_name;
    std::string localized_desc;
    std::vector<KeyValueRow> effects;
};
void to_json(Json& j, const NationalIdea& v);

struct NationalIdeas {
    std::string name;
    std::string localized_name;
    std::string traditions_name;
    std::string ambition_name;
    std::string source_file;
    std::vector<KeyValueRow> traditions;
    std::vector<NationalIdea> ideas;
    std::vector<KeyValueRow> ambition;
};
void to_json(Json& j, const NationalIdeas& v);

// False for the set's own settings (free, start, bonus, trigger, category,
// important), true for every other key.
bool is_idea_key(std::string_view key);

// A tag statement (key in any letter case, value exactly the tag) anywhere
// in the block, at any depth; purely textual, so one inside NOT counts.
bool block_has_tag_trigger(const gamefiles::ScriptEntries& block, std::string_view tag);

// The keyed blocks of a set that are ideas, in set order.
std::vector<NationalIdea> collect_national_ideas(const gamefiles::ScriptEntries& set, const gamefiles::LocMap& loc);

// Files in listing order, read one at a time; the first set named
// "{tag}_ideas" (ASCII letter case ignored) ends the search, else the first
// set whose trigger names the tag.
std::optional<NationalIdeas> find_national_ideas(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                                 std::string_view tag);

}  // namespace rk::gamedata
