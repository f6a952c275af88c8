// The geography block templates. None ends with a line feed: the caller
// appends the text where it wants it.
#include "geo_block_scaffold.hpp"

#include "gamefiles/src/script_word.hpp"

namespace rk::map {

namespace {

// Neither argument is checked here, so callers must have vetted the key and the member. Key a with
// member "1 2" gives "a = {", a tabbed line "1 2" and a closing brace.
std::string one_member_block(std::string_view key, std::string_view member) {
    std::string text(key);
    text += " = {\n\t";
    text += member;
    text += "\n}";
    return text;
}

}  // namespace

// An empty list is accepted and leaves a line holding just the tab between the braces.
Result<std::string> format_province_list_block(std::string_view key, const std::vector<std::uint32_t>& ids) {
    if (Result<void> checked = gamefiles::check_script_word(key, "key"); !checked) return checked.failure();
    std::string joined;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // The blank goes before each id but the first, so ids 3, 7, 7 become "3 7 7" with nothing
        // trailing.
        if (i) joined += ' ';
        joined += std::to_string(ids[i]);
    }
    return one_member_block(key, joined);
}

Result<std::string> format_region_block(std::string_view key, std::string_view first_area) {
    if (Result<void> checked = gamefiles::check_script_word(key, "key"); !checked) return checked.failure();
    // The key is checked first, so when both words are bad the refusal is about the key.
    if (Result<void> checked = gamefiles::check_script_word(first_area, "area"); !checked) return checked.failure();
    std::string text(key);
    // The area needs its own nested areas block because read_region takes areas from there, not
    // from bare words in the region.
    text += " = {\n\tareas = {\n\t\t";
    text += first_area;
    text += "\n\t}\n}";
    return text;
}

Result<std::string> format_superregion_block(std::string_view key, std::string_view first_region) {
    if (Result<void> checked = gamefiles::check_script_word(key, "key"); !checked) return checked.failure();
    if (Result<void> checked = gamefiles::check_script_word(first_region, "region"); !checked) return checked.failure();
    // Regions stand directly in the block, which is where read_geo_network looks for them.
    return one_member_block(key, first_region);
}

Result<std::string> scaffold_province_list_text(std::string_view key, const std::vector<std::uint32_t>& ids) {
    return format_province_list_block(key, ids);
}

}  // namespace rk::map
