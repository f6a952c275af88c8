/*
 * Turns parsed mission files into series records holding their missions, and those records into
 * JSON. Block paths are built on the way down: the series element comes first, each mission
 * extends it, and the parts of a mission extend that, so a wrong element near the top misaddresses
 * everything below it. The records then serve two outputs, short rows for a list and the full
 * record of one series, and the path written in a row is what finds that series again.
 */
#include "missions.hpp"

#include <utility>

#include "core/src/json_optional.hpp"
#include "core/src/json_text_writer.hpp"
#include "edits/src/script_tree.hpp"
#include "edits/src/span_parser.hpp"
#include "gamedata/src/numbers.hpp"
#include "gamefiles/src/script_queries.hpp"

namespace rk::content {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

void to_json(Json& j, const Mission& v) {
    j = Json::object();
    j["key"] = v.key;
    put_optional(j, "icon", v.icon);
    put_optional(j, "position", v.position);
    j["ordinal"] = v.ordinal;
    j["effectivePosition"] = v.effective_position;
    j["requiredMissions"] = v.required_missions;
    put_optional(j, "completedBy", v.completed_by);
    put_title_texts(j, v.texts);
    j["path"] = v.path;
    j["triggerPath"] = v.trigger_path;
    j["effectPath"] = v.effect_path;
    j["provincesPath"] = v.provinces_path;
    j["requiredPath"] = v.required_path;
    j["hasTrigger"] = v.has_trigger;
    j["hasEffect"] = v.has_effect;
    j["hasProvinces"] = v.has_provinces;
    j["hasRequiredBlock"] = v.has_required_block;
}

void to_json(Json& j, const MissionSeries& v) {
    j = Json::object();
    j["key"] = v.key;
    j["file"] = v.file;
    j["origin"] = v.origin;
    put_optional(j, "slot", v.slot);
    j["generic"] = v.generic;
    j["ai"] = v.ai;
    j["hasCountryShield"] = v.has_country_shield;
    j["hasPotential"] = v.has_potential;
    j["path"] = v.path;
    j["potentialPath"] = v.potential_path;
    // Each mission is converted by the Mission overload above, so a field added there also shows
    // up in every series written here.
    j["missions"] = v.missions;
}

// Writes the rows straight to text without building a Json value for each. The field names repeat
// those of to_json for MissionSeries by hand, so a renamed field has to be changed in both places.
std::string series_rows_json(const std::vector<MissionSeries>& series) {
    core::RowsText rows;
    for (const MissionSeries& v : series) {
        rows.begin_row();
        rows.field("key", v.key);
        rows.field("file", v.file);
        rows.field("origin", gamefiles::origin_text(v.origin));
        // The 32-bit slot is widened to an optional of 64 bits; naming that type in one branch
        // lets nullopt stand in the other when the series has no slot.
        rows.field("slot", v.slot ? std::optional<std::uint64_t>(*v.slot) : std::nullopt);
        rows.field("generic", v.generic);
        rows.field("ai", v.ai);
        rows.field("hasCountryShield", v.has_country_shield);
        rows.field("hasPotential", v.has_potential);
        rows.field("path", v.path);
        rows.field("potentialPath", v.potential_path);
        rows.begin_list("missionTitles");
        for (const Mission& m : v.missions) rows.list_item(m.texts.title);
        rows.end_list();
        rows.end_row();
    }
    return std::move(rows).finish();
}

Result<MissionSeries> find_series(const std::vector<MissionSeries>& series, std::string_view file,
                                  const edits::BlockPath& path) {
    // The last argument is the noun that opens the not-found message.
    return find_record(series, file, path, "Series");
}

namespace {

// Builds one mission from a keyed block; the key is dereferenced unchecked, so the caller must
// have tested it. Ordinal and path come from the caller, because both depend on the blocks that
// stand before this one in the series.
Mission read_mission(const ScriptEntry& block, std::uint32_t ordinal, edits::BlockPath path,
                     const gamefiles::LocMap& loc) {
    const ScriptEntries& entries = block.value.block;
    Mission m;
    m.key = *block.key;
    m.ordinal = ordinal;
    // The four part paths are made from path before it is moved into the record below; after the
    // move they would extend an empty path. They are filled even when the part is absent, and the
    // has_ flags tell whether it exists.
    m.trigger_path = with_element(path, first_block_element(entries, "trigger"));
    m.effect_path = with_element(path, first_block_element(entries, "effect"));
    m.provinces_path = with_element(path, first_block_element(entries, "provinces_to_highlight"));
    m.required_path = with_element(path, first_block_element(entries, "required_missions"));
    m.path = std::move(path);
    m.position = gamedata::first_number(entries, "position", gamedata::parse_u32);
    // A mission third in its series gets 3 when it has no position, and 7 when it has position 7.
    // The position field itself stays empty in the first case, so the two can be told apart.
    m.effective_position = m.position.value_or(ordinal);
    if (const ScriptEntry* required = gamefiles::find_entry(entries, "required_missions");
        required && required->value.is_block) {
        m.required_missions = gamefiles::keyless_values(required->value.block);
        m.has_required_block = true;
    }
    m.texts = title_texts(loc, m.key);
    m.icon = gamefiles::find_scalar(entries, "icon");
    m.completed_by = gamefiles::find_scalar(entries, "completed_by");
    m.has_trigger = has_block(entries, "trigger");
    m.has_effect = has_block(entries, "effect");
    m.has_provinces = has_block(entries, "provinces_to_highlight");
    return m;
}

// Reads the fields of the series first and its missions after them, since every mission path
// starts with s.path. The element is the already numbered path element of the block, worked out by
// the caller, who sees its siblings.
MissionSeries read_series(const ScriptEntry& block, const ScriptFile& file, std::string element,
                          const gamefiles::LocMap& loc) {
    const ScriptEntries& entries = block.value.block;
    MissionSeries s;
    s.key = *block.key;
    s.file = file.file;
    s.origin = file.origin;
    s.path = {std::move(element)};
    s.potential_path = with_element(s.path, first_block_element(entries, "potential"));
    s.slot = gamedata::first_number(entries, "slot", gamedata::parse_u32);
    s.generic = is_yes(entries, "generic");
    s.ai = is_yes(entries, "ai");
    s.has_country_shield = is_yes(entries, "has_country_shield");
    s.has_potential = has_block(entries, "potential");
    // Every keyed block counts for the numbering, the potential blocks too:
    // a mission keyed "Potential" is reached past them.
    edits::OccurrenceCounter counter;
    for (const ScriptEntry& entry : entries) {
        if (!gamefiles::is_keyed_block(entry)) continue;
        const std::uint64_t n = counter.next(*entry.key, true);
        if (*entry.key == "potential" || *entry.key == "potential_on_load") continue;
        // Ordinals count missions only, while n counts keyed blocks. In a series with the blocks
        // potential, a and b, a gets ordinal 1 and b gets 2, as the skipped block adds nothing to
        // s.missions.
        const auto ordinal = static_cast<std::uint32_t>(s.missions.size() + 1);
        edits::BlockPath path = with_element(s.path, edits::path_element(*entry.key, n));
        s.missions.push_back(read_mission(entry, ordinal, std::move(path), loc));
    }
    return s;
}

}  // namespace

std::vector<MissionSeries> read_series_file(const ScriptFile& file, const gamefiles::LocMap& loc) {
    std::vector<MissionSeries> out;
    edits::OccurrenceCounter counter;
    for (const ScriptEntry& entry : file.entries) {
        // Scalars and keyless entries are passed over before the counter, so they do not shift the
        // numbering: a block "x", a scalar "x" and a block "X" give the blocks 0 and 1.
        if (!gamefiles::is_keyed_block(entry)) continue;
        const std::uint64_t n = counter.next(*entry.key, true);
        out.push_back(read_series(entry, file, edits::path_element(*entry.key, n), loc));
    }
    return out;
}

std::vector<MissionSeries> read_mission_series(const gamefiles::GameContext& context, const gamefiles::LocMap& loc) {
    // The lambda runs on several threads at once, one file to a call. Each call builds its own
    // ScriptFile and shares only loc, which it reads; anything else captured by reference here
    // would be shared between threads too. The results are still joined in listing order.
    return read_script_files<MissionSeries>(list_script_files(context, kMissionsFolder),
                                            [&](const ScriptFolderFile& listed, std::string bytes) {
                                                return read_series_file(parse_script_file(listed, std::move(bytes)), loc);
                                            });
}

}  // namespace rk::content
