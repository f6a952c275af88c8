// The small generated installation with its mod, written once per test
// program into a temporary folder, and the findings its generator planted.
#pragma once

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamefiles/tests/temp_tree.hpp"

namespace rk::validation::test {

struct PlantedFault {
    std::string runs;  // "both", "game" or "mod"
    std::string domain;
    std::string severity;
    std::string message;
};

struct GeneratedInstall {
    gamefiles::test::TempTree tree;
    std::vector<PlantedFault> faults;
    bool ok = false;

    std::string game() const { return tree.path("game"); }
    std::string mod() const { return tree.path("mod"); }

    // "{severity}\t{message}" of the faults of the domain that the run shows,
    // sorted.
    std::vector<std::string> expected(std::string_view domain, bool with_mod) const {
        std::vector<std::string> lines;
        for (const PlantedFault& f : faults) {
            if (f.domain != domain || f.runs == (with_mod ? "game" : "mod")) continue;
            lines.push_back(f.severity + "\t" + f.message);
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    }
};

// Built by the build next to this test program (RK_GEN_INSTALL).
inline const GeneratedInstall& generated_install() {
    static const std::unique_ptr<GeneratedInstall> install = [] {
        auto made = std::make_unique<GeneratedInstall>();
        const std::string command =
            std::string("'") + RK_GEN_INSTALL + "' '" + made->tree.path("") + "' --scale small > /dev/null";
        if (std::system(command.c_str()) != 0) return made;
        std::istringstream lines(made->tree.read("planted-faults.txt"));
        for (std::string line; std::getline(lines, line);) {
            PlantedFault fault;
            std::istringstream fields(line);
            std::getline(fields, fault.runs, '\t');
            std::getline(fields, fault.domain, '\t');
            std::getline(fields, fault.severity, '\t');
            std::getline(fields, fault.message);
            made->faults.push_back(std::move(fault));
        }
        made->ok = true;
        return made;
    }();
    return *install;
}

}  // namespace rk::validation::test
