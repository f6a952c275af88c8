// A small gen-install tree written into a temporary folder, once per test
// program, and the faults its manifest says the checks find there.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamefiles/tests/temp_tree.hpp"

namespace rk::validation::test {

struct GeneratedTree {
    gamefiles::test::TempTree folder;
    bool written = false;

    std::string game() const { return folder.path("game"); }
    std::string mod() const { return folder.path("mod"); }

    // The "{severity}\t{message}" lines of planted-faults.txt for the domain
    // in the run, sorted: with_mod false is the game alone.
    std::vector<std::string> planted(const std::string& domain, bool with_mod) const {
        std::istringstream lines(gamefiles::test::read_text(folder.root / "planted-faults.txt"));
        std::vector<std::string> found;
        for (std::string line; std::getline(lines, line);) {
            std::istringstream fields(line);
            std::string runs, in_domain, rest;
            std::getline(fields, runs, '\t');
            std::getline(fields, in_domain, '\t');
            std::getline(fields, rest);
            if (in_domain != domain) continue;
            if (runs == "both" || runs == (with_mod ? "mod" : "game")) found.push_back(rest);
        }
        std::sort(found.begin(), found.end());
        return found;
    }
};

// Written on first use by the gen-install of this build, at small scale.
inline const GeneratedTree& generated_tree() {
    static const std::unique_ptr<GeneratedTree> tree = [] {
        auto made = std::make_unique<GeneratedTree>();
        const std::string command = std::string("'") + RK_GEN_INSTALL_PATH + "' '" + made->folder.root.string() +
                                    "' --scale small > /dev/null";
        made->written = std::system(command.c_str()) == 0;
        return made;
    }();
    return *tree;
}

}  // namespace rk::validation::test
