// Collecting the empire's electors and the candidates for the title.
#include "empires_electors.hpp"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "core/src/text_decode.hpp"
#include "empires_dated_flag.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/shared_loaders.hpp"
#include "gamefiles/src/text_case.hpp"

namespace rk::countries {

void to_json(Json& j, const ElectorCountry& v) {
    j = Json::object();
    j["tag"] = v.tag;
    j["name"] = v.name;
}

void to_json(Json& j, const ElectorCandidate& v) {
    j = Json::object();
    j["tag"] = v.tag;
    j["name"] = v.name;
    j["historyFile"] = v.history_file;
}

void to_json(Json& j, const HreElectors& v) {
    j = Json::object();
    j["electors"] = v.electors;
    j["candidates"] = v.candidates;
}

std::optional<std::string> elector_file_tag(std::string_view name) {
    if (name.size() < 3 || !gamefiles::to_unicode_lower(name).ends_with(".txt")) return std::nullopt;
    // Listed names are whole UTF-8, so the first three bytes are whole
    // characters exactly when they are valid on their own; a cut character
    // would be raised to U+FFFD and name no country.
    const std::string_view head = name.substr(0, 3);
    if (!core::is_valid_utf8(head)) return std::nullopt;
    return gamefiles::to_unicode_upper(head);
}

HreElectors load_hre_electors(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                              const gamefiles::GameDate& date) {
    HreElectors answer;
    std::unordered_set<std::string> seen;
    for (const gamefiles::LayeredDirEntry& listed : gamefiles::list_layered_dir(context, "history/countries")) {
        std::optional<std::string> tag = elector_file_tag(listed.name);
        if (!tag) continue;
        const std::string name = gamefiles::loc_or_humanized(loc, *tag);
        const std::optional<gamefiles::ScriptEntries> entries = gamefiles::read_and_parse_file(listed.path);
        if (entries && dated_flag_at(*entries, "elector", date)) answer.electors.push_back({*tag, name});
        // The first file of a tag in listing order is its history file.
        if (seen.insert(*tag).second) {
            answer.candidates.push_back({*tag, name, "history/countries/" + listed.name});
        }
    }
    std::ranges::stable_sort(answer.electors, {}, &ElectorCountry::tag);
    answer.electors.erase(
        std::ranges::unique(answer.electors, {}, &ElectorCountry::tag).begin(), answer.electors.end());
    std::ranges::stable_sort(answer.candidates, {}, &ElectorCandidate::name);
    return answer;
}

}  // namespace rk::countries
