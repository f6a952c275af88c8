/*
 * Counts whole-word mentions of a key in the text of the events scripts, giving one row per file.
 * The folder listing drives the work: a file is read, decoded in place to UTF-8 and scanned. Only
 * files with a hit become rows, which are sorted by name at the end.
 */
#include "mechanic_event_refs.hpp"

#include <algorithm>
#include <utility>

#include "content/src/layered_scripts.hpp"
#include "core/src/ascii_case.hpp"
#include "core/src/text_decode.hpp"

namespace rk::mechanics {

void to_json(Json& j, const MechanicEventRef& v) {
    j = Json::object();
    j["file"] = v.file;
    j["origin"] = v.origin;
    j["count"] = v.count;
}

std::uint64_t count_whole_word(std::string_view text, std::string_view key) {
    if (key.empty()) return 0;
    std::uint64_t count = 0;
    // A key is valid UTF-8 and so never begins inside a character: stepping
    // one byte past a hit finds the same hits as stepping one character.
    for (std::size_t p = text.find(key); p != std::string_view::npos; p = text.find(key, p + 1)) {
        const std::size_t end = p + key.size();
        // At either end of the text there is no neighbour to test, so a key that is the whole text
        // counts once.
        if (p > 0 && core::is_ascii_word_char(text[p - 1])) continue;
        if (end < text.size() && core::is_ascii_word_char(text[end])) continue;
        ++count;
    }
    return count;
}

std::vector<MechanicEventRef> count_mechanic_event_refs(const gamefiles::GameContext& context, std::string_view key) {
    std::vector<MechanicEventRef> refs;
    // Returns before the folder is listed, sparing reads that could only count 0.
    if (key.empty()) return refs;
    for (const content::ScriptFolderFile& listed : content::list_script_files(context, "events")) {
        Result<std::string> bytes = content::read_script_file(listed);
        if (!bytes) continue;
        core::decode_utf8_lossy_in_place(*bytes);
        const std::uint64_t count = count_whole_word(*bytes, key);
        if (count > 0) refs.push_back({listed.file, listed.origin, count});
    }
    // Stable, so rows with equal names keep their listing order.
    std::stable_sort(refs.begin(), refs.end(),
                     [](const MechanicEventRef& a, const MechanicEventRef& b) { return a.file < b.file; });
    return refs;
}

}  // namespace rk::mechanics
