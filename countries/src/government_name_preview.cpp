// The preview walks the schemes in the reader's order and stops at the first
// that applies, so triggers after it are never judged.
#include "government_name_preview.hpp"

#include <algorithm>
#include <map>
#include <memory>

#include "content/src/trigger_eval.hpp"
#include "content/src/trigger_file.hpp"
#include "core/src/json_optional.hpp"
#include "gamedata/src/country_details.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "government_names.hpp"

namespace rk::countries {

namespace {

// Null when the scheme has no such cell. The pointer leads into scheme.cells, so it holds only as
// long as that vector is unchanged.
const GovernmentNameCell* find_cell(const GovernmentNameScheme& scheme, std::string_view role, std::uint32_t rank) {
    auto it = std::find_if(scheme.cells.begin(), scheme.cells.end(), [&](const GovernmentNameCell& cell) {
        return cell.role == role && cell.rank == rank;
    });
    return it == scheme.cells.end() ? nullptr : &*it;
}

// A missing cell gives no value, while a cell with empty text gives an empty string.
std::optional<std::string> resolved_of(const GovernmentNameCell* cell) {
    if (!cell) return std::nullopt;
    return cell->resolved;
}

}  // namespace

void to_json(Json& j, const GovernmentNamePreview& v) {
    j = Json::object();
    j["tag"] = v.tag;
    j["rank"] = v.rank;
    put_optional(j, "matchedKey", v.matched_key);
    put_optional(j, "matchedFile", v.matched_file);
    put_optional(j, "countryName", v.country_name);
    put_optional(j, "rulerName", v.ruler_name);
    j["approximate"] = !v.skipped.empty();
    j["skipped"] = v.skipped;
}

// Absent, zero and negative ranks give 1, and 6 gives 3. The range is settled before the cast, so
// no negative or oversized number is narrowed.
std::uint32_t government_name_rank(std::optional<std::int64_t> government_rank) {
    if (!government_rank || *government_rank < 2) return 1;
    return *government_rank > 3 ? 3 : static_cast<std::uint32_t>(*government_rank);
}

GovernmentNamePreview preview_government_title(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                               const gamefiles::GameDate& date, std::string_view tag) {
    GovernmentNamePreview preview;
    preview.tag = std::string(tag);
    const std::shared_ptr<const content::EvalWorld> world = content::eval_world_at(context, loc, date);
    // Declared at function level because country may point to it until the walk ends. In the other
    // case country points into world, which the shared pointer keeps alive.
    content::EvalCountry tag_only;
    const content::EvalCountry* country = &tag_only;
    if (auto it = world->countries.find(preview.tag); it != world->countries.end()) {
        country = &it->second;
    } else {
        tag_only.tag = preview.tag;
    }
    // A malformed tag is no error here: it only leaves the rank at 1.
    if (Result<gamedata::CountryDetails> details = gamedata::load_country_details(context, loc, tag, date)) {
        preview.rank = government_name_rank(details->government_rank);
    }

    const GovernmentNameList list = read_government_name_schemes(context, loc);
    // Per relative path; a file that cannot be read stands as empty text, so
    // its triggers are not found and its schemes apply.
    std::map<std::string, std::string, std::less<>> texts;
    const GovernmentNameScheme* match = nullptr;
    for (const GovernmentNameScheme& scheme : list.schemes) {
        // A scheme without a trigger block applies to every country, so it ends the walk and
        // nothing after it is looked at.
        if (!scheme.has_trigger) {
            match = &scheme;
            break;
        }
        auto text = texts.find(scheme.file);
        if (text == texts.end()) {
            Result<std::string> bytes = gamefiles::read_layered_file(context, scheme.file);
            // The failed read is stored as well, so a file that cannot be read is not tried again
            // for its next scheme.
            text = texts.emplace(scheme.file, bytes ? std::move(*bytes) : std::string()).first;
        }
        const std::vector<edits::ScriptNode> nodes = content::trigger_block_nodes(text->second, {scheme.key, "trigger"});
        const content::TriggerVerdict verdict = content::evaluate_for_country(nodes, *country, *world).first;
        if (verdict == content::TriggerVerdict::Yes) {
            match = &scheme;
            break;
        }
        // "No" passes silently; only "unknown" is recorded. As a match leaves the loop, the list
        // holds only schemes that stand before it and might have applied.
        if (verdict == content::TriggerVerdict::Unknown) preview.skipped.push_back(scheme.key);
    }
    // Without a match the four optional fields stay unset, though skipped may still have keys.
    if (match) {
        preview.matched_key = match->key;
        preview.matched_file = match->file;
        // A matched scheme without a cell at this rank leaves the name unset; no other rank and no
        // later scheme is tried.
        preview.country_name = resolved_of(find_cell(*match, "rank", preview.rank));
        const GovernmentNameCell* ruler = find_cell(*match, "ruler_male", preview.rank);
        // The female title stands in only when the male cell is missing. A male cell whose text is
        // empty is still used.
        preview.ruler_name = resolved_of(ruler ? ruler : find_cell(*match, "ruler_female", preview.rank));
    }
    return preview;
}

}  // namespace rk::countries
