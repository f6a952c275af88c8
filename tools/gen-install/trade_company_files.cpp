// common/trade_companies: the regions a country's trade companies are formed
// in, each a run of owned provinces with the names it may take. A company
// that lists one province twice and one without provinces are faults the
// colonial check finds. The first company carries a tax_income, which only
// colonial regions have.
#include <algorithm>
#include <string>
#include <vector>

#include "core/src/ascii_case.hpp"
#include "planted_faults.hpp"
#include "gamefiles/src/localisation.hpp"
#include "world.hpp"

namespace gen_install {

void write_trade_companies(const World& world, const OutputTree& game, PlantedFaults& faults) {
    Random random{world.seed ^ 0x54434F4Dull};
    // The far end of the owned land, as the game's companies lie in Africa
    // and Asia: runs of ten to forty provinces with gaps between them.
    std::vector<std::uint32_t> owned;
    for (const Province& p : world.provinces)
        if (!p.sea && p.owner >= 0) owned.push_back(p.id);
    std::vector<std::vector<std::uint32_t>> runs;
    for (std::size_t at = owned.size() * 6 / 10; at < owned.size();) {
        const std::size_t size = static_cast<std::size_t>(random.between(10, 40));
        runs.emplace_back(owned.begin() + static_cast<std::ptrdiff_t>(at),
                          owned.begin() + static_cast<std::ptrdiff_t>(std::min(owned.size(), at + size)));
        at += size + static_cast<std::size_t>(random.between(5, 60));
    }
    const std::vector<std::string> keys = make_keys(random, static_cast<int>(runs.size()), "");
    std::string t = "# Trade companies\n\n";
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const std::string key = "trade_company_" + keys[r];
        t += key + " = {\n";
        if (random.chance(0.7)) t += color_line(random, "\t") + "\n";
        if (r == 0) t += "\ttax_income = 2\n";
        // The last company lists its last province twice, as a careless
        // merge leaves it.
        std::vector<std::uint32_t> ids = runs[r];
        if (r + 1 == runs.size()) ids.push_back(ids.back());
        t += "\tprovinces = {\n" + id_lines(ids, "\t\t") + "\t}\n\n";
        if (random.chance(0.5)) t += "\t# " + make_words(random, 3) + "\n";
        t += names_blocks(world, random, rk::core::to_ascii_upper(key));
        t += "}\n\n";
    }
    if (!runs.empty()) {
        const std::uint32_t twice = runs.back().back();
        t += "trade_company_unsettled_coast = {\n\tprovinces = {\n\t}\n}\n\n";
        const std::string last = rk::gamefiles::humanize_key("trade_company_" + keys.back());
        faults.add("both", "trade_companies", "warning",
                   "Province " + std::to_string(twice) + " is in 2 trade companies: " + last + ", " + last);
        faults.add("both", "trade_companies", "warning", "Trade company \"Trade Company Unsettled Coast\" has no provinces");
    }
    game.write("common/trade_companies/00_trade_companies.txt", t);
}

}  // namespace gen_install
