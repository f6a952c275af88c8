// What deleting a country touches: its tag line, the provinces it owns or
// that still name it, its relations, its wars and its files. The deletion
// planner builds on the same two lookups, so it changes exactly what this
// shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "gamedata/src/diplomatic_relations.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"

namespace rk::countries {

// The file of the program's own tag lines: a country whose line stands
// there was made by the program, and its deletion takes its files too.
inline constexpr std::string_view kDiverarTagFile = "common/country_tags/zz_rktoolkit_countries.txt";

// A line that declares a tag.
struct CountryTagEntry {
    // "common/country_tags/{file name}".
    std::string tag_file;
    // The line's key as the removal names it: the tag, with "#n" when n
    // earlier lines of the same file declare it too.
    std::string key;
    // "common/{the line's value}".
    std::string country_file;
    // A line of another tag (of any tag file) names the same country file,
    // its letter case aside: that file must outlive this country.
    bool country_file_shared = false;
};

// Every line, in listing and file order, whose key upper-cased equals the
// tag upper-cased. Merged mods declare a tag in two files; the first line
// is the one the country is read from, and a deletion removes them all.
std::vector<CountryTagEntry> find_country_tag_entries(const gamefiles::GameContext& context, std::string_view tag);

// The first of those lines; absent when no tag file declares the tag.
std::optional<CountryTagEntry> find_country_tag_entry(const gamefiles::GameContext& context, std::string_view tag);

struct OwnedProvince {
    // The province history file, as the political state names it.
    std::string file;
    std::uint32_t id = 0;
    // The undated history sets a controller.
    bool has_controller = false;
    // The tag is among the province's undated cores.
    bool cored = false;
};

struct CountryProvinceRefs {
    std::vector<OwnedProvince> owned;            // ascending by id
    std::vector<std::uint32_t> core_refs;        // not owned, cored; ascending
    std::vector<std::uint32_t> tribal_owner_refs;  // ascending
};

// The provinces the tag owns, cores without owning and holds as first
// tribal owner, from the undated history only (whatever the view date).
CountryProvinceRefs find_country_provinces(const gamefiles::GameContext& context, std::string_view tag);

// The relation has the tag, exactly, as its first or its second.
bool relation_names_tag(const gamedata::DiplomaticRelation& relation, std::string_view tag);

struct BlastRelation {
    std::string relation_type;
    std::optional<std::string> subject_type;
    // The relation type, or for a dependency "overlord" or "subject".
    std::string role;
    std::optional<std::string> partner;
    bool active = false;
};
// "relationType", "subjectType", "role", "partner", "active".
void to_json(Json& j, const BlastRelation& v);

struct BlastWar {
    std::string file;
    std::optional<std::string> name;
    bool active = false;
    std::optional<std::string> side;
    std::optional<std::string> enemy;
};
// "file", "name", "active", "side", "enemy".
void to_json(Json& j, const BlastWar& v);

struct CountryBlastRadius {
    std::string tag;
    bool is_diverar_created = false;
    std::optional<std::string> tag_file;
    // The tag file of every declaration, in listing and file order.
    std::vector<std::string> tag_files;
    std::vector<std::uint32_t> owned_provinces;
    std::vector<BlastRelation> relations;
    std::vector<BlastWar> active_wars;
    std::vector<BlastWar> historical_wars;
    std::vector<std::uint32_t> core_references;
    std::vector<std::uint32_t> tribal_owner_references;
    std::optional<std::string> country_file;
    std::optional<std::string> history_file;
    std::string flag_file;
    // What a deletion deletes.
    std::vector<std::string> diverar_files;
};
// "tag", "isDiverarCreated", "tagFile", "tagFiles", "ownedProvinces", "relations",
// "activeWars", "historicalWars", "coreReferences", "tribalOwnerReferences",
// "countryFile", "historyFile", "flagFile", "diverarFiles".
void to_json(Json& j, const CountryBlastRadius& v);

// "gfx/flags/{tag}.tga", the tag's case kept.
std::string country_flag_file(std::string_view tag);

// "history/countries/{file name}" of the tag's history file, if it has one.
std::optional<std::string> country_history_path(const gamefiles::GameContext& context, std::string_view tag);

// The files a deletion of a country with this tag line deletes: none unless
// the program made it; then its country file (unless another line still
// names it), its history file when there is one, and its flag.
std::vector<std::string> country_files_to_delete(const std::optional<CountryTagEntry>& entry,
                                                 const std::optional<std::string>& history_file,
                                                 std::string_view tag);

// The tag is neither checked nor normalised: relations, wars and provinces
// compare it exactly. Never fails.
CountryBlastRadius country_blast_radius(const gamefiles::GameContext& context, std::string_view tag,
                                        const gamefiles::GameDate& date);

}  // namespace rk::countries
