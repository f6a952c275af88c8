// The proposed history file name of a province without one.
#include "province_file_name.hpp"

#include "gamefiles/src/white_space.hpp"

namespace rk::gamedata {

std::string file_name_part(std::string_view name, std::uint32_t id) {
    std::string part;
    part.reserve(name.size());
    bool only_dots_and_blanks = true;
    for (std::size_t i = 0; i < name.size();) {
        const char c = name[i];
        // Tested before the blanks: a tab is a control character here.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F ||
            std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) {
            part += '_';
            only_dots_and_blanks = false;
            ++i;
        } else if (std::size_t blank = gamefiles::unicode_space_at(name, i)) {
            part.append(name.substr(i, blank));
            i += blank;
        } else {
            part += c;
            if (c != '.') only_dots_and_blanks = false;
            ++i;
        }
    }
    return only_dots_and_blanks ? "Province " + std::to_string(id) : part;
}

std::string new_province_history_file(std::uint32_t id, std::string_view name) {
    return "history/provinces/" + std::to_string(id) + " - " + file_name_part(name, id) + ".txt";
}

}  // namespace rk::gamedata
