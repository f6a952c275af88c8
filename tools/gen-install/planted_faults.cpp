/*
 * Collects tab-separated lines in call order and writes them out in one go, so an add must come
 * before the write that should include it.
 */
#include "planted_faults.hpp"

#include "world.hpp"

namespace gen_install {

void PlantedFaults::add(std::string_view runs, std::string_view domain, std::string_view severity,
                        std::string_view message) {
    std::string line;
    line.append(runs).append("\t").append(domain).append("\t").append(severity).append("\t").append(message);
    lines_.push_back(std::move(line));
}

std::string humanized(std::string_view key) {
    std::string name(key);
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Looks back in key, not name, where the previous "_" is already a blank: "a_bc" gives "A
        // Bc".
        if (name[i] == '_') name[i] = ' ';
        else if ((i == 0 || key[i - 1] == '_') && name[i] >= 'a' && name[i] <= 'z') name[i] = static_cast<char>(name[i] - 'a' + 'A');
    }
    return name;
}

void PlantedFaults::write(const OutputTree& game) const {
    std::string text;
    for (const std::string& line : lines_) text.append(line).append("\n");
    game.write("../planted-faults.txt", text);
}

}  // namespace gen_install
