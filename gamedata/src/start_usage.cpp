// Counting the countries and provinces that hold a culture or religion at
// the start.
#include "start_usage.hpp"

#include <algorithm>

#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/shared_loaders.hpp"
#include "gamefiles/src/text_case.hpp"

namespace rk::gamedata {

// "SWE - Sweden.txt" gives "SWE". A name shorter than three characters is taken whole, and an
// empty one gives an empty tag.
std::string history_file_tag(std::string_view file_name) {
    // Three characters, not bytes: a UTF-8 lead byte and its continuation
    // bytes stay together.
    std::size_t end = 0;
    // Each round takes one byte and then the bytes of the form 10xxxxxx after it, so a two-byte
    // letter counts once and the cut never splits it.
    for (int characters = 0; characters < 3 && end < file_name.size(); ++characters) {
        ++end;
        while (end < file_name.size() && (static_cast<unsigned char>(file_name[end]) & 0xC0) == 0x80) ++end;
    }
    return gamefiles::to_unicode_upper(file_name.substr(0, end));
}

// A file that cannot be read or parsed is skipped without a call. The tag and the entries live
// only during the visit, so a visitor must copy what it keeps.
void visit_country_histories(
    const gamefiles::GameContext& context,
    const std::function<void(const std::string& tag, const gamefiles::ScriptEntries& entries)>& visit) {
    for (const gamefiles::LayeredDirEntry& file : gamefiles::list_layered_dir(context, "history/countries")) {
        // The name is lowered for the test only, so a file ending in ".TXT" is visited too.
        if (!gamefiles::to_unicode_lower(file.name).ends_with(".txt")) continue;
        const std::optional<gamefiles::ScriptEntries> entries = gamefiles::read_and_parse_file(file.path);
        if (entries) visit(history_file_tag(file.name), *entries);
    }
}

// A province without the field holds an empty optional and so never matches the key.
UsageSample<std::uint32_t> count_start_provinces(const gamefiles::GameContext& context,
                                                 std::optional<std::string> ProvinceStateAtDate::*field,
                                                 std::string_view key) {
    std::vector<std::uint32_t> ids;
    for (const auto& [id, state] : province_start_states(context))
        if (state.*field == key) ids.push_back(id);
    // The states come from an unordered map, whose order is unspecified. Sorting first means the
    // sample is fed in ascending id order on every run.
    std::sort(ids.begin(), ids.end());
    UsageSample<std::uint32_t> provinces;
    for (std::uint32_t id : ids) provinces.add(id);
    return provinces;
}

}  // namespace rk::gamedata
