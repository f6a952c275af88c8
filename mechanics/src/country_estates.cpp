/*
 * Reads the estate privilege grants out of country history files and joins them with the estate
 * catalog. load_country_estates starts from one tag: it finds the history, indexes the catalog by
 * privilege key, then walks the parsed entries twice, top-level grants first and dated blocks
 * second. find_privilege_holders goes the other way, from one privilege through the whole history
 * folder, and uses neither the catalog nor a view date. Both decode the bytes before parsing and
 * share is_grant and block_date, so they agree on what a grant is.
 */
#include "country_estates.hpp"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "content/src/layered_scripts.hpp"
#include "core/src/json_optional.hpp"
#include "core/src/text_decode.hpp"
#include "gamefiles/src/country_history_index.hpp"
#include "gamefiles/src/northgate.hpp"

namespace rk::mechanics {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

void to_json(Json& j, const StartingPrivilege& v) {
    j = Json::object();
    j["privilege"] = v.privilege;
    j["name"] = v.name;
    put_optional(j, "estate", v.estate);
    put_optional(j, "date", v.date);
}

void to_json(Json& j, const PrivilegeSummary& v) {
    j = Json::object();
    j["key"] = v.key;
    j["name"] = v.name;
    j["file"] = v.file;
}

void to_json(Json& j, const EstateSummary& v) {
    j = Json::object();
    j["key"] = v.key;
    j["name"] = v.name;
    put_optional(j, "icon", v.icon);
    j["privileges"] = v.privileges;
}

void to_json(Json& j, const CountryEstates& v) {
    j = Json::object();
    j["tag"] = v.tag;
    j["file"] = v.file;
    j["starting"] = v.starting;
    j["estates"] = v.estates;
}

void to_json(Json& j, const PrivilegeHolder& v) {
    j = Json::object();
    j["tag"] = v.tag;
    j["name"] = v.name;
    put_optional(j, "date", v.date);
}

namespace {

// Kept without a trailing slash: load_country_estates adds one itself, and find_privilege_holders
// skips this length plus one, 18 bytes, to reach the file name.
constexpr std::string_view kHistoryFolder = "history/countries";

// A grant has a plain value; the same key followed by a block does not count. The key is tested
// before it is dereferenced because an entry may have none.
bool is_grant(const ScriptEntry& entry) { return entry.key && *entry.key == kGrantKey && !entry.value.is_block; }

// The date a top-level block stands for; absent for any other entry.
std::optional<gamefiles::GameDate> block_date(const ScriptEntry& entry) {
    if (!gamefiles::is_keyed_block(entry)) return std::nullopt;
    return gamefiles::parse_game_date(*entry.key);
}

}  // namespace

Result<CountryEstates> load_country_estates(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                            const gamefiles::GameDate& view_date, std::string_view tag) {
    std::optional<gamefiles::CountryHistoryFile> history = gamefiles::find_country_history_file(context, tag);
    // The one failure this function returns; it comes before the catalog is built.
    if (!history) return fail("No history file for " + std::string(tag));
    CountryEstates out;
    out.tag = std::string(tag);
    out.file = std::string(kHistoryFolder) + "/" + history->file_name;

    const EstateCatalog catalog = build_estate_catalog(context, loc);
    // This map and owner below hold views into the catalog's strings, so the catalog must stay
    // alive and unchanged while they are in use. try_emplace keeps the first file when two
    // privilege objects share a key.
    std::unordered_map<std::string_view, std::string_view> privilege_file;
    for (const EstateObject& privilege : catalog.privileges) privilege_file.try_emplace(privilege.key, privilege.file);
    std::unordered_map<std::string_view, std::string_view> owner;
    for (const EstateObject& estate : catalog.estates) {
        EstateSummary summary{estate.key, estate.name, estate.icon, {}};
        for (const std::string& key : estate.privileges) {
            // If estates A and B both list privilege p, in that order, owner gives A for p, yet p
            // still appears in the summaries of both.
            owner.try_emplace(key, estate.key);
            const auto file = privilege_file.find(key);
            summary.privileges.push_back(
                {key, gamefiles::loc_or_humanized(loc, key),
                 file == privilege_file.end() ? std::string() : std::string(file->second)});
        }
        // Every estate of the catalog is passed on, whether or not this country holds one of its
        // privileges.
        out.estates.push_back(std::move(summary));
    }

    core::decode_utf8_lossy_in_place(history->bytes);
    const ScriptEntries top = gamefiles::parse_script(history->bytes);
    const auto grant = [&](const ScriptEntry& entry, std::optional<std::string> date) {
        StartingPrivilege starting{entry.value.scalar, gamefiles::loc_or_humanized(loc, entry.value.scalar),
                                   std::nullopt, std::move(date)};
        // A privilege that no estate lists is still reported, with its estate left absent.
        if (const auto found = owner.find(entry.value.scalar); found != owner.end()) {
            starting.estate = std::string(found->second);
        }
        out.starting.push_back(std::move(starting));
    };
    // Grants at the top level are in force from the start, whatever dates
    // the blocks around them carry: they come first.
    for (const ScriptEntry& entry : top) {
        if (is_grant(entry)) grant(entry, std::nullopt);
    }
    // Blocks are taken in file order, not sorted by date. One dated exactly on the view date still
    // counts. Grants are looked for among a block's direct children and no deeper, and a privilege
    // granted twice gives two rows.
    for (const ScriptEntry& entry : top) {
        const std::optional<gamefiles::GameDate> date = block_date(entry);
        if (!date || *date > view_date) continue;
        for (const ScriptEntry& child : entry.value.block) {
            if (is_grant(child)) grant(child, *entry.key);
        }
    }
    return out;
}

std::vector<PrivilegeHolder> find_privilege_holders(const gamefiles::GameContext& context,
                                                    const gamefiles::LocMap& loc, std::string_view privilege) {
    std::vector<PrivilegeHolder> holders;
    for (const content::ScriptFolderFile& listed : content::list_script_files(context, kHistoryFolder)) {
        const std::string_view name = std::string_view(listed.file).substr(kHistoryFolder.size() + 1);
        if (name.size() < 3) continue;
        // Three bytes that end inside a character are no tag.
        const std::string_view tag = name.substr(0, 3);
        if (!core::is_valid_utf8(tag)) continue;
        Result<std::string> bytes = content::read_script_file(listed);
        if (!bytes) continue;
        // Done before the search below, so that the search and the parser work on the same text.
        core::decode_utf8_lossy_in_place(*bytes);
        const std::string_view text = *bytes;
        // A value is always a run of the text (quotes are only dropped), so
        // a history without the key cannot grant it and is not parsed.
        if (text.find(privilege) == std::string_view::npos) continue;
        bool found = false;
        std::optional<std::string> date;
        for (const ScriptEntry& entry : gamefiles::parse_script(text)) {
            if (block_date(entry)) {
                for (const ScriptEntry& child : entry.value.block) {
                    if (!is_grant(child) || child.value.scalar != privilege) continue;
                    found = true;
                    // First means first in the file, not earliest: if a block for 1500 stands
                    // before one for 1450 and both grant the privilege, the 1500 key is kept.
                    if (!date) date = *entry.key;
                }
            } else if (is_grant(entry) && entry.value.scalar == privilege) {
                // Leaves the date alone, so a dated grant elsewhere in the file still supplies it.
                found = true;
            }
        }
        if (found) holders.push_back({std::string(tag), gamefiles::loc_or_humanized(loc, tag), std::move(date)});
    }
    // Two files whose names share their first three bytes give two holders with the same tag; the
    // stable sort leaves those in listing order.
    std::stable_sort(holders.begin(), holders.end(),
                     [](const PrivilegeHolder& a, const PrivilegeHolder& b) { return a.tag < b.tag; });
    return holders;
}

}  // namespace rk::mechanics
