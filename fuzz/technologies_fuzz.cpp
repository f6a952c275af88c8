// Fuzz target of the technology and unit readers, which meet the files of
// strangers' mods: one hostile file read as a technology table of each power
// (alone and after a second file of the same power), as the technology
// groups file and as a unit file whose arrival comes from those tables, and
// its first bytes as a new unit's key. Besides the sanitizers: levels are the
// file's technology blocks with their indexes in order, a level's statements
// land in the list their value's form names, a land unit has seven pips, and
// a key the scaffold takes makes a file inside common/units.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/src/text_decode.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/northgate.hpp"
#include "mechanics/src/technology_catalog.hpp"
#include "mechanics/src/unit_definitions.hpp"
#include "mechanics/src/unit_scaffold.hpp"

namespace {

namespace gf = rk::gamefiles;
namespace mx = rk::mechanics;

std::size_t technology_blocks(const gf::ScriptEntries& top) {
    std::size_t count = 0;
    for (const gf::ScriptEntry& entry : top) count += entry.key && *entry.key == "technology" && entry.value.is_block;
    return count;
}

void check_levels(const std::vector<mx::TechLevel>& levels, std::size_t from, std::size_t count) {
    for (std::size_t n = 0; n < count; ++n) {
        const mx::TechLevel& level = levels[from + n];
        if (level.index != n) std::abort();
        for (const mx::TechEffect& effect : level.modifiers) {
            if (!mx::is_tech_number(effect.value) || effect.key == "year" || effect.key == "enable") std::abort();
        }
        for (const mx::TechEffect& effect : level.unlocks) {
            if (mx::is_tech_number(effect.value) || effect.key == "year" || effect.key == "enable") std::abort();
        }
        for (const mx::TechEffect& effect : level.units) {
            if (effect.key != "enable") std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = rk::core::decode_utf8_lossy(bytes);
    const std::size_t blocks = technology_blocks(gf::parse_script(text));
    const gf::LocMap loc = {{"ADM", "Administrative"}, {"MODIFIER_A", "A"}, {"mil_tech_cs_0_name", "First"}};

    std::vector<mx::TechTable> tables;
    mx::add_technology_file(bytes, "common/technologies/a.txt", loc, tables);
    if (tables.size() != 1 || tables[0].levels.size() != blocks) std::abort();
    check_levels(tables[0].levels, 0, blocks);
    // The same power again: one table, the second file's indexes from 0.
    mx::add_technology_file(bytes, "common/technologies/b.txt", loc, tables);
    if (tables.size() != 1 || tables[0].levels.size() != 2 * blocks) std::abort();
    check_levels(tables[0].levels, blocks, blocks);
    // The other powers join in the order adm, dip, mil.
    for (const char* power : {"monarch_power = ADM\n", "monarch_power = DIP\n", "monarch_power = MIL\n"}) {
        mx::add_technology_file(power + bytes, "common/technologies/c.txt", loc, tables);
    }
    if (tables.size() != 3 || tables[0].kind != "adm" || tables[1].kind != "dip" || tables[2].kind != "mil") {
        std::abort();
    }
    (void)rk::Json(tables).dump();

    const std::vector<mx::TechGroup> groups = mx::read_technology_groups(bytes, loc);
    (void)rk::Json(groups).dump();

    const mx::ArrivalIndex arrivals = mx::build_arrival_index(tables);
    const mx::UnitDefinition unit = mx::read_unit_file(bytes, "fuzz.txt", gf::FileOrigin::Base, loc, arrivals);
    if (unit.is_land != mx::is_land_category(unit.category)) std::abort();
    if (unit.is_land ? unit.pips.size() != 7 || !unit.total_pips : unit.pips.size() > 6 || unit.total_pips) {
        std::abort();
    }
    if (unit.arrives_tech.has_value() != unit.arrives_level.has_value()) std::abort();
    (void)rk::Json(unit).dump();

    // Arguments arrive as JSON text, so as valid UTF-8.
    const std::string key = rk::core::decode_utf8_lossy(text.substr(0, 24));
    const std::string category = rk::core::decode_utf8_lossy(text.size() > 24 ? text.substr(24, 12) : "");
    const rk::Result<mx::ObjectScaffold> scaffold = mx::build_unit_file_scaffold(key, category, "");
    if (scaffold) {
        if (scaffold->file != "common/units/" + key + ".txt" || gf::leaves_root(scaffold->file)) std::abort();
        const mx::UnitDefinition back =
            mx::read_unit_file(scaffold->text, key + ".txt", gf::FileOrigin::Mod, loc, arrivals);
        if (back.key != key) std::abort();
        (void)rk::Json(*scaffold).dump();
    }
    return 0;
}
