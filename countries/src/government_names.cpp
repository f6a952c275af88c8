// Reading the government-name schemes: titles from the parsed tree, the
// block's own text from the file's bytes.
#include "government_names.hpp"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "content/src/layered_scripts.hpp"
#include "core/src/text_decode.hpp"
#include "edits/src/span_parser.hpp"
#include "gamefiles/src/northgate.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/white_space.hpp"

namespace rk::countries {

namespace {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

// The loc key a rank entry names: trimmed, then stripped of every leading
// and trailing double quote; none when nothing is left.
std::optional<std::string> cell_key(std::string_view value) {
    // Blanks are trimmed once, before the quotes go, so blanks inside the quotes stay part of the
    // key. A value of nothing but quotes ends up empty and gives no key.
    std::string_view text = gamefiles::trim_unicode_space(value);
    while (!text.empty() && text.front() == '"') text.remove_prefix(1);
    while (!text.empty() && text.back() == '"') text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    return std::string(text);
}

// Walks the columns and ranks rather than the body, so cells come in the order of
// GOVERNMENT_NAME_COLUMNS however the file orders them. A missing title leaves no placeholder: a
// scheme has up to fifteen cells, and readers have to search by role and rank.
std::vector<GovernmentNameCell> scheme_cells(const ScriptEntries& body, const gamefiles::LocMap& loc) {
    std::vector<GovernmentNameCell> cells;
    for (std::string_view column : GOVERNMENT_NAME_COLUMNS) {
        const ScriptEntry* entry = gamefiles::find_entry(body, column);
        if (!entry || !entry->value.is_block) continue;
        for (std::uint32_t rank = 1; rank <= GOVERNMENT_NAME_RANKS; ++rank) {
            // The rank is looked up by its text, "1" to "3", so an entry under "4" or "01" is not
            // read as a cell.
            const std::optional<std::string> value = gamefiles::find_scalar(entry->value.block, std::to_string(rank));
            if (!value) continue;
            std::optional<std::string> key = cell_key(*value);
            if (!key) continue;
            // Resolved before the key is moved into the cell on the next line.
            std::string resolved = gamefiles::loc_or_humanized(loc, *key);
            cells.push_back({std::string(column), rank, std::move(*key), std::move(resolved)});
        }
    }
    return cells;
}

// The keys that the cells and the trigger flag do not cover, each once at its first place: "a = 1
// b = 2 a = 3" gives a, b. A column or trigger whose value is no block is still left out, as only
// the name is compared.
std::vector<std::string> scheme_raw_extra(const ScriptEntries& body) {
    std::vector<std::string> keys;
    for (const ScriptEntry& entry : body) {
        if (!entry.key || *entry.key == "trigger") continue;
        const auto& key = *entry.key;
        if (std::find(GOVERNMENT_NAME_COLUMNS.begin(), GOVERNMENT_NAME_COLUMNS.end(), key) !=
            GOVERNMENT_NAME_COLUMNS.end()) {
            continue;
        }
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
    return keys;
}

}  // namespace

void to_json(Json& j, const GovernmentNameCell& v) {
    j = Json::object();
    j["role"] = v.role;
    j["rank"] = v.rank;
    j["loc_key"] = v.loc_key;
    j["resolved"] = v.resolved;
}

void to_json(Json& j, const GovernmentNameScheme& v) {
    j = Json::object();
    j["key"] = v.key;
    j["file"] = v.file;
    j["origin"] = v.origin;
    j["has_trigger"] = v.has_trigger;
    j["cells"] = v.cells;
    j["raw_extra"] = v.raw_extra;
    j["raw"] = v.raw;
}

void to_json(Json& j, const GovernmentNameList& v) {
    j = Json::object();
    j["dir"] = GOVERNMENT_NAMES_DIR;
    j["project_file"] = GOVERNMENT_NAMES_PROJECT_FILE;
    j["schemes"] = v.schemes;
}

// Works on two forms of the same file. The tree is parsed from decoded text, while the raw block
// is cut from the bytes and decoded afterwards. Decoding can change lengths, an invalid byte
// becoming the three bytes of U+FFFD, so a span is valid only for the text it was located in.
std::vector<GovernmentNameScheme> read_government_name_file(std::string_view file, gamefiles::FileOrigin origin,
                                                            std::string_view bytes, const gamefiles::LocMap& loc) {
    const ScriptEntries entries = gamefiles::parse_script(core::decode_utf8_lossy(bytes));
    std::vector<GovernmentNameScheme> schemes;
    // Built on the first scheme: a file of hundreds of schemes would
    // otherwise be scanned from its start once per scheme.
    std::optional<edits::TopLevelIndex> index;
    for (const ScriptEntry& entry : entries) {
        if (!gamefiles::is_keyed_block(entry)) continue;
        if (!index) index.emplace(bytes);
        GovernmentNameScheme scheme;
        scheme.key = *entry.key;
        scheme.file = std::string(file);
        scheme.origin = origin;
        const ScriptEntry* trigger = gamefiles::find_entry(entry.value.block, "trigger");
        // A trigger given as a plain word does not count, and preview_government_title then takes
        // the scheme as unconditional.
        scheme.has_trigger = trigger && trigger->value.is_block;
        scheme.cells = scheme_cells(entry.value.block, loc);
        scheme.raw_extra = scheme_raw_extra(entry.value.block);
        // When the block cannot be located the scheme is still listed, with its cells and an empty
        // raw.
        if (const std::optional<edits::Span> span = edits::locate_block(bytes, {scheme.key}, &*index)) {
            scheme.raw = core::decode_utf8_lossy(edits::span_text(bytes, *span));
        }
        schemes.push_back(std::move(scheme));
    }
    return schemes;
}

GovernmentNameList read_government_name_schemes(const gamefiles::GameContext& context, const gamefiles::LocMap& loc) {
    GovernmentNameList list;
    for (const content::ScriptFolderFile& listed : content::list_script_files(context, GOVERNMENT_NAMES_DIR)) {
        Result<std::string> bytes = content::read_script_file(listed);
        // One unreadable file costs only its own schemes; the order of the others is unchanged.
        if (!bytes) continue;
        std::vector<GovernmentNameScheme> schemes = read_government_name_file(listed.file, listed.origin, *bytes, loc);
        // Appended file by file, which keeps the order that preview_government_title relies on to
        // find the first match.
        std::move(schemes.begin(), schemes.end(), std::back_inserter(list.schemes));
    }
    return list;
}

}  // namespace rk::countries
