// The blast radius of a country: the lookups a deletion shares and the
// answer that shows them.
#include "country_blast_radius.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/src/ascii_case.hpp"
#include "core/src/json_optional.hpp"
#include "gamedata/src/country_tags.hpp"
#include "gamedata/src/wars.hpp"
#include "gamefiles/src/country_history_index.hpp"
#include "gamefiles/src/province_history_index.hpp"
#include "gamefiles/src/text_case.hpp"
#include "map/src/province_political.hpp"

namespace rk::countries {

// Collects the lines that declare the tag, compared in upper case, in the order the tag files list
// them. Each gets a key that addresses it within its own file: the tag as passed for the first,
// then the tag with #1, #2 and so on. A file that declares ABC twice, followed by one that
// declares it once, gives ABC, ABC#1 and ABC.
std::vector<CountryTagEntry> find_country_tag_entries(const gamefiles::GameContext& context, std::string_view tag) {
    const std::string wanted = gamefiles::to_unicode_upper(tag);
    const std::vector<gamedata::CountryTagEntry> lines = gamedata::collect_country_tag_entries(context);
    auto declares = [&](const gamedata::CountryTagEntry& line) { return gamefiles::to_unicode_upper(line.tag) == wanted; };
    std::vector<CountryTagEntry> entries;
    std::size_t in_file = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The reset comes before the tag check, so the count also starts again when a file opens
        // with another country's line. It relies on the lines of one file standing together.
        if (i > 0 && lines[i].tag_file_name != lines[i - 1].tag_file_name) in_file = 0;
        if (!declares(lines[i])) continue;
        const gamedata::CountryTagEntry& line = lines[i];
        std::string key = in_file == 0 ? std::string(tag) : std::string(tag) + "#" + std::to_string(in_file);
        ++in_file;
        CountryTagEntry entry{"common/country_tags/" + line.tag_file_name, std::move(key), "common/" + line.file, false};
        // Shared means that a line of another tag points at the same country file, ignoring ASCII
        // case. A second line of the same tag does not count, since a deletion of the country
        // concerns both.
        entry.country_file_shared = std::ranges::any_of(lines, [&](const gamedata::CountryTagEntry& other) {
            return !declares(other) && core::equals_ignore_ascii_case(other.file, line.file);
        });
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::optional<CountryTagEntry> find_country_tag_entry(const gamefiles::GameContext& context, std::string_view tag) {
    std::vector<CountryTagEntry> entries = find_country_tag_entries(context, tag);
    if (entries.empty()) return std::nullopt;
    // The first line in listing order stands for the country when a single one is needed.
    return std::move(entries.front());
}

// Sorts provinces into owned, cored but not owned, and tribal. A province both owned and cored
// appears only in owned, with its core recorded as a flag, so owned and core_refs have none in
// common. Tribal ownership is looked up separately and may repeat a province from the other lists.
// Tags are compared byte for byte here.
CountryProvinceRefs find_country_provinces(const gamefiles::GameContext& context, std::string_view tag) {
    CountryProvinceRefs refs;
    for (const map::ProvincePolitical& row : map::load_province_political(context, std::nullopt)) {
        const bool cored = std::find(row.cores.begin(), row.cores.end(), tag) != row.cores.end();
        if (row.owner && *row.owner == tag)
            refs.owned.push_back({row.file, row.id, row.controller.has_value(), cored});
        else if (cored)
            refs.core_refs.push_back(row.id);
    }
    const auto index = gamefiles::cached_province_history_files(gamefiles::cache_key(context), context);
    for (const gamefiles::ProvinceHistoryFile& file : *index) {
        if (!file.entries) continue;
        // Only the first tribal_owner at the top level of the file counts. If that one names
        // another country or is a block, a later one does not add the province.
        const auto first = std::find_if(file.entries->begin(), file.entries->end(),
                                        [](const gamefiles::ScriptEntry& e) { return e.key && *e.key == "tribal_owner"; });
        if (first != file.entries->end() && !first->value.is_block && first->value.scalar == tag)
            refs.tribal_owner_refs.push_back(file.province_id);
    }
    // Stable, so rows with equal ids would keep the order they were loaded in; the two lists below
    // hold bare ids, where that makes no difference.
    std::stable_sort(refs.owned.begin(), refs.owned.end(),
                     [](const OwnedProvince& a, const OwnedProvince& b) { return a.id < b.id; });
    std::sort(refs.core_refs.begin(), refs.core_refs.end());
    std::sort(refs.tribal_owner_refs.begin(), refs.tribal_owner_refs.end());
    return refs;
}

// A side that is absent matches no tag.
bool relation_names_tag(const gamedata::DiplomaticRelation& relation, std::string_view tag) {
    return (relation.first && *relation.first == tag) || (relation.second && *relation.second == tag);
}

void to_json(Json& j, const BlastRelation& v) {
    j = Json::object();
    j["relationType"] = v.relation_type;
    put_optional(j, "subjectType", v.subject_type);
    j["role"] = v.role;
    put_optional(j, "partner", v.partner);
    j["active"] = v.active;
}

void to_json(Json& j, const BlastWar& v) {
    j = Json::object();
    j["file"] = v.file;
    put_optional(j, "name", v.name);
    j["active"] = v.active;
    put_optional(j, "side", v.side);
    put_optional(j, "enemy", v.enemy);
}

void to_json(Json& j, const CountryBlastRadius& v) {
    j = Json::object();
    j["tag"] = v.tag;
    j["isDiverarCreated"] = v.is_diverar_created;
    put_optional(j, "tagFile", v.tag_file);
    j["tagFiles"] = v.tag_files;
    j["ownedProvinces"] = v.owned_provinces;
    j["relations"] = v.relations;
    j["activeWars"] = v.active_wars;
    j["historicalWars"] = v.historical_wars;
    j["coreReferences"] = v.core_references;
    j["tribalOwnerReferences"] = v.tribal_owner_references;
    put_optional(j, "countryFile", v.country_file);
    put_optional(j, "historyFile", v.history_file);
    j["flagFile"] = v.flag_file;
    j["diverarFiles"] = v.diverar_files;
}

// Built from the tag alone; whether such a file exists is not looked up.
std::string country_flag_file(std::string_view tag) { return "gfx/flags/" + std::string(tag) + ".tga"; }

// The lookup gives a bare file name, which is turned into a path from the game's root; null when
// the country has no history file.
std::optional<std::string> country_history_path(const gamefiles::GameContext& context, std::string_view tag) {
    std::optional<gamefiles::CountryHistoryFile> file = gamefiles::find_country_history_file(context, tag);
    if (!file) return std::nullopt;
    return "history/countries/" + file->file_name;
}

std::vector<std::string> country_files_to_delete(const std::optional<CountryTagEntry>& entry,
                                                 const std::optional<std::string>& history_file,
                                                 std::string_view tag) {
    std::vector<std::string> files;
    // A country declared anywhere else, or not at all, gives an empty list: files are named for
    // deletion only if its entry stands in kDiverarTagFile.
    if (!entry || entry->tag_file != kDiverarTagFile) return files;
    // A country file that another tag also uses is left out, since deleting it would take it from
    // that country too.
    if (!entry->country_file_shared) files.push_back(entry->country_file);
    if (history_file) files.push_back(*history_file);
    files.push_back(country_flag_file(tag));
    return files;
}

namespace {

// Describes the relation from the tag's side, and expects one that relation_names_tag accepted:
// whenever the tag is not first, it is taken to be second. In a dependency with first AAA and
// second BBB, AAA gets the role overlord and partner BBB, while BBB gets subject and partner AAA.
// For other types the role repeats the type.
BlastRelation blast_relation(const gamedata::DiplomaticRelation& relation, std::string_view tag) {
    BlastRelation out;
    out.relation_type = relation.relation_type;
    out.subject_type = relation.subject_type;
    const bool tag_first = relation.first && *relation.first == tag;
    if (relation.relation_type != "dependency") out.role = relation.relation_type;
    else out.role = tag_first ? "overlord" : "subject";
    if (tag_first) out.partner = relation.second;
    else out.partner = relation.first;
    out.active = relation.active_at_start;
    return out;
}

}  // namespace

// Gathers everything that refers to the country through the same lookups a deletion uses. The date
// decides only which relations and wars count as active; declarations, files and provinces are
// found without it. A tag with no declaration is no failure: its file fields stay empty and the
// other lookups still run.
CountryBlastRadius country_blast_radius(const gamefiles::GameContext& context, std::string_view tag,
                                        const gamefiles::GameDate& date) {
    CountryBlastRadius out;
    out.tag = std::string(tag);
    const std::vector<CountryTagEntry> entries = find_country_tag_entries(context, tag);
    for (const CountryTagEntry& declared : entries) out.tag_files.push_back(declared.tag_file);
    // All declaring files are listed, but the first entry alone decides the country file and
    // whether the country counts as created here.
    const std::optional<CountryTagEntry> entry =
        entries.empty() ? std::nullopt : std::optional<CountryTagEntry>(entries.front());
    if (entry) {
        out.tag_file = entry->tag_file;
        out.country_file = entry->country_file;
        out.is_diverar_created = entry->tag_file == kDiverarTagFile;
    }
    out.history_file = country_history_path(context, tag);
    out.flag_file = country_flag_file(tag);

    CountryProvinceRefs refs = find_country_provinces(context, tag);
    // Only the ids are shown; the file and flags kept with each owned province are dropped.
    for (const OwnedProvince& owned : refs.owned) out.owned_provinces.push_back(owned.id);
    out.core_references = std::move(refs.core_refs);
    out.tribal_owner_references = std::move(refs.tribal_owner_refs);

    for (const gamedata::DiplomaticRelation& relation : gamedata::load_diplomatic_relations(context, date))
        if (relation_names_tag(relation, tag)) out.relations.push_back(blast_relation(relation, tag));

    for (const gamedata::War& war : gamedata::load_wars(context, date)) {
        // The first participant with this tag settles its side, and a war without one is skipped.
        const auto mine = std::find_if(war.participants.begin(), war.participants.end(),
                                       [&](const gamedata::WarParticipant& p) { return p.tag == tag; });
        if (mine == war.participants.end()) continue;
        const std::string opposite = mine->side == "attacker" ? "defender" : "attacker";
        // One opponent stands for the whole other side: with attackers AAA and BBB against CCC and
        // DDD, the enemy listed for BBB is CCC. With nobody on the other side it stays absent.
        const auto enemy = std::find_if(war.participants.begin(), war.participants.end(),
                                        [&](const gamedata::WarParticipant& p) { return p.side == opposite; });
        // The same flag is stored in the row and picks its list, so a war that is not active at
        // the date is listed as historical.
        BlastWar listed{war.file, war.name, war.active_at_date, mine->side, std::nullopt};
        if (enemy != war.participants.end()) listed.enemy = enemy->tag;
        (war.active_at_date ? out.active_wars : out.historical_wars).push_back(std::move(listed));
    }
    // Needs the history path found above, so it must run after out.history_file is set.
    out.diverar_files = country_files_to_delete(entry, out.history_file, tag);
    return out;
}

}  // namespace rk::countries
