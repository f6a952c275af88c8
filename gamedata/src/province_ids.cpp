/*
 * Reads the key-less scalars of a block as province ids, to collect them or to look for one; both
 * functions skip the same items.
 */
#include "province_ids.hpp"

#include "numbers.hpp"

namespace rk::gamedata {

std::vector<std::uint32_t> listed_province_ids(const gamefiles::ScriptEntries& block) {
    std::vector<std::uint32_t> ids;
    for (const gamefiles::ScriptEntry& item : block) {
        if (item.key || item.value.is_block) continue;
        if (auto id = parse_u32(item.value.scalar)) ids.push_back(*id);
    }
    return ids;
}

bool lists_province(const gamefiles::ScriptEntries& block, std::uint32_t id) {
    for (const gamefiles::ScriptEntry& item : block) {
        if (item.key || item.value.is_block) continue;
        // Text that is no number gives an empty optional, which equals no id, not even 0.
        if (parse_u32(item.value.scalar) == id) return true;
    }
    return false;
}

}  // namespace rk::gamedata
