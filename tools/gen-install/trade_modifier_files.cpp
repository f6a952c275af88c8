// common/event_modifiers/99_trade_modifiers.txt: the event modifiers that
// province histories give their markets and ports. Most raise or lower trade
// power or trade value; two only sound as if they did, and one is written
// with capitals, as a hand-made mod may have it.
#include <string>
#include <vector>

#include "world.hpp"

namespace gen_install {

namespace {

struct TradeModifier {
    std::string key;
    std::string body;
};

const std::vector<TradeModifier>& trade_modifiers() {
    static const std::vector<TradeModifier> modifiers = {
        {"staple_port_rights", "\tprovince_trade_power_modifier = 0.25\n\tlocal_development_cost = -0.05\n"},
        {"merchant_guild_charter", "\tprovince_trade_power_value = 5\n\tpicture = \"merchant_guild\"\n"},
        {"spice_fair", "\tlocal_tax_modifier = 0.1\n\ttrade_value_modifier = 0.15\n"},
        {"silted_harbour", "\tprovince_trade_power_modifier = -0.3\n\tlocal_ship_repair = -0.25\n"},
        {"caravan_crossroads", "\tlocal_unrest = 1\n\tProvince_Trade_Power_Value = 3\n"},
        {"toll_bridge", "\tlocal_tax_modifier = 0.2\n\ttrade_goods_size_modifier = 0.1\n"},
        {"market_charter", "\ttrade_efficiency = 0.05\n\tpicture = \"trade_power_icon\"\n"},
    };
    return modifiers;
}

}  // namespace

const std::vector<std::string>& trade_history_modifier_keys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> out;
        for (const TradeModifier& m : trade_modifiers()) out.push_back(m.key);
        return out;
    }();
    return keys;
}

void write_trade_modifiers(const OutputTree& game) {
    std::string t = "# Markets, ports and tolls\n\n";
    for (const TradeModifier& m : trade_modifiers()) t += m.key + " = {\n" + m.body + "}\n\n";
    game.write("common/event_modifiers/99_trade_modifiers.txt", t);
}

}  // namespace gen_install
