// The chances of the trade goods, the second file of common/tradegoods (the
// latent goods and a patch's copy of a good) and common/prices. Each chance
// block weighs a good up or down by the climate, winter, area, region,
// continent, terrain, culture and religion group, native size and
// development of the province the game gives it to, mostly naming places
// where provinces are still without a good, as the game's own blocks do.
#include <set>
#include <string>
#include <vector>

#include "world.hpp"

namespace gen_install {

namespace {

constexpr const char* kLatentFile = "common/tradegoods/01_latent_goods.txt";

// Found only when a province develops, so no province starts with them.
const std::vector<std::string> kLatentGoods = {"saltpeter", "amber", "marble", "whale_oil", "silver",
                                               "pearls",    "rubber", "opium", "quinine"};

// The good a patch defines again in the second file: the first definition
// stays.
constexpr const char* kRedefinedGood = "wine";

// Conditions the game's chance blocks test; they name the world's places and
// groups, those with provinces still without a good three times in four.
class ChanceWriter {
public:
    ChanceWriter(const World& world, Random& random) : world_(world), random_(random) {
        std::set<std::uint32_t> open;
        for (const Province& p : world.provinces)
            if (!p.sea && p.trade_goods == "unknown") open.insert(p.id), open_.push_back(p.id);
        const LandGeography geography = land_geography(world);
        auto split = [&open](const std::vector<GeoUnit>& units, std::vector<std::string>& all,
                             std::vector<std::string>& with_open) {
            for (const GeoUnit& unit : units) {
                all.push_back(unit.key);
                for (std::uint32_t id : unit.provinces)
                    if (open.count(id)) {
                        with_open.push_back(unit.key);
                        break;
                    }
            }
        };
        split(geography.areas, areas_, open_areas_);
        split(geography.regions, regions_, open_regions_);
    }

    std::string block(const std::string& key) {
        // Most goods weigh a few things; a handful, like the game's grain
        // and fish, weigh a dozen or more.
        const int modifiers = random_.chance(0.15) ? random_.between(12, 20) : 1 + static_cast<int>(random_.skewed_below(8));
        std::string t = "\tchance = {\n\t\tfactor = " + base_factor() + "\n";
        if (random_.chance(0.3)) t += "\t\t# " + key + ": " + make_words(random_, 2 + static_cast<int>(random_.below(4))) + "\n";
        for (int m = 0; m < modifiers; ++m) t += modifier();
        return t + "\t}\n";
    }

private:
    std::string base_factor() {
        static const std::vector<std::string> factors = {"1", "1", "0.5", "2", "3", "0.25", "5", "10", "1.5", "0.1"};
        return random_.pick(factors);
    }

    std::string modifier() {
        static const std::vector<std::string> factors = {"0",   "0.1", "0.25", "0.5", "0.75", "1.5",
                                                         "2",   "2",   "3",    "5",   "10",   "0.5"};
        std::string t = "\t\tmodifier = {\n";
        // Now and then a modifier without a factor, which leaves the weight as it is.
        if (!random_.chance(0.03)) t += "\t\t\tfactor = " + random_.pick(factors) + "\n";
        const int conditions = 1 + static_cast<int>(random_.skewed_below(3));
        for (int c = 0; c < conditions; ++c) t += condition("\t\t\t");
        return t + "\t\t}\n";
    }

    std::string condition(const std::string& in) {
        const std::string deeper = in + "\t";
        switch (random_.below(12)) {
        case 0: return in + "OR = {\n" + deeper + leaf() + "\n" + deeper + leaf() + "\n" + in + "}\n";
        case 1: return in + "NOT = {\n" + deeper + leaf() + "\n" + in + "}\n";
        default: return in + leaf() + "\n";
        }
    }

    const std::string& place(const std::vector<std::string>& all, const std::vector<std::string>& with_open) {
        return random_.chance(0.75) && !with_open.empty() ? random_.pick(with_open) : random_.pick(all);
    }

    std::string leaf() {
        static const std::vector<std::string> climates = {"tropical", "arid", "arctic"};
        static const std::vector<std::string> winters = {"mild_winter", "normal_winter", "severe_winter"};
        static const std::vector<std::string> unjudged = {"has_port = yes", "is_coastal = yes",
                                                          "owner = { is_colonial_nation = yes }",
                                                          "has_latent_trade_goods = yes"};
        switch (random_.below(24)) {
        case 0: case 1: case 2: return "has_climate = " + random_.pick(climates);
        case 3: case 4: return "has_winter = " + random_.pick(winters);
        case 5: case 6: case 7: return "area = " + place(areas_, open_areas_);
        case 8: case 9: case 10: return "region = " + place(regions_, open_regions_);
        case 11: case 12: return "continent = " + random_.pick(continent_keys());
        case 13: case 14: case 15: return "has_terrain = " + random_.pick(terrain_palette_categories());
        case 16: return "culture_group = " + random_.pick(world_.culture_groups).key;
        case 17: return "religion_group = " + random_.pick(world_.religion_groups).key;
        case 18: return "native_size = " + std::to_string(random_.between(2, 40));
        case 19: return "development_discounting_tribal = " + std::to_string(random_.between(4, 20));
        case 20: return "province_id = " + std::to_string(open_.empty() ? 1 : random_.pick(open_));
        case 21: return random_.chance(0.5) ? "is_random_new_world = no" : "normal_or_historical_nations = yes";
        default: return random_.pick(unjudged);
        }
    }

    const World& world_;
    Random& random_;
    std::vector<std::uint32_t> open_;
    std::vector<std::string> areas_, open_areas_, regions_, open_regions_;
};

constexpr std::uint64_t kChanceSeed = 0x43484E43ull;

}  // namespace

std::string trade_good_color_line(Random& random) {
    std::string color = "\tcolor = {";
    for (int channel = 0; channel < 3; ++channel) color += " 0." + std::to_string(random.below(100));
    return color + " }\n";
}

std::vector<std::string> trade_good_chance_blocks(const World& world, const std::vector<std::string>& keys) {
    Random random{world.seed ^ kChanceSeed};
    ChanceWriter writer(world, random);
    std::vector<std::string> blocks;
    // The placeholder good of provinces not yet given one has no chance.
    for (const std::string& key : keys) blocks.push_back(key == "unknown" ? "" : writer.block(key));
    return blocks;
}

std::size_t trade_good_count(const World& world) { return world.trade_goods.size() + kLatentGoods.size(); }

void write_trade_goods(const World& world, const OutputTree& game) {
    Random random{(world.seed ^ kChanceSeed) + 1};
    ChanceWriter writer(world, random);
    std::string t = "# Latent goods \xE2\x80\x94 found when a province grows (\xC3\xA0 d\xC3\xA9" "couvrir)\n\n";
    for (const std::string& key : kLatentGoods) {
        t += key + " = {\n" + trade_good_color_line(random) + "\tis_latent = yes\n";
        if (random.chance(0.5)) t += "\tis_valuable = yes\n";
        t += "\tmodifier = {\n\t\t" + random.pick(registry_modifier_keys()) + " = 0." +
             std::to_string(1 + random.below(9)) + "\n\t}\n";
        t += "\tprovince = {\n\t\tlocal_development_cost = -0.0" + std::to_string(1 + random.below(9)) + "\n\t}\n";
        t += writer.block(key) + "}\n\n";
    }
    t += std::string("# Patch 1.2 copy: the game keeps the first definition\n") + kRedefinedGood + " = {\n" +
         trade_good_color_line(random) + "\tchance = {\n\t\tfactor = 100\n\t}\n}\n";
    game.write(kLatentFile, with_crlf(t));

    // Prices of nearly every good; a few are left without one, and the
    // placeholder good has none.
    std::vector<std::string> priced = world.trade_goods;
    priced.insert(priced.end(), kLatentGoods.begin(), kLatentGoods.end());
    t = "# Base prices \xE2\x80\x94 Grundpreise\n\n";
    for (std::size_t k = 0; k < priced.size(); ++k) {
        if (priced[k] == "unknown" || k % 11 == 7) continue;
        const std::uint32_t whole = 1 + random.below(6);
        static const std::vector<std::string> cents = {"", "", ".5", ".25", ".75", ".1"};
        t += priced[k] + " = {\n\tbase_price = " + std::to_string(whole) + random.pick(cents) + "\n";
        if (priced[k] == "gold" || priced[k] == "silver") t += "\tgoldtype = yes\n";
        t += "}\n";
    }
    game.write("common/prices/00_prices.txt", t);
}

}  // namespace gen_install
