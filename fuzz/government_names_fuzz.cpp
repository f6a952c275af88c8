// Fuzz target of the government-name scheme reader, which meets the naming
// files of strangers' mods: one hostile file read as a file of
// common/government_names. Besides the sanitizers: every keyed block of the
// top level is one scheme, in order; its cells stand in column order with
// ascending ranks 1 to 3 and keys that are neither empty nor quoted; the
// trigger mark is the first trigger entry's being a block; the other keys are
// distinct and none of the claimed ones; the record is valid JSON; and in text
// whose braces pair up and that holds no quotes, the raw text of the first
// scheme of a key (ASCII case folded) is its own block. The scaffold of the
// first scheme's key, when that key is a plain word, reads back as one scheme
// with the scaffold's own cells.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "core/src/ascii_case.hpp"
#include "core/src/text_decode.hpp"
#include "countries/src/government_name_scaffold.hpp"
#include "countries/src/government_names.hpp"
#include "fuzz/plain_script.hpp"
#include "gamefiles/src/northgate.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/script_word.hpp"

namespace {

namespace gf = rk::gamefiles;
namespace cn = rk::countries;

std::size_t column_index(const std::string& role) {
    const auto it = std::find(cn::GOVERNMENT_NAME_COLUMNS.begin(), cn::GOVERNMENT_NAME_COLUMNS.end(), role);
    if (it == cn::GOVERNMENT_NAME_COLUMNS.end()) std::abort();
    return static_cast<std::size_t>(it - cn::GOVERNMENT_NAME_COLUMNS.begin());
}

void check_scheme(const cn::GovernmentNameScheme& scheme, const gf::ScriptEntries& body) {
    std::size_t last = 0;
    for (const cn::GovernmentNameCell& cell : scheme.cells) {
        if (cell.rank < 1 || cell.rank > 3) std::abort();
        const std::size_t order = column_index(cell.role) * 3 + cell.rank;
        if (order <= last) std::abort();
        last = order;
        if (cell.loc_key.empty() || cell.loc_key.front() == '"' || cell.loc_key.back() == '"') std::abort();
    }
    const gf::ScriptEntry* trigger = gf::find_entry(body, "trigger");
    if (scheme.has_trigger != (trigger && trigger->value.is_block)) std::abort();
    const std::set<std::string> extra(scheme.raw_extra.begin(), scheme.raw_extra.end());
    if (extra.size() != scheme.raw_extra.size() || extra.count("trigger")) std::abort();
    for (std::string_view column : cn::GOVERNMENT_NAME_COLUMNS) {
        if (extra.count(std::string(column))) std::abort();
    }
}

bool plain_word(const std::string& key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), rk::core::is_ascii_word_char);
}

void check_scaffold(const std::string& key) {
    const rk::Result<cn::GovernmentNameScaffold> made = cn::scaffold_government_name_block(key);
    // A plain word is refused only for its length, as every scaffold's key.
    if (!made) {
        if (gf::check_script_word(key, "key")) std::abort();
        return;
    }
    const cn::GovernmentNameScaffold& scaffold = *made;
    if (scaffold.cells.size() != 15 || scaffold.text.back() != '}') std::abort();
    const std::vector<cn::GovernmentNameScheme> again =
        cn::read_government_name_file(cn::GOVERNMENT_NAMES_PROJECT_FILE, gf::FileOrigin::Mod, scaffold.text, {});
    if (again.size() != 1 || again[0].key != key || !again[0].has_trigger || again[0].cells.size() != 15) std::abort();
    for (std::size_t i = 0; i < 15; ++i) {
        if (again[0].cells[i].loc_key != scaffold.cells[i].loc_key) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    rk::core::decode_utf8_lossy_in_place(text);
    const bool checked = rk::fuzz::plain_and_paired(text);
    const gf::LocMap loc = {{"a", "A"}, {"b", ""}};

    const std::vector<cn::GovernmentNameScheme> schemes =
        cn::read_government_name_file("common/government_names/fuzz.txt", gf::FileOrigin::Mod, text, loc);
    const gf::ScriptEntries top = gf::parse_script(text);
    std::set<std::string> seen;
    std::size_t next = 0;
    for (const gf::ScriptEntry& entry : top) {
        if (!gf::is_keyed_block(entry)) continue;
        if (next >= schemes.size() || schemes[next].key != *entry.key) std::abort();
        const cn::GovernmentNameScheme& scheme = schemes[next++];
        check_scheme(scheme, entry.value.block);
        // The writer throws on text that is not UTF-8.
        (void)rk::Json(scheme).dump();
        if (seen.insert(rk::core::to_ascii_lower(*entry.key)).second && checked) {
            rk::fuzz::must_be_block_of(scheme.raw, entry.value.block);
        }
    }
    if (next != schemes.size()) std::abort();
    if (!schemes.empty() && plain_word(schemes[0].key)) check_scaffold(schemes[0].key);
    return 0;
}
