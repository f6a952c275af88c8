// The new trade good's edits.
#include "trade_good_scaffold.hpp"

#include <algorithm>
#include <utility>

#include "core/src/arg_decode.hpp"
#include "core/src/ascii_slug.hpp"
#include "core/src/json_byte_list.hpp"
#include "decimal_text.hpp"
#include "gamedata/src/key_color.hpp"
#include "gamefiles/src/script_word.hpp"
#include "gamefiles/src/text_case.hpp"
#include "gamefiles/src/white_space.hpp"
#include "map/src/icon_strips.hpp"
#include "map/src/resources_strip.hpp"
#include "plain_edit.hpp"
#include "trade_goods.hpp"

namespace rk::trade {

// Both fields are read before the reader is asked for its verdict, so a partly filled good is
// never handed out.
Result<PendingGood> PendingGood::decode_arg(const Json& value) {
    PendingGood good;
    core::RecordReader r(value, "struct PendingGood");
    r.required("color", good.color).optional("key", good.key);
    if (!r.ok()) return r.failure();
    return good;
}

// The name "Blue  Silk!" becomes "blue_silk": the two spaces are one run, and the last sign leaves
// nothing behind. If that key is taken the result is "blue_silk_2".
std::string derive_good_key(std::string_view name, const std::vector<std::string>& taken_keys) {
    const std::string lowered = gamefiles::to_unicode_lower(gamefiles::trim_unicode_space(name));
    const std::string key = core::ascii_slug(lowered, core::SlugGaps::OneEachRun, "new_good");
    return core::first_free_name(key, "_", [&](const std::string& candidate) {
        return std::find(taken_keys.begin(), taken_keys.end(), candidate) != taken_keys.end();
    });
}

// Dividing by 255.0 keeps the fraction, where whole numbers would give only 0 or 1. Channel 128
// gives 0.50. The 256 channel values share at most 101 texts, so the exact channel cannot be read
// back.
std::string color_float_text(std::uint8_t channel) { return fixed_decimals(channel / 255.0, 2); }

edits::TypedEdit append_text_edit(std::string file, std::string text) {
    return edits::TypedEdit{edits::AppendText{std::move(file), std::move(text)}};
}

// Writes no file itself: the result carries the edits and the new strip. The key comes first,
// since the colour, the texts and the name edit all depend on it.
Result<TradeGoodScaffold> prepare_trade_good_files(const gamefiles::GameContext& context, std::string_view name,
                                                   const std::vector<PendingGood>& pending) {
    std::vector<std::string> taken;
    // The keys are moved out of the definitions, but the vector keeps its size, which is also the
    // first index free for an unsaved good.
    const std::uint32_t existing = [&] {
        std::vector<TradeGoodDefinition> goods = read_trade_goods(context);
        for (TradeGoodDefinition& good : goods) taken.push_back(std::move(good.key));
        return static_cast<std::uint32_t>(goods.size());
    }();
    // A pending good without a key reserves no name, yet it still takes an index and a frame
    // below.
    for (const PendingGood& good : pending)
        if (good.key) taken.push_back(*good.key);

    TradeGoodScaffold scaffold;
    scaffold.key = derive_good_key(name, taken);
    // The slug is one word; a name long enough makes it too long for one.
    if (Result<void> checked = gamefiles::check_script_word(scaffold.key, "trade good key"); !checked)
        return checked.failure();
    scaffold.rgb = gamedata::unpack_rgb(gamedata::key_color(scaffold.key));
    for (const std::uint8_t channel : {scaffold.rgb.r, scaffold.rgb.g, scaffold.rgb.b})
        scaffold.color_floats.push_back(color_float_text(channel));
    // With 30 existing goods and 2 pending ones, the pending goods stand at 30 and 31 and the new
    // one at 32. This holds only while pending is in order of creation.
    scaffold.index = existing + static_cast<std::uint32_t>(pending.size());

    std::vector<map::PlaceholderRequest> frames;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const edits::Rgb& c = pending[i].color;
        frames.push_back({existing + static_cast<std::uint32_t>(i), c.r, c.g, c.b});
    }
    frames.push_back({scaffold.index, scaffold.rgb.r, scaffold.rgb.g, scaffold.rgb.b});
    // Kept in a local variable because the call below receives a bare pointer into it, or null
    // when there is no fallback.
    const std::optional<gamefiles::GameContext> installation = map::strip_fallback(context);
    Result<std::vector<std::uint8_t>> strip =
        map::extend_resources_strip(context, installation ? &*installation : nullptr, frames);
    if (!strip) return strip.failure();

    // The leading line break keeps the block off an unfinished last line of the file. With a
    // chance factor of 0, spawn_weights_for_province gives the new good a weight of 0 until the
    // factor is changed.
    const std::vector<std::string>& f = scaffold.color_floats;
    std::string goods_text = "\n" + scaffold.key + " = {\n\tcolor = { " + f[0] + " " + f[1] + " " + f[2] +
                             " }\n\tmodifier = {\n\t}\n\tprovince = {\n\t}\n\tchance = {\n\t\tfactor = 0\n\t}\n}\n";
    std::string price_text = "\n" + scaffold.key + " = {\n\tbase_price = 1\n}\n";
    scaffold.edits.push_back(
        plain_edit(append_text_edit("common/tradegoods/zz_rktoolkit_tradegoods.txt", std::move(goods_text))));
    scaffold.edits.push_back(
        plain_edit(append_text_edit("common/prices/zz_rktoolkit_prices.txt", std::move(price_text))));
    scaffold.edits.push_back(plain_edit(
        edits::TypedEdit{edits::LocOverride{scaffold.key, std::string(gamefiles::trim_unicode_space(name))}}));
    scaffold.strip = std::move(*strip);
    return scaffold;
}

std::string trade_good_scaffold_json(const TradeGoodScaffold& scaffold) {
    Json head = Json::object();
    head["key"] = scaffold.key;
    head["index"] = scaffold.index;
    head["rgb"] = scaffold.rgb;
    head["colorFloats"] = scaffold.color_floats;
    head["edits"] = scaffold.edits;
    // The cut below removes the two characters "]}" that close the edits and the object. So the
    // dump has to be compact, and edits has to be its last key.
    std::string out = head.dump();
    // The strip's edit is written by hand, in the plain object's key order,
    // so its bytes never become one JSON value each.
    out.resize(out.size() - 2);
    // The comma is needed only after an earlier edit; in an empty list it would make the JSON
    // invalid.
    out += scaffold.edits.empty() ? "{\"bytes\":" : ",{\"bytes\":";
    core::write_json_byte_list(scaffold.strip, out);
    // Closes the strip's object, then the edits list and the whole object, which restores the two
    // characters cut off above.
    out += ",\"file\":\"gfx/interface/resources.dds\",\"kind\":\"binaryAsset\"}]}";
    return out;
}

}  // namespace rk::trade
