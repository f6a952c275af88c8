// Fuzz target of the great-project reader, which meets the great-project
// files of strangers' mods: one hostile file read as a file of
// common/great_projects. Besides the sanitizers: every keyed block of the top
// level is one project, in order, with its seven scalars, six blocks and four
// tiers, written as valid JSON; a tier is present exactly when its first
// entry is a block; a modifier block that is not flat has no rows; and in
// text whose braces pair up and that holds no quotes, the raw text of the
// first project of a key (ASCII case folded) is its own block.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "core/src/ascii_case.hpp"
#include "core/src/text_decode.hpp"
#include "fuzz/plain_script.hpp"
#include "gamefiles/src/northgate.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "mechanics/src/great_projects.hpp"

namespace {

namespace gf = rk::gamefiles;
namespace mx = rk::mechanics;

void check_tiers(const mx::GreatProjectDetail& project, const gf::ScriptEntries& entries) {
    if (project.tiers.size() != 4) std::abort();
    for (std::uint32_t n = 0; n < 4; ++n) {
        const mx::ProjectTier& tier = project.tiers[n];
        const gf::ScriptEntry* entry = gf::find_entry(entries, "tier_" + std::to_string(n));
        if (tier.index != n || tier.present != (entry && entry->value.is_block)) std::abort();
        if (tier.scalars.size() != 2 || tier.modifier_blocks.size() != 3 || tier.script_blocks.size() != 1) {
            std::abort();
        }
        if (!tier.present && !tier.raw_extra.empty()) std::abort();
        for (const mx::ModifierBlock& block : tier.modifier_blocks) {
            if (!block.flat && !block.rows.empty()) std::abort();
            if (!block.present && (!block.flat || !block.rows.empty())) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    rk::core::decode_utf8_lossy_in_place(text);
    const bool checked = rk::fuzz::plain_and_paired(text);
    const gf::LocMap loc = {{"a", "A"}, {"a_desc", "About A"}};
    mx::GreatProjectSprites sprites;
    sprites.by_key = {{"a", "gfx/a.dds"}};

    std::vector<mx::GreatProjectDetail> projects;
    mx::read_great_projects_file(text, "common/great_projects/fuzz.txt", gf::FileOrigin::Mod, loc, sprites, projects);
    const gf::ScriptEntries top = gf::parse_script(text);
    std::set<std::string> seen;
    std::size_t next = 0;
    for (const gf::ScriptEntry& entry : top) {
        if (!gf::is_keyed_block(entry)) continue;
        if (next >= projects.size() || projects[next].key != *entry.key) std::abort();
        const mx::GreatProjectDetail& project = projects[next++];
        if (project.scalars.size() != 7 || project.script_blocks.size() != 6) std::abort();
        if (project.start != mx::great_project_start(entry.value.block)) std::abort();
        check_tiers(project, entry.value.block);
        // The writer throws on text that is not UTF-8.
        (void)rk::Json(project).dump();
        if (seen.insert(rk::core::to_ascii_lower(*entry.key)).second && checked) {
            rk::fuzz::must_be_block_of(project.raw, entry.value.block);
        }
    }
    if (next != projects.size()) std::abort();
    return 0;
}
