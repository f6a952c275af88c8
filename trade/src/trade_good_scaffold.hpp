// A new trade good as pending edits: its definition and price appended to the
// toolkit's files, its name localised, and the icon strip grown with a
// placeholder for it and for every good created before it and not yet saved.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "edits/src/typed_edit.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/script_queries.hpp"

namespace rk::trade {

// A good created earlier and not yet saved, in the order of creation; its key
// when the view knows it, so that a second good of the same name gets another.
struct PendingGood {
    edits::Rgb color;
    std::optional<std::string> key;
    static Result<PendingGood> decode_arg(const Json& value);
};

struct TradeGoodScaffold {
    std::string key;
    std::uint32_t index = 0;
    gamefiles::Rgb rgb;
    std::vector<std::string> color_floats;
    // Plain objects: goods text, price text, name.
    std::vector<Json> edits;
    // The icon strip's new DDS file, the fourth edit.
    std::vector<std::uint8_t> strip;
};

// The answer's text: key, index, rgb, colorFloats and the four edits, the
// strip's edit last as a plain "binaryAsset" object.
std::string trade_good_scaffold_json(const TradeGoodScaffold& scaffold);

// The trimmed name lower-cased (full Unicode mapping), every run of other
// characters than ASCII letters and digits one "_", none at either end;
// "new_good" when nothing is left; then "_2", "_3", ... while taken.
std::string derive_good_key(std::string_view name, const std::vector<std::string>& taken_keys);

// A colour channel in the 0..1 form of the goods files: two decimals.
std::string color_float_text(std::uint8_t channel);

edits::TypedEdit append_text_edit(std::string file, std::string text);

// Errors: check_script_word's refusal of the derived key (a name too long
// for one), those of the icon strip.
Result<TradeGoodScaffold> prepare_trade_good_files(const gamefiles::GameContext& context, std::string_view name,
                                                   const std::vector<PendingGood>& pending);

}  // namespace rk::trade
