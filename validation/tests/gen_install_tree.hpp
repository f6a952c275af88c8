// A small tree of tools/gen-install, made once per test process in a
// temporary folder, and the faults its planted-faults.txt lists.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamefiles/tests/temp_tree.hpp"

namespace rk::validation::test {

// The generator sits in the build folder, one level above the test programs.
inline std::filesystem::path gen_install_program() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "gen-install";
}

struct GenInstallTree {
    gamefiles::test::TempTree temp;
    bool made = false;

    std::string game() const { return temp.path("game"); }
    std::string mod() const { return temp.path("mod"); }

    // "{severity}\t{message}" of each fault of the domain planted for the game
    // alone or with the mod, in the file's order.
    std::vector<std::string> planted(const std::string& domain, bool with_mod) const {
        std::vector<std::string> out;
        std::istringstream lines(temp.read("planted-faults.txt"));
        for (std::string line; std::getline(lines, line);) {
            const std::size_t a = line.find('\t'), b = line.find('\t', a + 1);
            if (a == std::string::npos || b == std::string::npos) continue;
            const std::string runs = line.substr(0, a);
            if (line.substr(a + 1, b - a - 1) != domain) continue;
            if (runs == "both" || runs == (with_mod ? "mod" : "game")) out.push_back(line.substr(b + 1));
        }
        return out;
    }
};

// The one tree of the process; the test fails when the generator fails.
inline const GenInstallTree& small_gen_install_tree() {
    static const std::unique_ptr<GenInstallTree> tree = [] {
        auto made = std::make_unique<GenInstallTree>();
        const std::string command = "'" + gen_install_program().string() + "' '" + made->temp.root.string() +
                                    "' --scale small >/dev/null";
        made->made = std::system(command.c_str()) == 0;
        return made;
    }();
    EXPECT_TRUE(tree->made) << "gen-install did not run: " << gen_install_program();
    return *tree;
}

}  // namespace rk::validation::test
