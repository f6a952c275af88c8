// The political state of every province of map/definition.csv as its history
// file leaves it at a date (or at the undated start): owner, controller,
// cores, development, water and wasteland, and the history file that holds it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/northgate.hpp"

namespace rk::map {

struct ProvincePolitical {
    std::uint32_t id = 0;
    // "history/provinces/" and the file name; the name it would get when
    // the province has no file yet.
    std::string file;
    std::optional<std::string> owner;
    std::optional<std::string> controller;
    std::vector<std::string> cores;
    bool water = false;
    bool wasteland = false;
    std::optional<double> base_tax;
    std::optional<double> base_production;
    std::optional<double> base_manpower;
};
// Keys in field order; absent values and non-finite numbers as null.
void to_json(Json& j, const ProvincePolitical& v);

// The running state of one history file while its statements are applied.
struct PoliticalAccumulator {
    std::optional<std::string> owner;
    std::optional<std::string> controller;
    std::vector<std::string> cores;
    std::optional<double> base_tax;
    std::optional<double> base_production;
    std::optional<double> base_manpower;
};

// One statement by its exact key; block values and other keys change nothing.
void apply_political_statement(PoliticalAccumulator& state, std::string_view key,
                               const gamefiles::ScriptValue& value);

// One row per definition row, in table order. With a date the dated blocks up
// to it apply after the undated statements; without one only the undated
// statements. Never fails: missing files give fewer rows or flags.
std::vector<ProvincePolitical> load_province_political(const gamefiles::GameContext& context,
                                                       const std::optional<gamefiles::GameDate>& date);

}  // namespace rk::map
