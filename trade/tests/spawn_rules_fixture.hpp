// A province profile in which every field is known, for judging conditions.
#pragma once

#include "trade/src/spawn_condition.hpp"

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

}  // namespace rk::trade::test
