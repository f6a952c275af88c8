// Who owns every province and what it holds at a date, replayed from the
// province history files the way the game sets up a start; and the same
// record from the undated statements alone (the state at the game's start).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/northgate.hpp"

namespace rk::gamedata {

struct ProvinceStateAtDate {
    std::optional<std::string> owner;
    std::optional<std::string> controller;
    std::optional<std::string> religion;
    std::optional<std::string> culture;
    std::optional<std::string> trade_goods;
    // The sum of the present parts; absent when none is.
    std::optional<float> development;
    bool hre = false;
    friend bool operator==(const ProvinceStateAtDate&, const ProvinceStateAtDate&) = default;
};

// Province id to its state; an entry for every readable history file.
using ProvinceStates = std::unordered_map<std::uint32_t, ProvinceStateAtDate>;

struct ProvinceStateAccumulator {
    std::optional<std::string> owner;
    std::optional<std::string> controller;
    std::optional<std::string> religion;
    std::optional<std::string> culture;
    std::optional<std::string> trade_goods;
    std::optional<float> base_tax;
    std::optional<float> base_production;
    std::optional<float> base_manpower;
    bool hre = false;
};

void apply_province_state_statement(ProvinceStateAccumulator& state, std::string_view key,
                                    const gamefiles::ScriptValue& value);

// Undated statements, then the dated blocks on or before the date in file
// order; of two files of one id the later readable one wins. Never fails.
ProvinceStates province_state_at_date(const gamefiles::GameContext& context, const gamefiles::GameDate& date);

// The entry province_state_at_date gives the province, reading only its own
// files; absent when it has no readable one.
std::optional<ProvinceStateAtDate> province_state_of(const gamefiles::GameContext& context, std::uint32_t province_id,
                                                     const gamefiles::GameDate& date);

// From the first top-level entry of each key only; no dated block applies.
ProvinceStates province_start_states(const gamefiles::GameContext& context);

}  // namespace rk::gamedata
