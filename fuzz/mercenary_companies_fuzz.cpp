// Fuzz target of the mercenary company reader, which meets the script files
// of strangers' mods: one hostile file's text read as a file of
// common/mercenary_companies. Besides the sanitizers: every keyed block of
// the top level is one company, in order, with its 13 scalars; the home
// province is the first home_province line read as an unsigned id, else 0; a
// modifier block that is not flat keeps no rows; and in text whose braces
// pair up and that holds no quotes, the first company of each key (ASCII
// case folded) has its own block as its raw text.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "core/src/ascii_case.hpp"
#include "core/src/text_decode.hpp"
#include "fuzz/plain_script.hpp"
#include "gamedata/src/numbers.hpp"
#include "gamefiles/src/northgate.hpp"
#include "mechanics/src/mercenary_companies.hpp"

namespace {

namespace gf = rk::gamefiles;
namespace mx = rk::mechanics;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = rk::core::decode_utf8_lossy(std::string(reinterpret_cast<const char*>(data), size));
    const bool checked = rk::fuzz::plain_and_paired(text);
    const gf::LocMap loc = {{"a", "A"}};

    std::vector<mx::MercenaryCompany> companies;
    mx::read_mercenary_file(text, "common/mercenary_companies/fuzz.txt", gf::FileOrigin::Mod, loc, companies);
    const gf::ScriptEntries top = gf::parse_script(text);
    std::set<std::string> seen;
    std::size_t next = 0;
    for (const gf::ScriptEntry& entry : top) {
        if (!gf::is_keyed_block(entry)) continue;
        if (next >= companies.size() || companies[next].key != *entry.key) std::abort();
        const mx::MercenaryCompany& company = companies[next++];
        if (company.scalars.size() != mx::MERCENARY_SCALAR_SPECS.size()) std::abort();
        const gf::ScriptEntry* home = gf::find_entry(entry.value.block, "home_province");
        const std::uint32_t expected =
            home && !home->value.is_block ? rk::gamedata::parse_u32(company.scalars[0].value).value_or(0) : 0;
        if (company.home_province != expected) std::abort();
        if (!company.modifier.flat && !company.modifier.rows.empty()) std::abort();
        if (!company.sprites_present && !company.sprites.empty()) std::abort();
        // Whatever the file held, the record is written as valid JSON (the
        // writer throws on text that is not UTF-8).
        (void)rk::Json(company).dump();
        if (seen.insert(rk::core::to_ascii_lower(*entry.key)).second && checked) {
            const gf::ScriptEntries again = gf::parse_script(company.raw);
            if (again.size() != 1 || again[0].key || !again[0].value.is_block ||
                !(again[0].value.block == entry.value.block)) {
                std::abort();
            }
        }
    }
    if (next != companies.size()) std::abort();
    return 0;
}
