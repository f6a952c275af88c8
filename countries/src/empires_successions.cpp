// Reading the emperor successions of one file, each an entry of the timeline.
#include "empires_successions.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/white_space.hpp"

namespace rk::countries {
namespace {

// Fills what the file itself states; name, post_selected, valid_tag and is_subject keep their
// defaults. Copying the shared pointer keeps one path text for all entries of the file.
Succession succession(gamefiles::GameDate at, std::string date, std::string_view value,
                      const std::shared_ptr<const std::string>& file, std::uint64_t occurrence) {
    Succession s;
    s.at = at;
    s.entry.date = std::move(date);
    s.entry.tag = std::string(gamefiles::trim_unicode_space(value));
    s.entry.file = file;
    s.entry.occurrence_index = occurrence;
    return s;
}

}  // namespace

void to_json(Json& j, const EmperorEntry& v) {
    j = Json::object();
    j["date"] = v.date;
    j["tag"] = v.tag;
    j["name"] = v.name;
    // The pointer is null in an entry made without a file, which is written as an empty string.
    j["file"] = v.file ? *v.file : std::string();
    j["occurrenceIndex"] = v.occurrence_index;
    j["postSelected"] = v.post_selected;
    j["validTag"] = v.valid_tag;
    j["isSubject"] = v.is_subject;
    j["undated"] = v.undated;
}

void append_file_successions(const gamefiles::ScriptEntries& entries, std::string_view emperor_key,
                             const std::string& file, std::vector<Succession>& into) {
    // An undated emperor holds the title from the game's first start.
    static constexpr gamefiles::GameDate UNDATED{1444, 11, 11};
    const auto shared_file = std::make_shared<const std::string>(file);
    const gamefiles::ScriptEntry* undated = gamefiles::find_entry(entries, emperor_key);
    if (undated != nullptr && undated->value.is_scalar()) {
        // Number 0 is given without touching the count below, so a dated 1444.11.11 block also
        // starts from 0. The undated flag tells the two apart.
        into.push_back(succession(UNDATED, gamefiles::to_string(UNDATED), undated->value.scalar, shared_file, 0));
        into.back().entry.undated = true;
    }
    // The successions counted first: a vector grown by doubling holds up to
    // three times their room while it moves them.
    const auto emperor_of = [emperor_key](const gamefiles::ScriptEntry& block) -> const gamefiles::ScriptEntry* {
        if (!is_keyed_block(block)) return nullptr;
        const gamefiles::ScriptEntry* statement = gamefiles::find_entry(block.value.block, emperor_key);
        return statement != nullptr && statement->value.is_scalar() ? statement : nullptr;
    };
    std::size_t count = 0;
    // Adds 1 for each block with a scalar emperor. Keys that are not dates are counted too, so
    // this is an upper bound on what the second loop adds, enough to avoid regrowth.
    for (const gamefiles::ScriptEntry& block : entries) count += emperor_of(block) != nullptr;
    into.reserve(into.size() + count);
    // Per key text as written: 1500.1.1 and 1500.01.01 are addressed apart.
    std::unordered_map<std::string_view, std::uint64_t> occurrences;
    for (const gamefiles::ScriptEntry& block : entries) {
        if (!is_keyed_block(block)) continue;
        // A keyed block whose key is no date is passed over and takes no number.
        const std::optional<gamefiles::GameDate> at = gamefiles::parse_game_date(*block.key);
        if (!at) continue;
        // Counted before the emperor is looked up, so a block without one still uses up a number:
        // of three 1500.1.1 blocks where the second names no emperor, the entries get 0 and 2. The
        // map's keys are views into entries, which stays unchanged during the loop.
        const std::uint64_t occurrence = occurrences[*block.key]++;
        const gamefiles::ScriptEntry* statement = emperor_of(block);
        if (statement == nullptr) continue;
        into.push_back(succession(*at, *block.key, statement->value.scalar, shared_file, occurrence));
    }
}

}  // namespace rk::countries
