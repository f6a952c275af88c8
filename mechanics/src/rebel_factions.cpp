/*
 * Turns rebel type scripts into faction records and streams them as one JSON answer. A file's
 * bytes are decoded and parsed, then each top-level keyed block becomes a record that goes
 * straight to a visitor, which either writes it out or appends it to a list. Two constant tables
 * decide which scalars and blocks are looked for, which keys count as modelled, and what the
 * answer says about the fields. Keys that neither the tables nor "color" claim are left to
 * raw_extra.
 */
#include "rebel_factions.hpp"

#include <utility>

#include "content/src/layered_scripts.hpp"
#include "core/src/json_optional.hpp"
#include "core/src/json_text_writer.hpp"
#include "core/src/text_decode.hpp"
#include "edits/src/span_parser.hpp"
#include "gamefiles/src/northgate.hpp"

namespace rk::mechanics {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

namespace {

constexpr std::string_view kAreas[] = {"nation", "nation_rebel_tag", "nation_religion"};
constexpr std::string_view kGovernments[] = {"any", "monarchy", "republic", "theocracy", "anti"};
// Shared by the defection and independence rows, so a word added here is offered for both.
constexpr std::string_view kDefections[] = {"none", "culture", "culture_group", "religion", "any", "nation_rebel_tag"};
constexpr std::string_view kGfxTypes[] = {"culture_province", "culture_owner"};

constexpr ScalarSpec flag(std::string_view key) { return {key, {}, {}, ScalarKind::Bool}; }
constexpr ScalarSpec number(std::string_view key) { return {key, {}, {}, ScalarKind::Num}; }

// "color", the scalar keys and the block names.
std::array<std::string_view, 34> claimed_keys() {
    // 34 is 1 for "color", 26 scalars and 7 blocks. The writes below are unchecked, so a row added
    // to either table needs this size raised here, in the return type and in read_faction.
    std::array<std::string_view, 34> keys{};
    std::size_t n = 0;
    keys[n++] = "color";
    for (const ScalarSpec& spec : REBEL_SCALAR_SPECS) keys[n++] = spec.key;
    for (const ScriptBlockSpec& spec : REBEL_SCRIPT_BLOCKS) keys[n++] = spec.name;
    return keys;
}

// The entry must be a keyed block, since its key is dereferenced without a test, and text must be
// the string the index was built from, because the raw block is taken from the two together.
RebelFaction read_faction(const ScriptEntry& entry, std::string_view text, const edits::TopLevelIndex& index,
                          std::string_view file, gamefiles::FileOrigin origin, const gamefiles::LocMap& loc) {
    // Built on the first call and shared by later ones; the views point at string literals, which
    // live as long as the program.
    static const std::array<std::string_view, 34> claimed = claimed_keys();
    const ScriptEntries& children = entry.value.block;
    RebelFaction faction;
    faction.key = *entry.key;
    faction.file = std::string(file);
    faction.origin = origin;
    // Only the first "color" child is looked at, whatever its form.
    if (const ScriptEntry* color = gamefiles::find_entry(children, "color"); color && color->value.is_block) {
        faction.color = gamefiles::parse_color_triple(color->value.block);
    }
    // One field is pushed per table row, present in the script or not, so the vector keeps the
    // table's order and length; to_json drops the absent ones. The script blocks below follow the
    // same rule.
    for (const ScalarSpec& spec : REBEL_SCALAR_SPECS) faction.scalars.push_back(build_scalar_field(children, spec));
    for (const ScriptBlockSpec& spec : REBEL_SCRIPT_BLOCKS) {
        faction.script_blocks.push_back(build_script_block(children, spec));
    }
    faction.raw_extra = collect_raw_extra(children, claimed);
    faction.raw = raw_block_text(text, {faction.key}, &index);

    faction.name_key = faction.key + "_name";
    faction.title_key = faction.key + "_title";
    faction.desc_key = faction.key + "_desc";
    // A missing key gives nullopt, while a key that exists with an empty text gives an empty
    // string. The title therefore falls back to the humanized key only in the first case.
    const auto text_of = [&loc](const std::string& key) -> std::optional<std::string> {
        if (auto found = loc.find(key); found != loc.end()) return std::string(found->second);
        return std::nullopt;
    };
    faction.name_loc = text_of(faction.name_key);
    faction.title_loc = text_of(faction.title_key);
    faction.desc_loc = text_of(faction.desc_key);
    faction.title = faction.title_loc ? *faction.title_loc : gamefiles::humanize_key(faction.key);
    return faction;
}

}  // namespace

// A row here does three jobs: it makes read_faction look for the key, claims it so that raw_extra
// leaves it out, and describes it in scalarFields.
const std::array<ScalarSpec, 26> REBEL_SCALAR_SPECS = {{
    {"area", kAreas, {}, ScalarKind::Enum},
    {"government", kGovernments, {}, ScalarKind::Enum},
    {"defection", kDefections, {}, ScalarKind::Enum},
    {"independence", kDefections, {}, ScalarKind::Enum},
    {"gfx_type", kGfxTypes, {}, ScalarKind::Enum},
    {"defect_delay", {}, {}, ScalarKind::Int},
    flag("unit_transfer"),
    flag("will_relocate"),
    flag("resilient"),
    flag("reinforcing"),
    flag("general"),
    flag("smart"),
    flag("dynasty"),
    flag("disband_on_leader_death"),
    flag("revolutionary"),
    flag("handle_action_negotiate"),
    flag("handle_action_stability"),
    flag("handle_action_build_core"),
    flag("handle_action_send_missionary"),
    flag("handle_action_change_culture"),
    number("artillery"),
    number("infantry"),
    number("cavalry"),
    number("morale"),
    {"religion", {}, {}, ScalarKind::Str},
    {"demands_description", {}, {}, ScalarKind::Str},
}};

const std::array<ScriptBlockSpec, 7> REBEL_SCRIPT_BLOCKS = {{
    {"siege_won_trigger", "triggers"},
    {"can_negotiate_trigger", "triggers"},
    {"can_enforce_trigger", "triggers"},
    {"siege_won_effect", "effects"},
    {"demands_enforced_effect", "effects"},
    {"spawn_chance", "triggers"},
    {"movement_evaluation", "triggers"},
}};

void to_json(Json& j, const RebelFaction& v) {
    j = Json::object();
    j["key"] = v.key;
    j["file"] = v.file;
    j["origin"] = v.origin;
    j["title"] = v.title;
    put_optional(j, "nameLoc", v.name_loc);
    put_optional(j, "titleLoc", v.title_loc);
    put_optional(j, "descLoc", v.desc_loc);
    put_optional(j, "color", v.color);
    // An absent scalar leaves no key in values, so a reader can tell it from one that is written
    // with an empty text.
    Json values = Json::object();
    for (const ScalarField& field : v.scalars) {
        if (field.present) values[std::string(field.key)] = field.value;
    }
    j["values"] = std::move(values);
    Json blocks = Json::array();
    for (const ScriptBlock& block : v.script_blocks) {
        if (block.present) blocks.push_back(block.name);
    }
    j["scriptBlocks"] = std::move(blocks);
    j["rawExtra"] = v.raw_extra;
    j["raw"] = v.raw;
}

Json rebel_field_tables() {
    Json scalars = Json::array();
    for (const ScalarSpec& spec : REBEL_SCALAR_SPECS) {
        scalars.push_back({{"key", spec.key}, {"kind", scalar_kind_text(spec.kind)}, {"options", text_list_json(spec.options)}});
    }
    Json blocks = Json::array();
    for (const ScriptBlockSpec& spec : REBEL_SCRIPT_BLOCKS) {
        blocks.push_back({{"name", spec.name}, {"registry", spec.registry}});
    }
    return {{"scalarFields", std::move(scalars)}, {"scriptBlockFields", std::move(blocks)}};
}

void read_rebel_types_file(std::string text, std::string_view file, gamefiles::FileOrigin origin,
                           const gamefiles::LocMap& loc, const std::function<void(RebelFaction&&)>& visit) {
    // Blocks are found in the decoded text, as parsed: decoding moves no
    // brace, and a key with bytes that are not UTF-8 is found as its record
    // spells it.
    core::decode_utf8_lossy_in_place(text);
    const ScriptEntries top = gamefiles::parse_script(text);
    std::optional<edits::TopLevelIndex> index;
    for (const ScriptEntry& entry : top) {
        if (!gamefiles::is_keyed_block(entry)) continue;
        // Built at the first keyed block and reused for the rest, so a file without any skips this
        // work. It has to come after the decoding, because raw blocks are taken from the decoded
        // text.
        if (!index) index.emplace(text);
        visit(read_faction(entry, text, *index, file, origin, loc));
    }
}

void read_rebel_types_file(std::string bytes, std::string_view file, gamefiles::FileOrigin origin,
                           const gamefiles::LocMap& loc, std::vector<RebelFaction>& factions) {
    // The lambda converts to std::function but not to a vector, so this picks the visiting
    // overload and does not call itself.
    read_rebel_types_file(std::move(bytes), file, origin, loc,
                          [&factions](RebelFaction&& faction) { factions.push_back(std::move(faction)); });
}

core::JsonText write_rebel_factions(const gamefiles::GameContext& context, const gamefiles::LocMap& loc) {
    core::JsonObjectWriter out;
    // Kept in a local because items() refers to the object it walks; called on the temporary
    // result, it could leave the loop reading a destroyed object.
    const Json tables = rebel_field_tables();
    for (const auto& [name, table] : tables.items()) out.field(name, table);
    out.open_list("factions");
    for (const content::ScriptFolderFile& listed : content::list_script_files(context, kRebelTypesDir)) {
        Result<std::string> bytes = content::read_script_file(listed);
        if (!bytes) continue;
        // Each faction is written and dropped before the next one is read, so no list of all
        // records is ever held.
        read_rebel_types_file(std::move(*bytes), listed.file, listed.origin, loc,
                              [&out](RebelFaction&& faction) { out.item(Json(faction)); });
    }
    out.close_list();
    out.field("projectFile", kRebelProjectFile);
    return std::move(out).finish();
}

}  // namespace rk::mechanics
