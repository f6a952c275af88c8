// The trade goods as the mod sees them: their definitions in reading order,
// which the chance and new-good edits address by file and index, and the
// listing the goods views show with prices, modifier rows and chance summary.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/src/json.hpp"
#include "gamedata/src/raw_entry.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/localisation.hpp"
#include "gamefiles/src/northgate.hpp"
#include "gamefiles/src/script_queries.hpp"

namespace rk::trade {

struct TradeGoodDefinition {
    std::string key;
    gamefiles::ScriptEntries entries;
    // "common/tradegoods/" and the file name as listed.
    std::string source_file;
    // Definitions kept before this one; also the good's frame in the icon strip.
    std::uint32_t index = 0;
};

// Every keyed block of the ".txt" files (extension in any case) of
// common/tradegoods in listing order; the first definition of a key wins,
// later ones are dropped. Never fails.
std::vector<TradeGoodDefinition> read_trade_goods(const gamefiles::GameContext& context);

struct ModifierRow {
    std::string key;
    std::string value;
    // "percent", "flat", "boolean", or "unknown" for a key the built-in table lacks.
    std::string kind;
    friend bool operator==(const ModifierRow&, const ModifierRow&) = default;
};
void to_json(Json& j, const ModifierRow& v);

// A keyed scalar entry as a row; nothing for a block or a keyless entry.
std::optional<ModifierRow> modifier_row(const gamefiles::ScriptEntry& entry);

struct TradeGoodChance {
    std::optional<std::string> base_factor;
    bool has_conditional_modifiers = false;
    std::uint32_t conditional_count = 0;
};
void to_json(Json& j, const TradeGoodChance& v);

struct TradeGood {
    std::string key;
    std::uint32_t index = 0;
    std::string localized_name;
    std::vector<std::string> color_raw;
    bool color_is_float = false;
    std::optional<gamefiles::Rgb> rgb;
    std::optional<std::string> base_price;
    std::optional<std::string> price_file;
    std::vector<ModifierRow> modifier_rows;
    std::vector<ModifierRow> province_rows;
    TradeGoodChance chance;
    bool is_latent = false;
    bool is_valuable = false;
    std::vector<gamedata::RawEntry> raw_extra;
    std::string source_file;
};
void to_json(Json& j, const TradeGood& v);

// A good's base price text as written and the file that gives it.
struct TradeGoodPrice {
    std::string base_price;
    std::string price_file;
};

struct TradeGoodsSummary {
    std::vector<TradeGood> goods;
    std::uint32_t total = 0;
    std::uint32_t latent_count = 0;
    std::uint32_t with_price_count = 0;
};
void to_json(Json& j, const TradeGoodsSummary& v);

// One good's record; `price` from the price table by its key.
TradeGood build_trade_good(const TradeGoodDefinition& definition, const TradeGoodPrice* price,
                           const gamefiles::LocMap& loc);

// Every good with its price from common/prices. Never fails.
TradeGoodsSummary load_trade_goods(const gamefiles::GameContext& context, const gamefiles::LocMap& loc);

}  // namespace rk::trade
