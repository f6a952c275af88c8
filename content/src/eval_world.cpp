/*
 * Builds the picture of the game at one date that triggers are judged against, in two stages.
 * First the sources are read at the same time, each into its own part of a shared struct; then a
 * single pass joins them by province id and country tag. Country records are finished late in that
 * pass, because they draw on the ownership, core and overlord tables filled earlier. Sources that
 * cannot be read leave their part empty instead of stopping the build. The finished world is
 * shared read-only through a cache keyed by date.
 */
#include "eval_world.hpp"

#include "gamedata/src/numbers.hpp"

#include <functional>
#include <iterator>
#include <system_error>

#include "core/src/fan_out.hpp"

#include "core/src/text_decode.hpp"
#include "gamedata/src/continents.hpp"
#include "gamedata/src/country_list.hpp"
#include "gamedata/src/diplomatic_relations.hpp"
#include "gamedata/src/group_lists.hpp"
#include "gamedata/src/province_state.hpp"
#include "gamedata/src/wars.hpp"
#include "gamedata/src/water_provinces.hpp"
#include "gamefiles/src/country_history_index.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/northgate.hpp"
#include "gamefiles/src/root_links.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/whole_file.hpp"
#include "map/src/geo_network.hpp"
#include "map/src/province_political.hpp"

namespace rk::content {

namespace fs = std::filesystem;
using gamefiles::GameDate;
using gamefiles::ScriptEntries;

namespace {

// Lossy decoding lets a file with bytes that are not valid UTF-8 still be parsed.
ScriptEntries parse_file_text(std::string_view bytes) {
    return gamefiles::parse_script(core::decode_utf8_lossy(bytes));
}

// The date of a top-level entry that is a block dated on or before `date`.
std::optional<GameDate> dated_block_on_or_before(const gamefiles::ScriptEntry& entry, const GameDate& date) {
    // Comes first because the key is dereferenced on the next line, and the callers go on to read
    // the entry's block.
    if (!gamefiles::is_keyed_block(entry)) return std::nullopt;
    auto at = gamefiles::parse_game_date(*entry.key);
    // A block dated on the very day counts as reached.
    if (!at || *at > date) return std::nullopt;
    return at;
}

// The first `key` entry of a block when it is a block, then its first
// "dynasty" entry when that is a scalar.
std::optional<std::string> first_monarch_dynasty(const ScriptEntries& entries) {
    const gamefiles::ScriptEntry* monarch = gamefiles::find_entry(entries, "monarch");
    if (!monarch || !monarch->value.is_block) return std::nullopt;
    return gamefiles::find_scalar(monarch->value.block, "dynasty");
}

// Goes through all the blocks, since they need not stand in date order. For 1500.1.1, with an
// undated dynasty A and blocks 1450 B, 1480 C and 1460 D, the result goes from A to B to C; D is
// older than 1480 and is passed over. A block whose monarch names no dynasty changes nothing.
std::optional<std::string> ruler_dynasty_at(const ScriptEntries& entries, const GameDate& date) {
    // The undated monarch counts as older than every dated block.
    std::optional<std::string> dynasty = first_monarch_dynasty(entries);
    std::optional<GameDate> since;
    for (const gamefiles::ScriptEntry& entry : entries) {
        auto at = dated_block_on_or_before(entry, date);
        if (!at) continue;
        auto found = first_monarch_dynasty(entry.value.block);
        if (!found) continue;
        // since stays empty until a dated block is taken, which is how the first one displaces the
        // undated dynasty. The >= lets the later of two blocks with the same date win.
        if (!dynasty || !since || *at >= *since) {
            dynasty = std::move(found);
            since = at;
        }
    }
    return dynasty;
}

// Picks the latest dated block that names an emperor, in the same way as ruler_dynasty_at but with
// no undated starting value.
std::optional<std::string> emperor_at(const gamefiles::GameContext& context, const GameDate& date) {
    auto bytes = gamefiles::read_layered_file(context, "history/diplomacy/hre.txt");
    if (!bytes) return std::nullopt;
    std::optional<std::string> emperor;
    std::optional<GameDate> since;
    for (const gamefiles::ScriptEntry& entry : parse_file_text(*bytes)) {
        auto at = dated_block_on_or_before(entry, date);
        if (!at) continue;
        const gamefiles::ScriptEntry* named = gamefiles::find_entry(entry.value.block, "emperor");
        if (!named || named->value.is_block) continue;
        // emperor and since are set together, so since holds a value whenever emperor does and may
        // be dereferenced.
        if (!emperor || *at >= *since) {
            emperor = named->value.scalar;
            since = at;
        }
    }
    // Tested only after the loop, so that a latest block with this mark ends an earlier reign;
    // skipped inside the loop, it would leave the previous emperor in place.
    if (emperor == "---") return std::nullopt;
    return emperor;
}

// The name of each descriptor one folder below the installation's dlc/.
std::unordered_set<std::string> dlc_names_of(const gamefiles::GameContext& context) {
    std::unordered_set<std::string> names;
    const fs::path root = context.install_root / "dlc";
    std::error_code ec;
    // The folder itself may be a link, so it is resolved before the walk; the entries below it are
    // checked one by one for the same reason.
    if (!gamefiles::resolves_inside(root, context.install_root)) return names;
    // With an error code, a missing folder or a failed step ends the walk without an exception,
    // and the names found so far are kept.
    for (fs::directory_iterator outer(root, ec), end; !ec && outer != end; outer.increment(ec)) {
        if (gamefiles::links_out_of(*outer, context.install_root)) continue;
        std::error_code inner_ec;
        // Has an error code of its own: an entry that is not a folder fails to open here, and only
        // this inner loop is skipped.
        for (fs::directory_iterator inner(outer->path(), inner_ec); !inner_ec && inner != end;
             inner.increment(inner_ec)) {
            if (inner->path().extension() != ".dlc") continue;
            if (gamefiles::links_out_of(*inner, context.install_root)) continue;
            std::error_code read_ec;
            auto bytes = gamefiles::read_whole_file(inner->path(), read_ec);
            if (!bytes) continue;
            if (auto name = gamefiles::find_scalar(parse_file_text(*bytes), "name")) names.insert(std::move(*name));
        }
    }
    return names;
}

// The join date is included and the leave date is not: a participant from 1500.1.1 to 1510.1.1 is
// on its side on 1509.12.31 but no longer on 1510.1.1. A missing or unreadable join date means not
// on the side; a missing or unreadable leave date means still on it.
bool on_side_at(const gamedata::WarParticipant& participant, const GameDate& date) {
    if (!participant.join_date) return false;
    auto joined = gamefiles::parse_game_date(*participant.join_date);
    if (!joined || *joined > date) return false;
    if (!participant.leave_date) return true;
    auto left = gamefiles::parse_game_date(*participant.leave_date);
    return !left || *left > date;
}

}  // namespace

namespace {

// A country's record with what its history file says: the fields apart from
// the date's province facts.
EvalCountry history_facts(const gamefiles::GameContext& context, const std::string& tag, const GameDate& date) {
    EvalCountry facts;
    facts.tag = tag;
    auto file = gamefiles::find_country_history_file(context, tag);
    // Without a history file the record holds only its tag, but the country still gets its place
    // in the world.
    if (!file) return facts;
    const ScriptEntries entries = parse_file_text(file->bytes);
    facts.ruler_dynasty = ruler_dynasty_at(entries, date);
    facts.religion = gamefiles::find_scalar(entries, "religion");
    facts.primary_culture = gamefiles::find_scalar(entries, "primary_culture");
    facts.government = gamefiles::find_scalar(entries, "government");
    facts.technology_group = gamefiles::find_scalar(entries, "technology_group");
    if (auto capital = gamefiles::find_scalar(entries, "capital")) facts.capital = gamedata::parse_u32(*capital);
    return facts;
}

// Every source of the world, each read by itself.
struct WorldSources {
    gamedata::ProvinceStates states;
    std::unordered_set<std::uint32_t> water;
    std::vector<map::ProvincePolitical> political;
    std::vector<gamedata::GroupMemberEntry> cultures;
    std::vector<gamedata::GroupMemberEntry> religions;
    std::vector<gamedata::DiplomaticRelation> relations;
    std::vector<gamedata::War> wars;
    map::GeoNetwork geo;
    std::unordered_map<std::string, ProvinceSet> continents;
    std::optional<std::string> emperor;
    std::vector<gamedata::CountryListEntry> country_list;
    std::vector<EvalCountry> countries;  // one per entry of country_list, from its history file
    std::unordered_set<std::string> dlc_names;
    std::shared_ptr<const ScriptedTriggerTable> scripted_triggers;
};

// The sources are independent of each other: they are read at once on the
// fan-out, the country history files among them one by one.
WorldSources read_world_sources(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                const GameDate& date) {
    // The reads below run at the same time without a lock. That works because each writes only its
    // own members of this struct; a new read has to keep to that.
    WorldSources in;
    auto country_histories = [&] {
        in.country_list = gamedata::load_country_list(context, loc);
        // Sized before the fan-out, so that each item writes its own slot and the vector never
        // reallocates meanwhile. The list has to be loaded first, as it supplies both the count
        // and the tags.
        in.countries.resize(in.country_list.size());
        core::fan_out_items(in.country_list.size(), [&](std::size_t i) {
            in.countries[i] = history_facts(context, in.country_list[i].tag, date);
        });
    };
    const std::function<void()> reads[] = {
        country_histories,
        [&] { in.states = gamedata::province_state_at_date(context, date); },
        [&] { in.political = map::load_province_political(context, date); },
        [&] { in.geo = map::read_geo_network(context, loc); },
        [&] { in.cultures = gamedata::load_culture_list(context, loc); },
        [&] { in.religions = gamedata::load_religion_list(context, loc); },
        [&] { in.relations = gamedata::load_diplomatic_relations(context, date); },
        [&] { in.wars = gamedata::load_wars(context, date); },
        [&] { in.water = gamedata::load_water_province_set(context); },
        [&] {
            // emplace does not overwrite, so a continent key that came twice would keep its first
            // set.
            for (auto& [key, ids] : gamedata::load_continents(context)) in.continents.emplace(key, ids);
        },
        [&] { in.emperor = emperor_at(context, date); },
        [&] { in.dlc_names = dlc_names_of(context); },
        [&] { in.scripted_triggers = cached_scripted_triggers(gamefiles::cache_key(context), context); },
    };
    // The reads hold references to locals of this function, so all of them must have finished
    // before it returns.
    core::fan_out_items(std::size(reads), [&](std::size_t i) { reads[i](); });
    return in;
}

}  // namespace

// Joins the sources in numbered steps whose order matters: step 11 uses the owned and core sets
// from steps 1 and 3 and the overlords from step 6. Moving it ahead of them would leave countries
// without provinces, cores or overlords.
EvalWorld build_eval_world(const gamefiles::GameContext& context, const gamefiles::LocMap& loc, const GameDate& date) {
    WorldSources in = read_world_sources(context, loc, date);
    EvalWorld world;
    // Province facts turned round to be looked up by tag, so that step 11 need not go through
    // every province for every country.
    std::unordered_map<std::string, ProvinceSet> owned_by;
    std::unordered_map<std::string, ProvinceSet> cores_by;
    std::unordered_map<std::uint32_t, float> development;

    // 1. Province states.
    const gamedata::ProvinceStates& states = in.states;
    for (const auto& [id, state] : states) {
        if (state.owner) {
            world.province_owners.emplace(id, *state.owner);
            owned_by[*state.owner].insert(id);
        }
        // Kept apart from the world, since it is needed only for the totals in step 11. A province
        // without a value adds nothing to them.
        if (state.development) development.emplace(id, *state.development);
        if (state.religion) world.province_religions.emplace(id, *state.religion);
        if (state.culture) world.province_cultures.emplace(id, *state.culture);
        if (state.trade_goods) world.province_trade_goods.emplace(id, *state.trade_goods);
    }
    // 2. Water provinces.
    const std::unordered_set<std::uint32_t>& water = in.water;
    // 3. Cores.
    for (const map::ProvincePolitical& row : in.political) {
        for (const std::string& tag : row.cores) cores_by[tag].insert(row.id);
    }
    // 4, 5. Culture and religion groups; a later entry of a key wins.
    for (const gamedata::GroupMemberEntry& entry : in.cultures) world.culture_groups[entry.key] = entry.group;
    for (const gamedata::GroupMemberEntry& entry : in.religions) world.religion_groups[entry.key] = entry.group;
    // 6. Overlords: the first active dependency of a subject.
    for (const gamedata::DiplomaticRelation& relation : in.relations) {
        if (!relation.active_at_start || relation.relation_type != "dependency") continue;
        if (!relation.first || !relation.second) continue;
        // first is the overlord and second the subject. try_emplace keeps the earliest entry:
        // after A over C, a later B over C is ignored.
        world.overlords.try_emplace(*relation.second, *relation.first);
    }
    // 7. Active wars, their sides at the date.
    for (const gamedata::War& war : in.wars) {
        if (!war.active_at_date) continue;
        // Added before the participants are looked at, so an active war stays in the list even
        // when nobody is on either side at the date.
        EvalWar& sides = world.active_wars.emplace_back();
        for (const gamedata::WarParticipant& participant : war.participants) {
            if (!on_side_at(participant, date)) continue;
            if (participant.side == "attacker") sides.attackers.insert(participant.tag);
            else if (participant.side == "defender") sides.defenders.insert(participant.tag);
        }
    }
    // 8. Geography: the last area listing a province wins.
    {
        // Areas name only their region, so the step from region to superregion has to be ready
        // before the areas are walked.
        std::unordered_map<std::string, std::string> superregion_of;
        for (const map::GeoRegion& region : in.geo.regions) {
            if (region.superregion) superregion_of[region.key] = *region.superregion;
        }
        for (const map::GeoArea& area : in.geo.areas) {
            for (std::uint32_t id : area.provinces) {
                world.province_areas[id] = area.key;
                if (!area.region) continue;
                world.province_regions[id] = *area.region;
                if (auto it = superregion_of.find(*area.region); it != superregion_of.end()) {
                    world.province_superregions[id] = it->second;
                }
            }
        }
    }
    // 9. Continents.
    world.continents = std::move(in.continents);
    // 10. Emperor.
    const std::optional<std::string>& emperor = in.emperor;
    // 11. Countries. A tag listed twice builds its second record from the
    // same sets, so it keeps its provinces and cores.
    for (std::size_t i = 0; i < in.country_list.size(); ++i) {
        const gamedata::CountryListEntry& entry = in.country_list[i];
        // countries[i] was built from country_list[i], so the shared index pairs a record with its
        // tag. Each index is visited once, which makes the move sound.
        EvalCountry country = std::move(in.countries[i]);
        if (auto it = owned_by.find(entry.tag); it != owned_by.end()) country.owned_provinces = it->second;
        if (auto it = cores_by.find(entry.tag); it != cores_by.end()) country.cores = it->second;
        for (std::uint32_t id : country.owned_provinces) {
            // Cities leave out water, while development is summed over all owned provinces. With
            // provinces 1, 2 and 3 owned, 3 being water, and development 10 for 1, 5 for 2 and
            // none for 3, the country gets 2 cities and a total of 15.
            if (!water.contains(id)) ++country.num_of_cities;
            if (auto it = development.find(id); it != development.end()) country.total_development += it->second;
        }
        // A country without a capital, or whose capital has no province state, keeps
        // capital_in_hre at false.
        if (country.capital) {
            if (auto it = states.find(*country.capital); it != states.end()) country.capital_in_hre = it->second.hre;
        }
        country.is_emperor = emperor && *emperor == entry.tag;
        if (auto it = world.overlords.find(entry.tag); it != world.overlords.end()) country.overlord = it->second;
        // When a tag is listed twice, the later record replaces the earlier one.
        world.countries.insert_or_assign(entry.tag, std::move(country));
    }
    // 12. DLC names.
    world.dlc_names = std::move(in.dlc_names);
    // 13. Scripted triggers.
    world.scripted_triggers = std::move(in.scripted_triggers);
    // 14. The year.
    world.year = date.year;
    return world;
}

std::shared_ptr<const EvalWorld> cached_eval_world(const gamefiles::DatedCacheKey& key,
                                                   const gamefiles::GameContext& context,
                                                   const gamefiles::LocMap& loc) {
    // One cache for the whole process, set up on the first call; the language makes that set-up
    // happen once even when several threads arrive together.
    static gamefiles::MemoCache<gamefiles::DatedCacheKey, EvalWorld> cache(gamefiles::CacheSlot::EvalWorld);
    // The date is taken from the key, so a world cannot be stored under a date it was not built
    // for. The context and loc have to match the key as well, because a stored world is returned
    // without looking at them.
    return cache.get_or_compute(key, [&] { return build_eval_world(context, loc, key.date); });
}

}  // namespace rk::content
