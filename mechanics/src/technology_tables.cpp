/*
 * Turns the scripts of common/technologies into at most three tables, one per monarch power, and
 * writes them as JSON. load_technologies sorts the listed files and hands the bytes of each
 * readable one to add_technology_file, which parses them, finds or creates the table of the file's
 * power and appends one level per "technology" block through read_level. The vector of tables is
 * what passes from file to file, so the file order settles both the order of levels in a table and
 * which file gives the table its label and path.
 */
#include "technology_tables.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "content/src/layered_scripts.hpp"
#include "content/src/script_records.hpp"
#include "core/src/ascii_case.hpp"
#include "core/src/json_optional.hpp"
#include "core/src/text_decode.hpp"
#include "gamedata/src/numbers.hpp"
#include "gamefiles/src/northgate.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/text_case.hpp"
#include "gamefiles/src/white_space.hpp"

namespace rk::mechanics {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

namespace {

// The order of the answer's tables.
constexpr std::array<std::string_view, 3> kKinds = {"adm", "dip", "mil"};

// The position in kKinds: adm 0, dip 1, mil 2. A kind that is not listed gets 3 and so ranks after
// them.
std::size_t kind_rank(std::string_view kind) {
    return static_cast<std::size_t>(std::find(kKinds.begin(), kKinds.end(), kind) - kKinds.begin());
}

// Letter case and outer white space do not matter, so " dip " gives "dip". Whatever is neither ADM
// nor DIP, an empty text included, counts as "mil". The result views the constants in kKinds, not
// the argument, so a table can keep it after the argument is gone.
std::string_view kind_of_power(std::string_view power) {
    const std::string upper = core::to_ascii_upper(gamefiles::trim_unicode_space(power));
    if (upper == "ADM") return kKinds[0];
    if (upper == "DIP") return kKinds[1];
    return kKinds[2];
}

// For land_morale this tries MODIFIER_LAND_MORALE first, and only then the key's own localisation
// or its humanized form.
std::string modifier_label(const gamefiles::LocMap& loc, std::string_view key) {
    if (auto text = content::loc_text(loc, "MODIFIER_" + core::to_ascii_upper(key))) return std::move(*text);
    return gamefiles::loc_or_humanized(loc, key);
}

TechLevel read_level(const ScriptEntries& block, std::uint64_t index, std::string_view kind, std::string_view file,
                     const gamefiles::LocMap& loc) {
    TechLevel level;
    level.index = index;
    level.file = std::string(file);
    for (const ScriptEntry& entry : block) {
        if (!entry.key) continue;
        const auto& key = *entry.key;
        if (entry.value.is_block) {
            // A linear search rather than a set keeps the keys in the order they first appear.
            if (std::find(level.raw_extra.begin(), level.raw_extra.end(), key) == level.raw_extra.end()) {
                level.raw_extra.push_back(key);
            }
            continue;
        }
        std::string value(gamefiles::trim_unicode_space(entry.value.scalar));
        // The key is tested before the value's form: a year such as 1444 is also a number and
        // would otherwise land among the modifiers.
        if (key == "year") {
            level.year = std::move(value);
        } else if (key == "enable") {
            // The label has to be made before the next line moves the value away.
            std::string label = gamefiles::loc_or_humanized(loc, value);
            level.units.push_back({key, std::move(value), "unit", std::move(label)});
        } else if (is_tech_number(value)) {
            // The value's form alone splits the rest: 0.05 makes a modifier, yes makes an unlock.
            // Both take their label from the key, so moving the value in the same expression does
            // no harm.
            level.modifiers.push_back({key, std::move(value), "modifier", modifier_label(loc, key)});
        } else {
            level.unlocks.push_back({key, std::move(value), "unlock", gamefiles::loc_or_humanized(loc, key)});
        }
    }
    // The third block of an adm file has index 2 and looks up adm_tech_cs_2_name and
    // adm_tech_cs_2_desc.
    const std::string prefix = std::string(kind) + "_tech_cs_" + std::to_string(index);
    level.name = content::loc_text(loc, prefix + "_name");
    level.desc = content::loc_text(loc, prefix + "_desc");
    return level;
}

// The table of the kind, created in its place when it is new.
TechTable& table_of(std::vector<TechTable>& tables, std::string_view kind, bool& created) {
    // Stops at the first table that does not rank below the kind, which is either the wanted table
    // or the place to insert it. With adm and mil present, dip stops at mil and goes in before it.
    const auto at = std::find_if(tables.begin(), tables.end(),
                                 [&](const TechTable& table) { return kind_rank(table.kind) >= kind_rank(kind); });
    created = at == tables.end() || at->kind != kind;
    if (!created) return *at;
    TechTable table;
    table.kind = kind;
    // Inserting can move the tables, so a reference taken from an earlier call must not be used
    // after this one.
    return *tables.insert(at, std::move(table));
}

}  // namespace

void to_json(Json& j, const TechEffect& v) {
    j = Json::object();
    j["key"] = v.key;
    j["value"] = v.value;
    j["kind"] = v.kind;
    j["label"] = v.label;
}

void to_json(Json& j, const TechLevel& v) {
    j = Json::object();
    j["index"] = v.index;
    j["file"] = v.file;
    put_optional(j, "name", v.name);
    put_optional(j, "desc", v.desc);
    put_optional(j, "year", v.year);
    j["modifiers"] = v.modifiers;
    j["unlocks"] = v.unlocks;
    j["units"] = v.units;
    j["rawExtra"] = v.raw_extra;
}

void to_json(Json& j, const TechTable& v) {
    j = Json::object();
    j["kind"] = v.kind;
    j["label"] = v.label;
    j["file"] = v.file;
    j["monarchPower"] = v.monarch_power;
    j["levels"] = v.levels;
}

// gamedata's float reader takes exactly this grammar; the table test of the
// technology reader pins it, so a change there shows.
bool is_tech_number(std::string_view value) { return gamedata::parse_f64(value).has_value(); }

void add_technology_file(std::string bytes, std::string_view file, const gamefiles::LocMap& loc,
                         std::vector<TechTable>& tables) {
    core::decode_utf8_lossy_in_place(bytes);
    const ScriptEntries top = gamefiles::parse_script(bytes);
    std::string power = "MIL";
    // A "monarch_power" that is a block is passed over and leaves "MIL" in force.
    if (const ScriptEntry* entry = gamefiles::find_entry(top, "monarch_power"); entry && entry->value.is_scalar()) {
        power = entry->value.scalar;
    }
    const std::string_view kind = kind_of_power(power);
    bool created = false;
    TechTable& table = table_of(tables, kind, created);
    // Runs once per power, even for a file without a "technology" block, which then leaves a table
    // with no levels.
    if (created) {
        table.label = gamefiles::loc_or(loc, power, power);
        table.file = std::string(file);
        table.monarch_power = std::move(power);
    }
    std::uint64_t index = 0;
    for (const ScriptEntry& entry : top) {
        // Only blocks that pass this test advance the index, so other statements between them
        // leave no gaps.
        if (!entry.key || *entry.key != "technology" || !entry.value.is_block) continue;
        table.levels.push_back(read_level(entry.value.block, index++, kind, file, loc));
    }
}

std::vector<TechTable> load_technologies(const gamefiles::GameContext& context, const gamefiles::LocMap& loc) {
    std::vector<content::ScriptFolderFile> files = content::list_script_files(context, kTechnologiesDir);
    // Every listed file starts with the same folder, so the whole relative
    // paths sort as their names do.
    std::stable_sort(files.begin(), files.end(), [](const content::ScriptFolderFile& a, const content::ScriptFolderFile& b) {
        return gamefiles::less_ignore_case(a.file, b.file);
    });
    std::vector<TechTable> tables;
    for (const content::ScriptFolderFile& listed : files) {
        Result<std::string> bytes = content::read_script_file(listed);
        if (!bytes) continue;
        add_technology_file(std::move(*bytes), listed.file, loc, tables);
    }
    return tables;
}

}  // namespace rk::mechanics
