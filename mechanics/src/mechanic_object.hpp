// One object of a mechanics family as the object editor shows it: its
// scalars, modifier blocks, token lists, trigger and effect blocks and event
// references as the family's row names them, its own modifier lines, ordered
// child blocks, age sub-groups, the keys nothing models and its block's text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "block_model.hpp"
#include "core/src/json.hpp"
#include "edits/src/span_parser.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/localisation.hpp"
#include "gamefiles/src/northgate.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "mechanic_families.hpp"
#include "mechanic_family_descriptor.hpp"

namespace rk::mechanics {

// An unclaimed child block of an ordered object (an idea of an idea group).
struct OrderedChild {
    std::string key;
    bool flat = true;
    std::vector<KeyValueRow> rows;
};
void to_json(Json& j, const OrderedChild& v);

struct EventRefField {
    std::string_view key;
    std::string id;
};
void to_json(Json& j, const EventRefField& v);

struct MechanicObject {
    std::string_view family;
    std::string key;
    // The path element that reaches the object's block in its file.
    std::string edit_key;
    std::string file;
    gamefiles::FileOrigin origin = gamefiles::FileOrigin::Base;
    std::string name;
    std::string name_key;
    std::string desc_key;
    std::optional<std::string> desc_loc;
    std::optional<std::string> icon;
    IconKind icon_kind = IconKind::None;
    std::optional<gamefiles::Rgb> color;
    std::vector<ScalarField> scalars;
    std::vector<ModifierBlock> modifier_blocks;
    std::vector<ListField> list_fields;
    bool self_modifier = false;
    std::vector<KeyValueRow> self_rows;
    std::vector<ScriptBlock> script_blocks;
    bool ordered = false;
    std::vector<OrderedChild> ordered_children;
    std::vector<SubGroup> sub_groups;
    std::vector<EventRefField> event_refs;
    std::optional<std::string> group;
    std::vector<std::string> raw_extra;
    std::string raw;
};
void to_json(Json& j, const MechanicObject& v);

// The file an object is read from.
struct MechanicSourceFile {
    // The file decoded as UTF-8, as it was parsed. Blocks are found in it
    // rather than in the bytes read: decoding changes no brace, quote or
    // blank, so the spans are the same, and a key holding bytes that are
    // not UTF-8 is found under the text its record carries.
    std::string_view text;
    // Of the text's top level, built once per file; may be null.
    const edits::TopLevelIndex* index = nullptr;
    // "{dir}/{file name as listed}".
    std::string_view file;
    gamefiles::FileOrigin origin = gamefiles::FileOrigin::Base;
};

// The block of a religion group that holds its schools.
inline constexpr std::string_view kSchoolsContainer = "religious_schools";

// Where an object's block is: [editKey], or for a religious school
// [group, "religious_schools", editKey].
struct MechanicObjectPlace {
    std::string_view key;
    std::string_view edit_key;
    // The religion group of a religious school.
    std::optional<std::string_view> group;
    // The blocks of the container the object's block is in, when the caller
    // indexed them (the schools of a group); else the block is looked for.
    const edits::BodyBlockIndex* siblings = nullptr;
};

// The object of the block `entries`, read as the family's row says. Never
// fails.
MechanicObject describe_mechanic_object(const MechanicSourceFile& source, const MechanicObjectPlace& place,
                                        const gamefiles::ScriptEntries& entries, const gamefiles::LocMap& loc,
                                        const MechanicFamilySpec& row);

}  // namespace rk::mechanics
