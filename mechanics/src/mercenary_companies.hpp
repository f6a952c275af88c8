// The mercenary companies homed in one province, read from
// common/mercenary_companies with the pending edits applied in memory, so the
// province panel shows what a save would leave; each company told in the
// block model. Read per call; nothing is kept and nothing is written.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "block_model.hpp"
#include "core/src/json.hpp"
#include "edits/src/apply_edits.hpp"
#include "edits/src/typed_edit.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/localisation.hpp"

namespace rk::mechanics {

inline constexpr std::string_view kMercenaryCompaniesDir = "common/mercenary_companies";
// Where the province panel writes new companies.
inline constexpr std::string_view kMercenaryProjectFile = "common/mercenary_companies/zz_rktoolkit_mercenaries.txt";

// The scalar lines of a company the editor offers, in the order it shows them.
extern const std::array<ScalarSpec, 13> MERCENARY_SCALAR_SPECS;

struct MercenaryCompany {
    std::string key;
    // "common/mercenary_companies/{file name as listed}".
    std::string file;
    gamefiles::FileOrigin origin = gamefiles::FileOrigin::Base;
    // 0 when the first home_province line is missing, a block or not an id.
    std::uint32_t home_province = 0;
    std::string name_key;
    std::optional<std::string> name_loc;
    std::vector<ScalarField> scalars;
    // The sprites block's bare words joined by single spaces.
    std::string sprites;
    bool sprites_present = false;
    bool trigger_present = false;
    ModifierBlock modifier;
    std::vector<std::string> raw_extra;
    std::string raw;
};
// Keys "key", "file", "origin", "homeProvince", "nameKey", "nameLoc",
// "scalars" (each "key", "kind", "present", "value"), "sprites",
// "spritesPresent", "triggerPresent", "modifier", "rawExtra", "raw".
void to_json(Json& j, const MercenaryCompany& v);

struct ProvinceMercenaries {
    std::vector<MercenaryCompany> companies;
    std::string project_file{kMercenaryProjectFile};
};
// Keys "companies", "projectFile".
void to_json(Json& j, const ProvinceMercenaries& v);

// Every company of one file's decoded text, appended in file order.
void read_mercenary_file(std::string_view text, std::string_view file, gamefiles::FileOrigin origin,
                         const gamefiles::LocMap& loc, std::vector<MercenaryCompany>& companies);

// The companies homed in `province` (0 gathers those without a valid home):
// files in byte order of their paths, companies in file order, a key defined
// in two files listed twice. A file that cannot be read or edited is left
// out; never fails once the context is open.
ProvinceMercenaries load_province_mercenaries(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                              std::uint32_t province, const std::vector<edits::TypedEdit>& edits,
                                              const edits::SaveWriters& writers);

}  // namespace rk::mechanics
