// Fuzz target of the empire readers, which meet the history files of
// strangers' mods: one hostile file read for its dated "hre" flag and its
// emperor successions. Besides the sanitizers: the flag at each of a few
// dates is the one a stable sort of the dated flags by date gives (the
// undated value without any); every succession's sort date is its written
// date read back, the undated one first and alone; occurrence indices count
// the date-keyed blocks of each key text; tags come trimmed.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/src/text_decode.hpp"
#include "countries/src/empires_dated_flag.hpp"
#include "countries/src/empires_successions.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/northgate.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/white_space.hpp"

namespace {

namespace gf = rk::gamefiles;

bool yes(const gf::ScriptValue& value) { return value.is_scalar() && gf::trim_unicode_space(value.scalar) == "yes"; }

// The rule as written down: collect, sort stably, take the last.
bool sorted_flag_at(const gf::ScriptEntries& entries, const gf::GameDate& date) {
    const gf::ScriptEntry* undated = gf::find_entry(entries, "hre");
    std::vector<std::pair<gf::GameDate, bool>> flags;
    for (const gf::ScriptEntry& entry : entries) {
        if (!gf::is_keyed_block(entry)) continue;
        const std::optional<gf::GameDate> at = gf::parse_game_date(*entry.key);
        if (!at || *at > date) continue;
        const gf::ScriptEntry* flag = gf::find_entry(entry.value.block, "hre");
        if (flag && flag->value.is_scalar()) flags.emplace_back(*at, yes(flag->value));
    }
    if (flags.empty()) return undated && yes(undated->value);
    std::ranges::stable_sort(flags, {}, &std::pair<gf::GameDate, bool>::first);
    return flags.back().second;
}

void check_successions(const gf::ScriptEntries& entries) {
    std::vector<rk::countries::Succession> found;
    rk::countries::append_file_successions(entries, "emperor", "history/diplomacy/fuzz.txt", found);
    std::map<std::string, std::uint64_t> counts;
    for (const gf::ScriptEntry& entry : entries) {
        if (gf::is_keyed_block(entry) && gf::parse_game_date(*entry.key)) ++counts[*entry.key];
    }
    std::map<std::string, std::uint64_t> last_index;
    for (std::size_t i = 0; i < found.size(); ++i) {
        const rk::countries::EmperorEntry& e = found[i].entry;
        if (e.undated && (i != 0 || e.occurrence_index != 0 || e.date != "1444.11.11")) std::abort();
        if (gf::parse_game_date(e.date) != found[i].at) std::abort();
        if (gf::trim_unicode_space(e.tag) != e.tag || !e.file || *e.file != "history/diplomacy/fuzz.txt") std::abort();
        if (e.undated) continue;
        if (e.occurrence_index >= counts[e.date]) std::abort();
        // Within a key text the indices rise in file order.
        auto seen = last_index.find(e.date);
        if (seen != last_index.end() && seen->second >= e.occurrence_index) std::abort();
        last_index[e.date] = e.occurrence_index;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    rk::core::decode_utf8_lossy_in_place(text);
    const gf::ScriptEntries entries = gf::parse_script(text);
    for (const gf::GameDate date : {gf::GameDate{0, 0, 0}, gf::GameDate{1444, 11, 11}, gf::GameDate{1500, 1, 1},
                                    gf::GameDate{4294967295u, 4294967295u, 4294967295u}}) {
        if (rk::countries::dated_flag_at(entries, "hre", date) != sorted_flag_at(entries, date)) std::abort();
    }
    check_successions(entries);
    return 0;
}
