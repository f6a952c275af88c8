// Rebalancing the goods' spawn factors.
#include "chance_rebalance.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/src/arg_decode.hpp"
#include "decimal_text.hpp"
#include "edits/src/typed_edit.hpp"
#include "plain_edit.hpp"
#include "trade_goods.hpp"

namespace rk::trade {

// Turns requested shares into edits and leaves the files themselves unwritten. The decoder stops
// at the first value that is no number, so a request is taken whole or not at all. The rebalance
// then walks the goods as read, looks each key up in the shares, and compares the formatted share
// with the text now in the good's chance block. Requested keys that match no good are passed over.
Result<ChancePercentages> ChancePercentages::decode_arg(const Json& value) {
    if (!value.is_object()) return core::invalid_type(value, "a map");
    ChancePercentages out;
    for (const auto& item : value.items()) {
        Result<double> share = core::decode_arg<double>(item.value());
        if (!share) return share.failure();
        out.shares[item.key()] = *share;
    }
    return out;
}

std::string factor_text(double p) {
    if (std::isnan(p)) p = 0;
    const double r = std::round(p);
    // Infinity minus infinity is not a number and would fail the tolerance test, so infinities are
    // named here to reach the clamp below.
    if (std::isinf(p) || std::fabs(p - r) < 1e-9) {
        // 2^63 is the first double past the signed range.
        constexpr double kLimit = 9223372036854775808.0;
        // Casting a double outside the 64-bit range is undefined, hence the clamps come first.
        // This bound is inclusive and the lower one is not, because -2^63 itself fits.
        if (r >= kLimit) return std::to_string(std::numeric_limits<std::int64_t>::max());
        if (r < -kLimit) return std::to_string(std::numeric_limits<std::int64_t>::min());
        return std::to_string(static_cast<std::int64_t>(r));
    }
    // There is always a point here, which ends the stripping of zeros before it reaches the whole
    // part: 12.5 goes "12.500" to "12.5", and 99.9999 goes "100.000" to "100".
    std::string text = fixed_decimals(p, 3);
    while (text.ends_with('0')) text.pop_back();
    while (text.ends_with('.')) text.pop_back();
    return text;
}

std::vector<Json> rebalance_trade_good_chances(const gamefiles::GameContext& context,
                                               const ChancePercentages& percentages) {
    std::vector<Json> edits;
    if (percentages.shares.empty()) return edits;
    for (const TradeGoodDefinition& good : read_trade_goods(context)) {
        const auto share = percentages.shares.find(good.key);
        if (share == percentages.shares.end()) continue;
        const gamefiles::ScriptEntry* chance = gamefiles::find_entry(good.entries, "chance");
        // Only a good that already has a chance block with a scalar factor gets an edit; nothing
        // is inserted for the others.
        if (!chance || !chance->value.is_block) continue;
        const gamefiles::ScriptEntry* factor = gamefiles::find_entry(chance->value.block, "factor");
        if (!factor || factor->value.is_block) continue;
        std::string text = factor_text(share->second);
        // The comparison is of text, not value: a file's "5.0" against a new "5" still yields an
        // edit.
        if (text == factor->value.scalar) continue;
        edits.push_back(plain_edit(edits::TypedEdit{
            edits::SetScalar{good.source_file, {good.key, "chance", "factor"}, std::move(text), false}}));
    }
    return edits;
}

}  // namespace rk::trade
