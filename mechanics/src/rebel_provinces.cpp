/*
 * Finds the provinces where a given rebel faction is in revolt at a date. Each row of the history
 * index is replayed by revolt_state, which lets later revolt blocks in the file replace earlier
 * ones. Rows whose final state names the faction become results, named from the localisation or
 * else from the history file's name, and are sorted by id at the end.
 */
#include "rebel_provinces.hpp"

#include <algorithm>

#include "gamedata/src/history_queries.hpp"
#include "gamefiles/src/northgate.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/white_space.hpp"

namespace rk::mechanics {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

namespace {

// Whether a revolt block names the faction: its first "type" child, when
// that is a scalar. An empty block is how a history ends a revolt.
bool names_faction(const ScriptEntries& revolt, std::string_view faction) {
    const ScriptEntry* type = gamefiles::find_entry(revolt, "type");
    return type && type->value.is_scalar() && type->value.scalar == faction;
}

// The revolt in force at the date: set by the first undated "revolt" block,
// then by each counting dated block's first "revolt" block, in file order
// (not by date), so the last such block in the file decides.
struct RevoltState {
    // While set is false no revolt block was met; set without active means that the deciding block
    // is empty or names something else.
    bool set = false;
    bool active = false;
    std::optional<std::string> date;
};

RevoltState revolt_state(const ScriptEntries& top, gamefiles::GameDate date, std::string_view faction) {
    RevoltState state;
    if (const ScriptEntry* undated = gamefiles::find_entry(top, "revolt"); undated && undated->value.is_block) {
        state = {true, names_faction(undated->value.block, faction), std::nullopt};
    }
    for (gamedata::DatedEntries& dated : gamedata::dated_blocks_up_to(top, date)) {
        const ScriptEntry* revolt = gamefiles::find_entry(*dated.entries, "revolt");
        // A dated block without a revolt block leaves the earlier state standing, while an empty
        // revolt block replaces it. If the undated part names the faction and a later counting
        // block holds revolt = { }, active ends false and the province is left out.
        if (!revolt || !revolt->value.is_block) continue;
        state = {true, names_faction(revolt->value.block, faction), std::move(dated.date)};
    }
    return state;
}

}  // namespace

void to_json(Json& j, const RebelProvince& v) {
    j = Json::object();
    j["id"] = v.id;
    j["name"] = v.name;
    // Written as null when absent, so the key is present in every record.
    j["date"] = v.date ? Json(*v.date) : Json(nullptr);
}

std::string province_name_from_file(std::string_view file_name) {
    std::string_view rest = file_name;
    if (rest.size() >= 4 && rest.ends_with(".txt")) rest.remove_suffix(4);
    // The spaced form is tried first so that a hyphen in the number part does not cut too early:
    // "12-b - Salt Coast.txt" is cut at 4, skips 3 and gives "Salt Coast". "236-London.txt" falls
    // to the plain hyphen, cut at 3 with a skip of 1, and gives "London".
    std::size_t cut = rest.find(" - ");
    std::size_t skip = 3;
    if (cut == std::string_view::npos) {
        cut = rest.find('-');
        skip = 1;
    }
    if (cut == std::string_view::npos) return std::string(rest);
    return std::string(gamefiles::trim_unicode_space(rest.substr(cut + skip)));
}

std::vector<RebelProvince> rebel_provinces_in(const gamefiles::ProvinceHistoryIndex& index,
                                              const gamefiles::LocMap& loc, gamefiles::GameDate date,
                                              std::string_view faction) {
    std::vector<RebelProvince> provinces;
    for (const gamefiles::ProvinceHistoryFile& row : index) {
        if (!row.entries) continue;
        RevoltState state = revolt_state(*row.entries, date, faction);
        if (!state.set || !state.active) continue;
        RebelProvince province;
        province.id = row.province_id;
        if (auto found = loc.find("PROV" + std::to_string(row.province_id)); found != loc.end()) {
            province.name = std::string(found->second);
        } else {
            province.name = province_name_from_file(row.file_name);
        }
        province.date = std::move(state.date);
        provinces.push_back(std::move(province));
    }
    std::stable_sort(provinces.begin(), provinces.end(),
                     [](const RebelProvince& a, const RebelProvince& b) { return a.id < b.id; });
    return provinces;
}

std::vector<RebelProvince> find_rebel_provinces(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                                gamefiles::GameDate date, std::string_view faction) {
    // The cached index is only read, through a const reference, and the results own their strings,
    // so they stay valid after the index is gone.
    const auto index = gamefiles::cached_province_history_files(gamefiles::cache_key(context), context);
    return rebel_provinces_in(*index, loc, date, faction);
}

}  // namespace rk::mechanics
