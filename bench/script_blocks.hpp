// Generated script blocks for the memory and size benches: events, mission
// series and decisions shaped like a mod's, repeated to a chosen size.
#pragma once

#include <cstddef>
#include <string>

namespace rk::bench {

// Turns a block number into script text and strings such blocks together up to a wanted size. The
// number goes into ids and keys, which keeps the blocks of one text distinct. Event ids start with
// "mem." and decisions are bare entries, so the caller passes sized_text the matching namespace
// line or the enclosing country_decisions block.
inline std::string event_block(std::size_t n) {
    const std::string id = "mem." + std::to_string(n);
    return "country_event = {\n\tid = " + id + "\n\ttitle = " + id + ".t\n\tdesc = " + id +
           ".d\n\tpicture = ECONOMY_eventPicture\n\tis_triggered_only = yes\n"
           "\ttrigger = { tag = SWE NOT = { has_country_flag = flag_" + std::to_string(n) + " } }\n"
           "\tmean_time_to_happen = { months = 12 modifier = { factor = 0.5 tag = SWE } }\n"
           "\toption = { name = " + id + ".a add_prestige = 5 }\n\toption = { name = " + id +
           ".b add_stability = 1 }\n}\n";
}

inline std::string series_block(std::size_t n) {
    const std::string key = "mem_series_" + std::to_string(n);
    // Slots cycle through 1 to 5: block 7 gets 7 % 5 + 1 = 3.
    std::string text = key + " = {\n\tslot = " + std::to_string(n % 5 + 1) +
                       "\n\tgeneric = no\n\tai = yes\n\tpotential = { tag = SWE }\n";
    for (int m = 0; m < 8; ++m) {
        const std::string mission = key + "_m" + std::to_string(m);
        // Missions form a chain: _m3 requires _m2 and sits at position 4, while _m0 requires
        // nothing.
        text += "\t" + mission + " = {\n\t\ticon = mission_build_up_to_force_limit\n\t\tposition = " +
                std::to_string(m + 1) + "\n\t\trequired_missions = { " + (m ? key + "_m" + std::to_string(m - 1) : "") +
                " }\n\t\ttrigger = { num_of_cities = 5 }\n\t\teffect = { add_prestige = 10 }\n\t}\n";
    }
    return text + "}\n";
}

inline std::string decision_block(std::size_t n) {
    return "\tmem_decision_" + std::to_string(n) +
           " = {\n\t\tmajor = yes\n\t\tpotential = { tag = SWE }\n\t\tallow = { stability = 1 }\n"
           "\t\teffect = { add_prestige = 5 }\n\t\tai_will_do = { factor = 1 }\n\t}\n";
}

// Blocks from `block` until the text holds `bytes`.
template <class Block>
std::string sized_text(const char* before, Block&& block, const char* after, std::size_t bytes) {
    std::string text = before;
    // The size is tested before each block, so the text can overshoot by part of a block, and
    // `after` comes on top. A block function returning empty text would loop forever.
    for (std::size_t n = 0; text.size() < bytes; ++n) text += block(n);
    return text + after;
}

}  // namespace rk::bench
