// A province profile in which every field is known, for judging conditions,
// and definitions made from a text.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "trade/src/spawn_condition.hpp"
#include "trade/src/trade_goods.hpp"

namespace rk::trade::test {

// Area a1 in region r1 on europe, farmlands, arid with a mild winter, latin
// and christian, native size 3, development 10, province 12.
inline SpawnProfile known_profile() {
    SpawnProfile p;
    p.terrain = "farmlands";
    p.climate = "arid";
    p.winter = "mild_winter";
    p.area = "a1";
    p.region = "r1";
    p.continent = "europe";
    p.culture_group = "latin";
    p.religion_group = "christian";
    p.native_size = 3;
    p.development = 10;
    p.province_id = 12;
    return p;
}

// Every keyed block of the text as a definition, repeats kept.
inline std::vector<TradeGoodDefinition> definitions_of(std::string_view text) {
    std::vector<TradeGoodDefinition> definitions;
    for (gamefiles::ScriptEntry& entry : gamefiles::parse_script(text))
        if (gamefiles::is_keyed_block(entry))
            definitions.push_back({*entry.key, std::move(entry.value.block), "common/tradegoods/test.txt",
                                   static_cast<std::uint32_t>(definitions.size())});
    return definitions;
}

}  // namespace rk::trade::test
