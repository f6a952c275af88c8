// The faults the generator plants on purpose for the checks to find, listed
// in planted-faults.txt beside gen-install.txt: one line per expected issue,
// "{runs}\t{domain}\t{severity}\t{message}", runs being "both" (the game
// alone and with its mod), "game" (the game alone) or "mod" (with the mod).
// Everything else the generator writes is clean for every check.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gen_install {

struct OutputTree;

class PlantedFaults {
public:
    void add(std::string_view runs, std::string_view domain, std::string_view severity, std::string_view message);
    // Written to the folder holding game/ and mod/.
    void write(const OutputTree& game) const;

private:
    std::vector<std::string> lines_;
};

// A name as the checks show a key without localisation: each "_"-separated
// piece with its first letter upper-cased, joined by blanks. For the
// generator's own keys, which are ASCII.
std::string humanized(std::string_view key);

}  // namespace gen_install
