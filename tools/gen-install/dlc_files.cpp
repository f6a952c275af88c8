// dlc: one folder per expansion holding its descriptor, as the installation
// ships them. Beside them the leftovers an installation collects: a
// descriptor lying loose in dlc/, one with its extension in capitals and one
// whose name is a block, none of which names an installed expansion.
#include <string>
#include <vector>

#include "core/src/ascii_slug.hpp"
#include "world.hpp"

namespace gen_install {

namespace {

const std::vector<std::string> kExpansionKinds = {"Rise of ", "Crown of ", "The Road to ", "Merchants of ",
                                                  "Wrath of ", "Lords of "};

// The folder of descriptor number k: "dlc012_rise_of_kalomir".
std::string expansion_folder(int k, const std::string& name) {
    std::string number = std::to_string(k);
    while (number.size() < 3) number.insert(0, "0");
    return "dlc" + number + "_" + rk::core::ascii_slug(name, rk::core::SlugGaps::OneEachRun, "expansion");
}

std::string descriptor_text(const std::string& name, const std::string& folder, Random& random) {
    static const char* const kCategories[] = {"content", "cosmetic", "unit_pack", "music"};
    std::string checksum;
    for (int i = 0; i < 8; ++i) checksum += "0123456789abcdef"[random.below(16)];
    return "name = \"" + name + "\"\narchive = \"dlc/" + folder + "/" + folder.substr(0, 6) +
           ".zip\"\nchecksum = \"" + checksum + "\"\nsteam_id = \"" + std::to_string(200000 + random.below(800000)) +
           "\"\naffects_checksum = " + (random.chance(0.6) ? "yes" : "no") + "\ncategory = \"" +
           kCategories[random.below(4)] + "\"\n";
}

}  // namespace

std::vector<std::string> dlc_names(const World& world) {
    Random random{world.seed ^ 0x444C434Eull};
    std::vector<std::string> names;
    for (int k = 0; k < world.scale.dlc_descriptors; ++k) {
        std::string name = random.pick(kExpansionKinds) + make_name(random);
        // Names from make_name may carry a letter outside ASCII; descriptors
        // keep to ASCII, as the installation's do.
        for (std::size_t at = 0; at < name.size(); ++at)
            if (static_cast<unsigned char>(name[at]) >= 0x80) name.replace(at, 2, "o");
        names.push_back(std::move(name));
    }
    return names;
}

void write_dlc_descriptors(const World& world, const OutputTree& game) {
    Random random{world.seed ^ 0x444C4344ull};
    const std::vector<std::string> names = dlc_names(world);
    for (std::size_t k = 0; k < names.size(); ++k) {
        const std::string folder = expansion_folder(static_cast<int>(k) + 1, names[k]);
        std::string text = descriptor_text(names[k], folder, random);
        if (k % 6 == 4) text = "# " + make_words(random, 4) + "\n" + text;
        game.write("dlc/" + folder + "/" + folder.substr(0, 6) + ".dlc", k % 5 == 2 ? with_crlf(text) : text);
        // Some expansions come with their archive's readme.
        if (k % 4 == 1) game.write("dlc/" + folder + "/readme.txt", "name = \"Not a descriptor\"\n");
    }
    game.write("dlc/dlc900.dlc", descriptor_text("Loose Descriptor", "dlc900_loose_descriptor", random));
    game.write("dlc/dlc901_capital_extension/dlc901.DLC",
               descriptor_text("Capital Extension", "dlc901_capital_extension", random));
    game.write("dlc/dlc902_named_by_block/dlc902.dlc",
               "name = {\n\ttext = \"Named by a Block\"\n}\narchive = \"dlc/dlc902_named_by_block/dlc902.zip\"\n");
}

}  // namespace gen_install
