// The bookmark reader: every `bookmark` block of the script files of
// common/bookmarks as listed records, and the view date. Read afresh on
// every call: the folder is small and a cache would go stale.
#include "bookmarks.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/northgate.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/shared_loaders.hpp"
#include "gamefiles/src/text_case.hpp"
#include "core/src/json_optional.hpp"
#include "numbers.hpp"

namespace rk::gamedata {

namespace {

using gamefiles::BookmarkBlock;
using gamefiles::GameDate;
using gamefiles::ScriptEntries;
using gamefiles::marked_default;
using gamefiles::read_bookmark_blocks;

// The keys a bookmark record has a field for; every other scalar is an extra.
constexpr std::array<std::string_view, 6> kFieldKeys = {"name", "desc", "date", "center", "default", "country"};

// An empty key gives empty text without a lookup, so a bookmark with no name or desc shows as
// blank.
std::string localised_or_empty(const gamefiles::LocMap& loc, const std::string& key) {
    return key.empty() ? std::string() : gamefiles::loc_or_humanized(loc, key);
}

// Missing name, desc and date become empty strings, so an incomplete block still yields a record.
// The date stays as the text in the file; parsing it is left to the sort.
BookmarkInfo bookmark_info(BookmarkBlock&& block, const gamefiles::LocMap& loc) {
    const ScriptEntries& entries = block.entries;
    BookmarkInfo info;
    info.file = std::string(kBookmarkFolder) + "/" + block.file_name;
    info.name_key = gamefiles::find_scalar(entries, "name").value_or("");
    info.name = localised_or_empty(loc, info.name_key);
    info.desc_key = gamefiles::find_scalar(entries, "desc").value_or("");
    info.desc = localised_or_empty(loc, info.desc_key);
    info.date = gamefiles::find_scalar(entries, "date").value_or("");
    info.is_default = marked_default(entries);
    info.center = first_number(entries, "center", parse_u32);
    // Each country statement adds one entry: "country = SWE" and "country = DAN" give two. A
    // repeated field key such as a second "name" lands in neither list, because kFieldKeys holds
    // it.
    for (auto& [key, value] : gamefiles::keyed_scalar_pairs(entries)) {
        if (key == "country") info.countries.push_back(std::move(value));
        else if (std::find(kFieldKeys.begin(), kFieldKeys.end(), key) == kFieldKeys.end())
            info.extras.push_back({std::move(key), std::move(value)});
    }
    return info;
}

// Parsed dates first, by date; then by name bytes.
bool listed_before(const BookmarkInfo& a, const BookmarkInfo& b) {
    const std::optional<GameDate> da = gamefiles::parse_game_date(a.date);
    const std::optional<GameDate> db = gamefiles::parse_game_date(b.date);
    // When just one date parses, that record goes first: "1444.11.11" precedes an empty date. Two
    // unparsed dates fall through to the name, as two equal dates do.
    if (da.has_value() != db.has_value()) return da.has_value();
    if (da && *da != *db) return *da < *db;
    return a.name < b.name;
}

}  // namespace

void to_json(Json& j, const BookmarkInfo& v) {
    j = Json::object();
    j["file"] = v.file;
    j["nameKey"] = v.name_key;
    j["name"] = v.name;
    j["descKey"] = v.desc_key;
    j["desc"] = v.desc;
    j["date"] = v.date;
    j["isDefault"] = v.is_default;
    put_optional(j, "center", v.center);
    j["countries"] = v.countries;
    j["extras"] = v.extras;
}

// Only an absent date falls back to the start date. A given text that does not parse is an error,
// so a typing mistake cannot silently show another day.
Result<GameDate> resolve_view_date(const gamefiles::GameContext& context, const std::optional<std::string>& date) {
    if (!date) return gamefiles::resolve_start_date(context);
    if (std::optional<GameDate> parsed = gamefiles::parse_game_date(*date)) return *parsed;
    return fail("Invalid date: " + *date);
}

namespace {

// Records are built before sorting because the order compares localised names, not keys. The
// stable sort keeps records with equal date and name in the order they were read.
std::vector<BookmarkInfo> listed_bookmarks(std::vector<BookmarkBlock>&& blocks, const gamefiles::LocMap& loc) {
    std::vector<BookmarkInfo> bookmarks;
    for (BookmarkBlock& block : blocks) bookmarks.push_back(bookmark_info(std::move(block), loc));
    std::stable_sort(bookmarks.begin(), bookmarks.end(), listed_before);
    return bookmarks;
}

}  // namespace

std::vector<BookmarkInfo> load_bookmarks(const gamefiles::GameContext& context, const gamefiles::LocMap& loc) {
    return listed_bookmarks(read_bookmark_blocks(context), loc);
}

// Without a caller's map, the blocks are read first and only the localisation keys they mention
// are requested. The two fields gathered here must match those bookmark_info localises; a further
// localised field has to be added in both places.
std::vector<BookmarkInfo> load_bookmarks(const gamefiles::GameContext& context) {
    std::vector<BookmarkBlock> blocks = read_bookmark_blocks(context);
    std::vector<std::string> keys;
    for (const BookmarkBlock& block : blocks)
        for (std::string_view field : {"name", "desc"})
            if (std::optional<std::string> key = gamefiles::find_scalar(block.entries, field)) keys.push_back(*key);
    // The keys are copies, so they stay valid once the blocks are handed over.
    return listed_bookmarks(std::move(blocks), gamefiles::load_localisation_keys(context, keys));
}

}  // namespace rk::gamedata
