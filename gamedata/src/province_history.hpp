// The history values of one province that the province panel models, the
// rule by which one history statement changes them, and the text forms of
// statements and dated blocks that the panel shows.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/northgate.hpp"

namespace rk::gamedata {

struct ProvinceHistoryFields {
    std::optional<std::string> owner;
    std::optional<std::string> controller;
    std::vector<std::string> cores;
    std::vector<std::string> claims;
    std::optional<std::string> culture;
    std::optional<std::string> religion;
    std::optional<std::string> trade_goods;
    std::optional<std::string> latent_trade_goods;
    std::optional<double> base_tax;
    std::optional<double> base_production;
    std::optional<double> base_manpower;
    std::optional<std::string> capital;
    std::optional<bool> is_city;
    std::optional<bool> hre;
    std::optional<bool> seat_in_parliament;
    std::vector<std::string> discovered_by;
    std::vector<std::string> buildings;
    std::optional<double> native_size;
    std::optional<double> native_ferocity;
    std::optional<double> native_hostileness;
    std::optional<std::int64_t> center_of_trade;
    std::optional<std::int64_t> extra_cost;
    std::optional<std::string> tribal_owner;
    std::optional<std::string> reformation_center;
    std::optional<double> local_autonomy;
    std::optional<double> unrest;
    std::optional<std::string> trade_company;
};
// 27 keys in field order; absent values and non-finite numbers as null.
void to_json(Json& j, const ProvinceHistoryFields& v);

// The keys that count as history statements at the top of a province file.
inline constexpr std::array<std::string_view, 28> PROVINCE_HISTORY_KEYS = {
    "owner",          "controller",         "culture",        "religion",           "trade_goods",
    "latent_trade_goods", "tribal_owner",   "reformation_center", "capital",        "base_tax",
    "base_production", "base_manpower",     "native_size",    "native_ferocity",    "native_hostileness",
    "center_of_trade", "extra_cost",        "add_local_autonomy", "unrest",         "add_to_trade_company",
    "is_city",        "hre",                "seat_in_parliament", "add_core",       "remove_core",
    "add_claim",      "remove_claim",       "discovered_by"};

bool is_province_history_key(std::string_view key);

// Changes the record by one statement; never fails.
void parse_province_history_field(ProvinceHistoryFields& fields, std::string_view key,
                                  const gamefiles::ScriptValue& value);

// "yes" true, "no" false, anything else absent.
std::optional<bool> parse_yes_no(std::string_view text);
void add_unique_entry(std::vector<std::string>& list, std::string_view text);
void remove_matching_entries(std::vector<std::string>& list, std::string_view text);

struct RawStatement {
    std::string key;
    std::string value;
    bool is_block = false;
    friend bool operator==(const RawStatement&, const RawStatement&) = default;
};
void to_json(Json& j, const RawStatement& v);

struct DatedBlock {
    // The key as written.
    std::string date;
    bool post_start = false;
    std::uint64_t occurrence_index = 0;
    std::vector<RawStatement> entries;
};
void to_json(Json& j, const DatedBlock& v);

// One line: a scalar as is, a block as "{ item item }", "{ }" when empty.
std::string script_value_to_text(const gamefiles::ScriptValue& value);

// The date-keyed blocks of a history file's top level, in file order.
std::vector<DatedBlock> collect_dated_blocks(const gamefiles::ScriptEntries& entries,
                                             const gamefiles::GameDate& view_date);

}  // namespace rk::gamedata
