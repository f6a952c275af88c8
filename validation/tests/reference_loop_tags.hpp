// The overlord walk as the rules describe it, one visited set per start,
// for comparing the linear walk against: plain and quadratic on purpose.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "validation/src/overlord_loops.hpp"

namespace rk::validation::test {

// Walking up from each subject in the order given until a tag comes round
// again: those tags, each once, in the order first reported.
inline std::vector<std::string> reference_loop_tags(const OverlordOf& overlord_of, const std::vector<std::string>& starts) {
    std::vector<std::string> tags;
    std::unordered_set<std::string> reported;
    for (const std::string& start : starts) {
        std::unordered_set<std::string> visited;
        std::string current = start;
        for (auto up = overlord_of.find(current); up != overlord_of.end(); up = overlord_of.find(current)) {
            if (!visited.insert(current).second) {
                if (reported.insert(current).second) tags.push_back(current);
                break;
            }
            current = up->second;
        }
    }
    return tags;
}

}  // namespace rk::validation::test
