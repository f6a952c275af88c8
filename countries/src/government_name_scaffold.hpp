// The text of a new government-name scheme: every title of every rank filled
// with a key made from the scheme's name and an English default.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "government_names.hpp"

namespace rk::countries {

struct GovernmentNameScaffold {
    std::string key;
    // The block, no line feed after its last "}".
    std::string text;
    // Fifteen, in the order of the text's lines.
    std::vector<GovernmentNameCell> cells;
};
// {key, file, text, cells}; file is the project's government-names file.
void to_json(Json& j, const GovernmentNameScaffold& v);

// check_script_word's refusal of the key, else the block; only the loc keys
// upper-case the key.
Result<GovernmentNameScaffold> scaffold_government_name_block(std::string_view key);

}  // namespace rk::countries
