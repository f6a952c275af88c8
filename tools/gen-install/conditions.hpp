// Conditions as the game's trigger blocks write them, drawn from the
// world's countries, provinces and keys: the scripted triggers and the
// events, decisions and missions all take their conditions from here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "world.hpp"

namespace gen_install {

class ConditionWriter {
public:
    // dlcs: the expansions the installation has, which has_dlc mostly names.
    ConditionWriter(const World& world, const std::vector<std::string>& dlcs, Random& random)
        : world_(world), dlcs_(dlcs), random_(random) {}

    // One condition of the evaluator's own tables, or one it does not know.
    std::string leaf();
    // One condition of province scope.
    std::string province_leaf();
    // One statement, a leaf or a group of them, indented by `in` and ending
    // in a line break.
    std::string condition(const std::string& in);
    std::uint32_t land_province();

private:
    const World& world_;
    const std::vector<std::string>& dlcs_;
    Random& random_;
};

}  // namespace gen_install
