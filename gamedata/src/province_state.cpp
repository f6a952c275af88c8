// Province state replayed from the parsed province history files, the
// statements' effects kept in one table that every replay reads.
#include "province_state.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/src/fan_out.hpp"
#include "gamefiles/src/province_history_index.hpp"
#include "history_queries.hpp"
#include "numbers.hpp"

namespace rk::gamedata {

namespace {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;
using gamefiles::ScriptValue;
using Accumulator = ProvinceStateAccumulator;

// What one statement key does. A rule with neither member is the hre flag.
struct StatementRule {
    std::string_view key;
    std::optional<std::string> Accumulator::*text = nullptr;
    std::optional<float> Accumulator::*part = nullptr;
    // add_base_*: onto the current part rather than in its place.
    bool adds = false;
};

constexpr StatementRule kRules[] = {
    {"owner", &Accumulator::owner},
    {"controller", &Accumulator::controller},
    {"religion", &Accumulator::religion},
    {"culture", &Accumulator::culture},
    {"trade_goods", &Accumulator::trade_goods},
    {"base_tax", nullptr, &Accumulator::base_tax},
    {"base_production", nullptr, &Accumulator::base_production},
    {"base_manpower", nullptr, &Accumulator::base_manpower},
    {"add_base_tax", nullptr, &Accumulator::base_tax, true},
    {"add_base_production", nullptr, &Accumulator::base_production, true},
    {"add_base_manpower", nullptr, &Accumulator::base_manpower, true},
    {"hre"},
};
constexpr std::size_t kRuleCount = std::size(kRules);
static_assert(kRuleCount <= 32, "the start states mark seen rules in 32 bits");

// Index into kRules; kRuleCount for a key that changes nothing.
std::size_t rule_index(std::string_view key) {
    for (std::size_t i = 0; i < kRuleCount; ++i)
        if (kRules[i].key == key) return i;
    return kRuleCount;
}

void apply_rule(Accumulator& state, const StatementRule& rule, const ScriptValue& value) {
    if (value.is_block) return;
    const auto& text = value.scalar;
    if (rule.text) {
        state.*rule.text = text;
    } else if (rule.part && rule.adds) {
        std::optional<float>& part = state.*rule.part;
        part = part.value_or(0.0f) + parse_f32(text).value_or(0.0f);
    } else if (rule.part) {
        state.*rule.part = parse_f32(text);
    } else {
        state.hre = text == "yes";
    }
}

// The sum of the present parts, taken in this order in float arithmetic.
std::optional<float> development_of(const Accumulator& state) {
    std::optional<float> sum;
    for (const std::optional<float>* part : {&state.base_tax, &state.base_production, &state.base_manpower}) {
        if (*part) sum = sum ? *sum + **part : **part;
    }
    return sum;
}

ProvinceStateAtDate finish(Accumulator&& state) {
    ProvinceStateAtDate record;
    record.development = development_of(state);
    record.owner = std::move(state.owner);
    record.controller = std::move(state.controller);
    record.religion = std::move(state.religion);
    record.culture = std::move(state.culture);
    record.trade_goods = std::move(state.trade_goods);
    record.hre = state.hre;
    return record;
}

Accumulator replay_to_date(const ScriptEntries& entries, const gamefiles::GameDate& date) {
    Accumulator state;
    replay_history_to_date(entries, date, [&](std::string_view key, const gamefiles::ScriptValue& value) {
        apply_province_state_statement(state, key, value);
    });
    return state;
}

// Only the setting statements count at the start: an add_base_* is a change
// the history makes later, never a starting value.
Accumulator start_state(const ScriptEntries& entries) {
    Accumulator state;
    std::uint32_t seen = 0;
    for (const ScriptEntry& entry : entries) {
        if (!entry.key) continue;
        const std::size_t i = rule_index(*entry.key);
        if (i == kRuleCount || kRules[i].adds) continue;
        const std::uint32_t bit = std::uint32_t{1} << i;
        if (seen & bit) continue;
        seen |= bit;
        apply_rule(state, kRules[i], entry.value);
    }
    return state;
}

// The files are replayed on every core in pieces of this many files.
constexpr std::size_t kPieceFiles = 64;

// Each file replayed on its own, then the records taken in file order, so
// that of two files of one id the later still wins.
template <class Replay>
ProvinceStates states_of_files(const gamefiles::ProvinceHistoryIndex& index, Replay&& replay) {
    std::vector<std::optional<ProvinceStateAtDate>> replayed(index.size());
    core::fan_out_ranges(index.size(), kPieceFiles, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i)
            if (index[i].entries) replayed[i] = finish(replay(*index[i].entries));
    });
    ProvinceStates states;
    states.reserve(index.size());
    for (std::size_t i = 0; i < index.size(); ++i)
        if (replayed[i]) states.insert_or_assign(index[i].province_id, std::move(*replayed[i]));
    return states;
}

template <class Replay>
ProvinceStates states_of_every_province(const gamefiles::GameContext& context, Replay&& replay) {
    return states_of_files(*gamefiles::cached_province_history_files(gamefiles::cache_key(context), context),
                           std::forward<Replay>(replay));
}

}  // namespace

void apply_province_state_statement(ProvinceStateAccumulator& state, std::string_view key,
                                    const gamefiles::ScriptValue& value) {
    const std::size_t i = rule_index(key);
    if (i != kRuleCount) apply_rule(state, kRules[i], value);
}

ProvinceStates province_state_at_date(const gamefiles::GameContext& context, const gamefiles::GameDate& date) {
    return states_of_every_province(context, [&](const ScriptEntries& entries) { return replay_to_date(entries, date); });
}

std::optional<ProvinceStateAtDate> province_state_of(const gamefiles::GameContext& context, std::uint32_t province_id,
                                                     const gamefiles::GameDate& date) {
    ProvinceStates states = states_of_files(gamefiles::read_province_history_files(context, province_id),
                                            [&](const ScriptEntries& entries) { return replay_to_date(entries, date); });
    const auto found = states.find(province_id);
    if (found == states.end()) return std::nullopt;
    return std::move(found->second);
}

ProvinceStates province_start_states(const gamefiles::GameContext& context) {
    return states_of_every_province(context, start_state);
}

}  // namespace rk::gamedata
