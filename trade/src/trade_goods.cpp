// Reading the goods definitions and the prices, and the goods listing.
#include "trade_goods.hpp"

#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/src/json_optional.hpp"
#include "edits/src/known_keywords.hpp"
#include "gamedata/src/layered_script_files.hpp"

namespace rk::trade {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

namespace {

using PriceTable = std::unordered_map<std::string, TradeGoodPrice>;

// The first definition of a key with a scalar base_price gives its price; a
// definition without one leaves the key open for a later definition.
PriceTable read_price_table(const gamefiles::GameContext& context) {
    PriceTable prices;
    for (const gamedata::NamedScriptFile& file : gamedata::load_layered_script_files(context, "common/prices")) {
        for (const ScriptEntry& entry : file.entries) {
            // The key is taken only when a price is stored, not when a definition is met, which is
            // what leaves it open for later files.
            if (!gamefiles::is_keyed_block(entry) || prices.contains(*entry.key)) continue;
            const ScriptEntry* price = gamefiles::find_entry(entry.value.block, "base_price");
            if (!price || price->value.is_block) continue;
            // The price stays the text of the script, unparsed, together with the path of the file
            // that supplied it.
            prices.emplace(*entry.key, TradeGoodPrice{price->value.scalar, "common/prices/" + file.name});
        }
    }
    return prices;
}

// A missing block, or a plain value under the key, gives an empty list. Entries that modifier_row
// refuses are left out without an error.
std::vector<ModifierRow> modifier_rows(const ScriptEntries& entries, std::string_view key) {
    std::vector<ModifierRow> rows;
    const ScriptEntry* block = gamefiles::find_entry(entries, key);
    if (!block || !block->value.is_block) return rows;
    for (const ScriptEntry& entry : block->value.block)
        if (std::optional<ModifierRow> row = modifier_row(entry)) rows.push_back(std::move(*row));
    return rows;
}

// The factor is kept as text and stays absent when there is none. Only modifiers that are blocks
// are counted, the same test by which spawn_rules_of collects them.
TradeGoodChance chance_summary(const ScriptEntries& entries) {
    TradeGoodChance chance;
    const ScriptEntry* block = gamefiles::find_entry(entries, "chance");
    if (!block || !block->value.is_block) return chance;
    chance.base_factor = gamefiles::find_scalar(block->value.block, "factor");
    for (const ScriptEntry& entry : block->value.block)
        if (entry.key == "modifier" && entry.value.is_block) ++chance.conditional_count;
    chance.has_conditional_modifiers = chance.conditional_count > 0;
    return chance;
}

// Only the exact text "yes" counts: "YES", a block and a missing entry all give false.
bool is_yes(const ScriptEntries& entries, std::string_view key) {
    const ScriptEntry* entry = gamefiles::find_entry(entries, key);
    return entry && !entry->value.is_block && entry->value.scalar == "yes";
}

// These are the keys that build_trade_good reads into fields of their own. A key newly read there
// belongs here too, as this test tells raw_remainder which entries are already covered.
bool modelled_field(std::string_view key) {
    return key == "color" || key == "chance" || key == "modifier" || key == "province" || key == "is_latent" ||
           key == "is_valuable";
}

}  // namespace

// The place of a good in this list is its index, and prepare_trade_good_files numbers new goods
// onwards from the list's size. Changing the order or the filter therefore shifts the indices of
// goods.
std::vector<TradeGoodDefinition> read_trade_goods(const gamefiles::GameContext& context) {
    std::vector<TradeGoodDefinition> goods;
    std::unordered_set<std::string> kept;
    for (gamedata::NamedScriptFile& file : gamedata::load_layered_script_files(context, "common/tradegoods")) {
        const std::string source_file = "common/tradegoods/" + file.name;
        for (ScriptEntry& entry : file.entries) {
            // The block test comes first, so a plain value under some key does not claim it and a
            // later real definition still counts.
            if (!gamefiles::is_keyed_block(entry) || !kept.insert(*entry.key).second) continue;
            // The definition is built before push_back adds it, so the size is still the number of
            // goods before this one: the third good kept gets index 2. Skipped duplicates leave no
            // gap.
            goods.push_back(TradeGoodDefinition{*entry.key, std::move(entry.value.block), source_file,
                                                static_cast<std::uint32_t>(goods.size())});
        }
    }
    return goods;
}

// Only a key with a plain value makes a row. A key without a known kind still makes one, marked
// "unknown", so it stays visible in the listing.
std::optional<ModifierRow> modifier_row(const ScriptEntry& entry) {
    if (!entry.key || entry.value.is_block) return std::nullopt;
    const std::optional<edits::ModifierKind> kind = edits::known_modifier_kind(*entry.key);
    std::string kind_text = "unknown";
    // Going through Json gives the kind the same spelling that it has when serialised, without a
    // second table of names.
    if (kind) kind_text = Json(*kind).get<std::string>();
    return ModifierRow{*entry.key, entry.value.scalar, std::move(kind_text)};
}

// A null price is allowed and leaves both the price and its file absent. The definition is only
// read, so its entries stay whole for raw_remainder.
TradeGood build_trade_good(const TradeGoodDefinition& definition, const TradeGoodPrice* price,
                           const gamefiles::LocMap& loc) {
    const ScriptEntries& entries = definition.entries;
    TradeGood good;
    good.key = definition.key;
    good.index = definition.index;
    good.localized_name = gamefiles::loc_or_humanized(loc, definition.key);
    // A color that is missing or not a block leaves the raw texts empty, the float mark false and
    // rgb absent.
    if (const ScriptEntry* color = gamefiles::find_entry(entries, "color"); color && color->value.is_block) {
        good.color_raw = gamefiles::first_keyless_values(color->value.block, 3);
        // One decimal point among the three texts marks the whole colour as float: "0.5 1 1" is
        // float, while "1 1 1" is not.
        for (const std::string& text : good.color_raw)
            if (text.find('.') != std::string::npos) good.color_is_float = true;
        good.rgb = gamefiles::parse_color_triple(color->value.block);
    }
    if (price) {
        good.base_price = price->base_price;
        good.price_file = price->price_file;
    }
    good.modifier_rows = modifier_rows(entries, "modifier");
    good.province_rows = modifier_rows(entries, "province");
    good.chance = chance_summary(entries);
    good.is_latent = is_yes(entries, "is_latent");
    good.is_valuable = is_yes(entries, "is_valuable");
    good.raw_extra = gamedata::raw_remainder(entries, modelled_field);
    good.source_file = definition.source_file;
    return good;
}

// Joins the goods with the prices by key. A price without a good is ignored, and a good without a
// price stays in the listing.
TradeGoodsSummary load_trade_goods(const gamefiles::GameContext& context, const gamefiles::LocMap& loc) {
    const std::vector<TradeGoodDefinition> definitions = read_trade_goods(context);
    const PriceTable prices = read_price_table(context);
    TradeGoodsSummary summary;
    summary.goods.reserve(definitions.size());
    for (const TradeGoodDefinition& definition : definitions) {
        const auto price = prices.find(definition.key);
        // The pointer leads into the price table, which must not change while the goods are built.
        TradeGood good = build_trade_good(definition, price == prices.end() ? nullptr : &price->second, loc);
        // The flag adds 1 when true and 0 when false. It is read here, before the good is moved
        // into the list.
        summary.latent_count += good.is_latent;
        summary.with_price_count += good.base_price.has_value();
        summary.goods.push_back(std::move(good));
    }
    summary.total = static_cast<std::uint32_t>(summary.goods.size());
    return summary;
}

// The JSON library finds this overload by its argument type when the rows of a good are assigned,
// so it has to stay in the namespace of ModifierRow.
void to_json(Json& j, const ModifierRow& v) {
    j = Json::object();
    j["key"] = v.key;
    j["value"] = v.value;
    j["kind"] = v.kind;
}

// The keys are in snake case here, unlike the camel case of the good that contains this object;
// whoever reads the listing has to expect both.
void to_json(Json& j, const TradeGoodChance& v) {
    j = Json::object();
    put_optional(j, "base_factor", v.base_factor);
    j["has_conditional_modifiers"] = v.has_conditional_modifiers;
    j["conditional_count"] = v.conditional_count;
}

// The lists and the chance are turned into JSON through the overloads above. The price is written
// as text, since it was never parsed.
void to_json(Json& j, const TradeGood& v) {
    j = Json::object();
    j["key"] = v.key;
    j["index"] = v.index;
    j["localizedName"] = v.localized_name;
    j["colorRaw"] = v.color_raw;
    j["colorIsFloat"] = v.color_is_float;
    put_optional(j, "rgb", v.rgb);
    put_optional(j, "basePrice", v.base_price);
    put_optional(j, "priceFile", v.price_file);
    j["modifierRows"] = v.modifier_rows;
    j["provinceRows"] = v.province_rows;
    j["chance"] = v.chance;
    j["isLatent"] = v.is_latent;
    j["isValuable"] = v.is_valuable;
    j["rawExtra"] = v.raw_extra;
    j["sourceFile"] = v.source_file;
}

// The counts were taken while the list was built; changing goods afterwards does not update them.
void to_json(Json& j, const TradeGoodsSummary& v) {
    j = Json::object();
    j["goods"] = v.goods;
    j["total"] = v.total;
    j["latentCount"] = v.latent_count;
    j["withPriceCount"] = v.with_price_count;
}

}  // namespace rk::trade
