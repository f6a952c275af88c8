// common/colonial_regions: the regions a colonial nation can form in, each a
// run of the uncolonised provinces with what colonists find there (natives,
// goods, cultures, religions) and the names it may take. A region drawn
// again over the first one's first province and a region not yet given any
// are faults the colonial check finds. The first region weighs one good
// without end (inf), and the mod defines the first region's key again in a
// file of its own, over provinces no other region lists.
#include <algorithm>
#include <string>
#include <vector>

#include "core/src/ascii_case.hpp"
#include "planted_faults.hpp"
#include "gamefiles/src/localisation.hpp"
#include "world.hpp"

namespace gen_install {

namespace {

// A weighted list of keys, as a region's trade_goods, culture and religion
// blocks are written.
std::string weights_block(Random& random, const std::string& key, const std::vector<std::string>& keys, int count) {
    std::string t = "\t" + key + " = {\n";
    for (int i = 0; i < count; ++i) t += "\t\t" + random.pick(keys) + " = " + std::to_string(random.between(1, 10)) + "\n";
    return t + "\t}\n";
}

std::string region_text(const World& world, Random& random, const std::string& key,
                        const std::vector<std::uint32_t>& ids, bool endless_weight = false) {
    std::string t = key + " = {\n";
    // Most regions have their map colour; the rest take the game's default.
    if (random.chance(0.8)) t += color_line(random, "\t") + "\n";
    t += "\ttax_income = " + std::to_string(random.between(0, 3)) + "\n";
    t += "\tnative_size = " + std::to_string(random.between(2, 60)) + "\n";
    t += "\tnative_ferocity = " + std::to_string(random.between(0, 10)) + "\n";
    t += "\tnative_hostileness = " + std::to_string(random.between(0, 10)) + "\n";
    if (random.chance(0.5)) t += "\ttribal_development = " + std::to_string(random.between(3, 12)) + "\n";
    std::string goods = weights_block(random, "trade_goods", world.trade_goods, random.between(2, 6));
    if (endless_weight) goods.insert(goods.size() - 3, "\t\t" + world.trade_goods.front() + " = inf\n");
    t += "\n" + goods;
    t += "\n" + weights_block(random, "culture", world.cultures, random.between(1, 4));
    t += "\n" + weights_block(random, "religion", world.religions, random.between(1, 3)) + "\n";
    std::string loc_key = rk::core::to_ascii_upper(key);
    t += names_blocks(world, random, loc_key);
    t += "\n\tprovinces = {\n" + id_lines(ids, "\t\t") + "\t}\n";
    return t + "}\n\n";
}

}  // namespace

void write_colonial_regions(const World& world, const OutputTree& game, const OutputTree& mod, PlantedFaults& faults) {
    Random random{world.seed ^ 0x434F4C4Full};
    std::vector<std::uint32_t> open;
    for (const Province& p : world.provinces)
        if (!p.sea && p.owner < 0) open.push_back(p.id);

    // Runs of a dozen to thirty neighbouring provinces, the last one in a
    // file of its own saved on Windows, as a mod adds a region.
    std::vector<std::vector<std::uint32_t>> runs;
    for (std::size_t at = 0; at < open.size();) {
        const std::size_t size = static_cast<std::size_t>(random.between(12, 30));
        runs.emplace_back(open.begin() + static_cast<std::ptrdiff_t>(at),
                          open.begin() + static_cast<std::ptrdiff_t>(std::min(open.size(), at + size)));
        at += size;
    }
    const std::vector<std::string> keys = make_keys(random, static_cast<int>(runs.size()), "");
    std::string base = "# Colonial regions\n\n", extra = "# A region of our own\n";
    for (std::size_t r = 0; r < runs.size(); ++r) {
        std::string& t = r + 1 == runs.size() && runs.size() > 1 ? extra : base;
        if (random.chance(0.3)) t += "# " + make_words(random, 4) + "\n";
        t += region_text(world, random, "colonial_" + keys[r], runs[r], r == 0);
    }
    if (!runs.empty()) {
        const std::string first = "colonial_" + keys[0];
        const std::uint32_t shared = runs[0][0];
        base += region_text(world, random, "colonial_disputed_shore", {shared});
        base += region_text(world, random, "colonial_uncharted_interior", {});
        faults.add("both", "colonial_regions", "warning",
                   "Province " + std::to_string(shared) + " is in 2 colonial regions: " + rk::gamefiles::humanize_key(first) +
                       ", Colonial Disputed Shore");
        faults.add("both", "colonial_regions", "warning", "Colonial region \"Colonial Uncharted Interior\" has no provinces");
    }
    game.write("common/colonial_regions/00_colonial_regions.txt", base);
    if (runs.size() > 1) game.write("common/colonial_regions/zz_extra_colonial_region.txt", with_crlf(extra));

    std::vector<std::uint32_t> owned;
    for (const Province& p : world.provinces)
        if (!p.sea && p.owner >= 0 && owned.size() < 6) owned.push_back(p.id);
    if (!runs.empty() && !owned.empty())
        mod.write("common/colonial_regions/zz_mod_colonial_regions.txt",
                  "# The mod's own take on a region the game defines\n" +
                      region_text(world, random, "colonial_" + keys[0], owned));
}

}  // namespace gen_install
