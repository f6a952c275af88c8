// Fuzz target of the mechanics object reader, which meets the script files
// of strangers' mods: one hostile file read as a file of a few families
// (plain objects with event references, idea groups, age sub-groups,
// religious schools inside their groups), as a file of each estate object
// kind and as a file of rebel types. Besides the sanitizers: in text whose
// braces pair up and that holds no quotes, every object's raw text is its own
// block, so that an edit through its editKey reaches that block and no other;
// a rebel type's is the block of the first type of its key (ASCII case folded).
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/ascii_case.hpp"
#include "core/src/text_decode.hpp"
#include "fuzz/plain_script.hpp"
#include "gamefiles/src/northgate.hpp"
#include "mechanics/src/estate_catalog.hpp"
#include "mechanics/src/mechanics_loader.hpp"
#include "mechanics/src/rebel_factions.hpp"

namespace {

namespace gf = rk::gamefiles;
namespace mx = rk::mechanics;

std::vector<mx::MechanicObject> read(std::string_view family, const std::string& text, const gf::LocMap& loc) {
    std::vector<mx::MechanicObject> objects;
    mx::read_mechanics_file(*mx::find_mechanic_family_spec(family), text, "common/x/fuzz.txt",
                            gf::FileOrigin::Base, loc, objects);
    for (const mx::MechanicObject& object : objects) {
        // Whatever the file held, the record is written as valid JSON (the
        // writer throws on text that is not UTF-8).
        (void)rk::Json(object).dump();
    }
    return objects;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = rk::core::decode_utf8_lossy(bytes);
    const bool checked = rk::fuzz::plain_and_paired(text);
    const gf::LocMap loc = {{"a", "A"}, {"desc_a", "About A"}};

    // Every keyed block of the top level is a disaster, in order.
    const std::vector<mx::MechanicObject> disasters = read("disasters", bytes, loc);
    const gf::ScriptEntries top = gf::parse_script(text);
    std::size_t next = 0;
    for (const gf::ScriptEntry& entry : top) {
        if (!gf::is_keyed_block(entry)) continue;
        if (next >= disasters.size() || disasters[next].key != *entry.key) std::abort();
        if (checked) rk::fuzz::must_be_block_of(disasters[next].raw, entry.value.block);
        ++next;
    }
    if (next != disasters.size()) std::abort();

    for (const mx::MechanicObject& age : read("ages", bytes, loc)) {
        for (const mx::SubGroup& group : age.sub_groups) {
            for (const mx::SubGroupEntry& entry : group.entries) {
                if (checked && entry.raw.empty()) std::abort();
            }
        }
    }
    // Every keyed block is an estate object of each kind, in order, written
    // as valid JSON; in checked text each object's text is found.
    for (const mx::EstateKindSpec& row : mx::ESTATE_OBJECT_KINDS) {
        std::vector<mx::EstateObject> objects;
        mx::read_estate_file(row, bytes, "common/x/fuzz.txt", gf::FileOrigin::Base, loc, objects);
        if (objects.size() != disasters.size()) std::abort();
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (objects[i].key != disasters[i].key || (checked && objects[i].raw.empty())) std::abort();
            (void)rk::Json(objects[i]).dump();
        }
    }
    read("idea_groups", bytes, loc);
    read("subject_types", bytes, loc);
    read("religious_schools", bytes, loc);

    // Every keyed block of the top level is a rebel type, in order.
    std::vector<mx::RebelFaction> factions;
    mx::read_rebel_types_file(bytes, "common/rebel_types/fuzz.txt", gf::FileOrigin::Mod, loc, factions);
    std::set<std::string> seen;
    next = 0;
    for (const gf::ScriptEntry& entry : top) {
        if (!gf::is_keyed_block(entry)) continue;
        if (next >= factions.size() || factions[next].key != *entry.key) std::abort();
        const mx::RebelFaction& faction = factions[next++];
        if (faction.scalars.size() != mx::REBEL_SCALAR_SPECS.size()) std::abort();
        if (faction.script_blocks.size() != mx::REBEL_SCRIPT_BLOCKS.size()) std::abort();
        (void)rk::Json(faction).dump();
        if (seen.insert(rk::core::to_ascii_lower(*entry.key)).second && checked) {
            rk::fuzz::must_be_block_of(faction.raw, entry.value.block);
        }
    }
    if (next != factions.size()) std::abort();
    return 0;
}
