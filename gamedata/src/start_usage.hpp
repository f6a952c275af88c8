// How many countries and provinces hold a culture or religion when the game
// starts, with a few of them as samples: the undated statements of the
// country history files and the provinces' start states.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/northgate.hpp"
#include "province_state.hpp"

namespace rk::gamedata {

inline constexpr std::size_t kUsageSampleSize = 8;

// Every count, and the first kUsageSampleSize items counted.
template <class T>
struct UsageSample {
    std::uint32_t count = 0;
    std::vector<T> sample;
    void add(T item) {
        ++count;
        if (sample.size() < kUsageSampleSize) sample.push_back(std::move(item));
    }
};

// The tag of a country history file: its first three characters, upper-cased.
std::string history_file_tag(std::string_view file_name);

// Calls `visit` with the tag and the top-level statements of each readable
// ".txt" file of history/countries, in listing order. The statements hold
// the dated blocks too; the counts look only at keyed top-level entries.
void visit_country_histories(
    const gamefiles::GameContext& context,
    const std::function<void(const std::string& tag, const gamefiles::ScriptEntries& entries)>& visit);

// The provinces whose start state has `field` equal to key: the count and
// the lowest ids, ascending.
UsageSample<std::uint32_t> count_start_provinces(const gamefiles::GameContext& context,
                                                 std::optional<std::string> ProvinceStateAtDate::*field,
                                                 std::string_view key);

}  // namespace rk::gamedata
