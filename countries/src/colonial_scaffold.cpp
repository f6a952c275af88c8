// Filling the colonial block templates.
#include "colonial_scaffold.hpp"

#include <string>

#include "gamefiles/src/script_word.hpp"

namespace rk::countries {

Result<std::string> scaffold_colonial_block_text(std::string_view kind, std::string_view key,
                                                 const std::vector<std::uint32_t>& provinces,
                                                 std::string_view name_key) {
    // Both words are checked before any text is built, since they are pasted in as they stand. If
    // both are bad, the refusal of the key is returned.
    if (Result<void> checked = gamefiles::check_script_word(key, "key"); !checked) return checked.failure();
    if (Result<void> checked = gamefiles::check_script_word(name_key, "name key"); !checked) return checked.failure();
    std::string ids;
    for (std::uint32_t id : provinces) {
        // The blank goes in only between ids, so 1 and 2 give "1 2"; without provinces the block
        // stays, with an empty line in it.
        if (!ids.empty()) ids += ' ';
        ids += std::to_string(id);
    }
    std::string text(key);
    text += " = {\n\tcolor = { 150 150 150 }\n\n";
    // The zeros and empty tables cover the keys that read_entry decodes only for colonial regions.
    if (kind != "trade_companies") {
        text +=
            "\ttax_income = 0\n\tnative_size = 0\n\tnative_ferocity = 0\n\tnative_hostileness = 0\n\n"
            "\ttrade_goods = {\n\t}\n\n\tculture = {\n\t}\n\n\treligion = {\n\t}\n\n";
    }
    text += "\tprovinces = {\n\t\t" + ids + "\n\t}\n\n\tnames = {\n\t\tname = \"";
    text += name_key;
    text += "\"\n\t}\n}";
    return text;
}

}  // namespace rk::countries
