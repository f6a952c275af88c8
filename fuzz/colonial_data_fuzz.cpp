// Fuzz target of the colonial reader, which meets the colonial region and
// trade company files of strangers' mods: one hostile file's text read as a
// file of each kind. Besides the sanitizers: one entry per keyed top-level
// block, in order; the colour is the block's own exactly when has_color says
// so; one rule per names block, counted from 0; a trade company decodes no
// values or tables; every entry is written as valid JSON; and in text whose
// braces pair up and that holds no quotes, the rules of the first block of
// each key (ASCII case folded) have their own blocks as raw text.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "core/src/ascii_case.hpp"
#include "core/src/text_decode.hpp"
#include "countries/src/colonial_data.hpp"
#include "fuzz/plain_script.hpp"
#include "gamefiles/src/northgate.hpp"

namespace {

namespace gf = rk::gamefiles;
namespace cx = rk::countries;

// The names blocks of a set, or false when a block statement's key is
// "names" in another letter case: the raw text's path counts those too.
bool names_blocks(const gf::ScriptEntries& block, std::vector<const gf::ScriptEntries*>& rules) {
    for (const gf::ScriptEntry& e : block) {
        if (!e.key || !e.value.is_block || rk::core::to_ascii_lower(*e.key) != "names") continue;
        if (*e.key != "names") return false;
        rules.push_back(&e.value.block);
    }
    return true;
}

void check_kind(const cx::ColonialKind& kind, const std::string& text, bool checked) {
    const gf::LocMap loc = {{"a", "A"}, {"b", ""}};
    std::vector<cx::ColonialEntry> entries;
    cx::read_colonial_file(kind, text, "common/colonial_regions/fuzz.txt", loc, entries);
    std::set<std::string> seen;
    std::size_t next = 0;
    for (const gf::ScriptEntry& top : gf::parse_script(text)) {
        if (!gf::is_keyed_block(top)) continue;
        if (next >= entries.size() || entries[next].key != *top.key) std::abort();
        const cx::ColonialEntry& entry = entries[next++];
        const gf::ScriptEntry* color = gf::find_entry(top.value.block, "color");
        const std::optional<gf::Rgb> own =
            color && color->value.is_block ? gf::parse_color_triple(color->value.block) : std::nullopt;
        if (entry.has_color != own.has_value() || (own && !(entry.color == *own))) std::abort();
        for (std::size_t i = 0; i < entry.names.size(); ++i)
            if (entry.names[i].index != i || (entry.names[i].name_key.empty() && !entry.names[i].name.empty())) std::abort();
        if (entry.name.empty() && !loc.contains(entry.key) && !entry.key.empty()) {
            bool named_rule = false;
            for (const cx::ColonialNameRule& rule : entry.names) named_rule = named_rule || !rule.name.empty();
            if (named_rule) std::abort();
        }
        if (!kind.has_weight_tables && (entry.tax_income || entry.native_size || entry.native_ferocity ||
                                        entry.native_hostileness || !entry.trade_goods.empty() ||
                                        !entry.culture.empty() || !entry.religion.empty())) {
            std::abort();
        }
        // The writer throws on text that is not UTF-8.
        (void)rk::Json(entry).dump();
        std::vector<const gf::ScriptEntries*> rules;
        const bool countable = names_blocks(top.value.block, rules);
        if (!countable) continue;
        if (rules.size() != entry.names.size()) std::abort();
        if (seen.insert(rk::core::to_ascii_lower(*top.key)).second && checked) {
            for (std::size_t i = 0; i < rules.size(); ++i) {
                const gf::ScriptEntries again = gf::parse_script(entry.names[i].raw);
                if (again.size() != 1 || again[0].key || !again[0].value.is_block || !(again[0].value.block == *rules[i]))
                    std::abort();
            }
        }
    }
    if (next != entries.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = rk::core::decode_utf8_lossy(std::string(reinterpret_cast<const char*>(data), size));
    const bool checked = rk::fuzz::plain_and_paired(text);
    for (const char* kind : {"colonial_regions", "trade_companies"}) check_kind(*cx::find_colonial_kind(kind), text, checked);
    return 0;
}
