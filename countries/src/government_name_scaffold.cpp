// Writing the scheme block line by line beside its cells, so the two always
// name the same keys in the same order.
#include "government_name_scaffold.hpp"

#include <array>

#include "gamefiles/src/script_word.hpp"
#include "gamefiles/src/text_case.hpp"

namespace rk::countries {

namespace {

// By column of GOVERNMENT_NAME_COLUMNS, then rank.
constexpr std::array<std::array<std::string_view, GOVERNMENT_NAME_RANKS>, GOVERNMENT_NAME_COLUMNS.size()>
    DEFAULT_TITLES{{{"Duchy", "Kingdom", "Empire"},
                    {"Duke", "King", "Emperor"},
                    {"Duchess", "Queen", "Empress"},
                    {"Duke", "King", "Emperor"},
                    {"Duchess", "Queen", "Empress"}}};

}  // namespace

void to_json(Json& j, const GovernmentNameScaffold& v) {
    j = Json::object();
    j["key"] = v.key;
    // Taken from the constant, since the scaffold has no field for its file.
    j["file"] = GOVERNMENT_NAMES_PROJECT_FILE;
    j["text"] = v.text;
    j["cells"] = v.cells;
}

Result<GovernmentNameScaffold> scaffold_government_name_block(std::string_view key) {
    if (Result<void> checked = gamefiles::check_script_word(key, "key"); !checked) return checked.failure();
    GovernmentNameScaffold scaffold;
    scaffold.key = std::string(key);
    const std::string key_upper = gamefiles::to_unicode_upper(key);
    std::string& text = scaffold.text;
    text += scaffold.key;
    text += " = {\n";
    // The index c picks both the column and its row of DEFAULT_TITLES, so a change in the order of
    // one has to be made in the other.
    for (std::size_t c = 0; c < GOVERNMENT_NAME_COLUMNS.size(); ++c) {
        const std::string_view column = GOVERNMENT_NAME_COLUMNS[c];
        const std::string column_upper = gamefiles::to_unicode_upper(column);
        text += '\t';
        text += column;
        text += " = {\n";
        // Ranks count from 1 in the script and from 0 in the table, hence the rank - 1 below.
        for (std::uint32_t rank = 1; rank <= GOVERNMENT_NAME_RANKS; ++rank) {
            // For the key my_names, column ruler_male and rank 2 this gives MY_NAMES_RULER_MALE_2,
            // with "King" as its default text.
            std::string loc_key = key_upper + "_" + column_upper + "_" + std::to_string(rank);
            text += "\t\t" + std::to_string(rank) + " = " + loc_key + "\n";
            // The line of text has to be added first, because loc_key is moved into the cell here.
            scaffold.cells.push_back(
                {std::string(column), rank, std::move(loc_key), std::string(DEFAULT_TITLES[c][rank - 1])});
        }
        text += "\t}\n\n";
    }
    // The trigger is empty but still a block, so read_government_name_file reports has_trigger for
    // the scheme.
    text += "\ttrigger = {\n\t}\n}";
    return scaffold;
}

}  // namespace rk::countries
