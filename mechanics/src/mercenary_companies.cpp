/*
 * Reads mercenary companies out of script files and answers with those based in one province. Each
 * file of the folder, as read with the caller's edits, is parsed, each keyed block in it becomes a
 * record, and records with another home province are dropped. The table of scalar specs ties the
 * parts together: it sets the order of a record's scalars, the place where the home province is
 * found and most of the keys kept out of the unmodelled ones.
 */
#include "mercenary_companies.hpp"

#include <utility>

#include "core/src/json_optional.hpp"
#include "edited_folder_files.hpp"
#include "edits/src/span_parser.hpp"
#include "gamedata/src/numbers.hpp"
#include "gamefiles/src/northgate.hpp"

namespace rk::mechanics {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

namespace {

// Position of home_province in MERCENARY_SCALAR_SPECS and so in a record's scalars, which are
// filled in table order. Moving that row means changing this too.
constexpr std::size_t kHomeProvince = 0;

// The scalar keys and the three blocks the record shows in fields of their own.
std::array<std::string_view, 16> mercenary_claimed_keys() {
    // Sixteen is the 13 rows of the table plus the three blocks below. The writes are unchecked:
    // with a 14th row and the size left alone, "modifier" would go to keys[16], past the end.
    std::array<std::string_view, 16> keys{};
    std::size_t n = 0;
    for (const ScalarSpec& spec : MERCENARY_SCALAR_SPECS) keys[n++] = spec.key;
    keys[n++] = "sprites";
    keys[n++] = "trigger";
    keys[n++] = "modifier";
    return keys;
}

// One space between words and none at the ends: "a" and "b" give "a b", an empty list gives "".
std::string joined_words(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty()) text += ' ';
        text += word;
    }
    return text;
}

// The entry must be a keyed block, as its key is read without a check, and the index must have
// been built from the same text.
MercenaryCompany read_company(const ScriptEntry& entry, std::string_view text, const edits::TopLevelIndex& index,
                              std::string_view file, gamefiles::FileOrigin origin, const gamefiles::LocMap& loc) {
    // Built on the first call and shared by all later ones, since the claimed keys don't depend on
    // the company.
    static const std::array<std::string_view, 16> claimed = mercenary_claimed_keys();
    const ScriptEntries& children = entry.value.block;
    MercenaryCompany company;
    company.key = *entry.key;
    company.file = std::string(file);
    company.origin = origin;
    for (const ScalarSpec& spec : MERCENARY_SCALAR_SPECS) company.scalars.push_back(build_scalar_field(children, spec));
    // The scalar field holds the first line's value trimmed, "" for a block.
    company.home_province = gamedata::parse_u32(company.scalars[kHomeProvince].value).value_or(0);
    const ListField sprites = build_list_field(children, {"sprites"});
    company.sprites = joined_words(sprites.tokens);
    company.sprites_present = sprites.present;
    const ScriptEntry* trigger = gamefiles::find_entry(children, "trigger");
    // Only a block counts, so a scalar such as trigger = yes leaves this false.
    company.trigger_present = trigger && trigger->value.is_block;
    company.modifier = build_modifier_block(children, "modifier", NonFlatRows::Drop);
    company.raw_extra = collect_raw_extra(children, claimed);
    company.raw = raw_block_text(text, {company.key}, &index);
    company.name_key = company.key;
    // Without an entry in the localisation name_loc stays unset, while name_key still tells which
    // key to look up.
    if (auto found = loc.find(company.key); found != loc.end()) company.name_loc = std::string(found->second);
    return company;
}

}  // namespace

// The order here is the order of the scalars in each record and in its JSON. home_province has to
// stay at the index kHomeProvince names, and a change in the number of rows also changes the array
// size in mercenary_claimed_keys.
const std::array<ScalarSpec, 13> MERCENARY_SCALAR_SPECS = {{
    {"home_province", {}, {}, ScalarKind::Int},
    {"regiments_per_development", {}, {}, ScalarKind::Num},
    {"cost_modifier", {}, {}, ScalarKind::Num},
    {"cavalry_weight", {}, {}, ScalarKind::Num},
    {"artillery_weight", {}, {}, ScalarKind::Num},
    {"cavalry_cap", {}, {}, ScalarKind::Int},
    {"artillery_cap", {}, {}, ScalarKind::Int},
    {"min_size", {}, {}, ScalarKind::Int},
    {"max_size", {}, {}, ScalarKind::Int},
    {"manpower_pool", {}, {}, ScalarKind::Int},
    {"counts_towards_force_limit", {}, {}, ScalarKind::Bool},
    {"no_additional_manpower_from_max_size", {}, {}, ScalarKind::Bool},
    {"mercenary_desc_key", {}, {}, ScalarKind::Str},
}};

void to_json(Json& j, const MercenaryCompany& v) {
    j = Json::object();
    j["key"] = v.key;
    j["file"] = v.file;
    j["origin"] = v.origin;
    j["homeProvince"] = v.home_province;
    j["nameKey"] = v.name_key;
    put_optional(j, "nameLoc", v.name_loc);
    Json scalars = Json::array();
    for (const ScalarField& field : v.scalars) scalars.push_back(short_scalar_json(field));
    j["scalars"] = std::move(scalars);
    j["sprites"] = v.sprites;
    j["spritesPresent"] = v.sprites_present;
    j["triggerPresent"] = v.trigger_present;
    j["modifier"] = v.modifier;
    j["rawExtra"] = v.raw_extra;
    j["raw"] = v.raw;
}

void to_json(Json& j, const ProvinceMercenaries& v) {
    j = Json::object();
    j["companies"] = v.companies;
    j["projectFile"] = v.project_file;
}

// Appends to the list in file order and leaves what it already holds; entries that are not keyed
// blocks are passed over.
void read_mercenary_file(std::string_view text, std::string_view file, gamefiles::FileOrigin origin,
                         const gamefiles::LocMap& loc, std::vector<MercenaryCompany>& companies) {
    const ScriptEntries top = gamefiles::parse_script(text);
    std::optional<edits::TopLevelIndex> index;
    for (const ScriptEntry& entry : top) {
        if (!gamefiles::is_keyed_block(entry)) continue;
        // Made at the first keyed block and reused for the rest, so a file without one is never
        // indexed.
        if (!index) index.emplace(text);
        companies.push_back(read_company(entry, text, *index, file, origin, loc));
    }
}

ProvinceMercenaries load_province_mercenaries(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                              std::uint32_t province, const std::vector<edits::TypedEdit>& edits,
                                              const edits::SaveWriters& writers) {
    ProvinceMercenaries answer;
    for (const EditedFolderFile& file :
         read_edited_folder_files(context, kMercenaryCompaniesDir, kMercenaryProjectFile, edits, writers)) {
        // A fresh list for each file, because read_mercenary_file only appends: a shared one would
        // bring companies already moved out below round again.
        std::vector<MercenaryCompany> companies;
        read_mercenary_file(file.text, file.file, file.origin, loc, companies);
        for (MercenaryCompany& company : companies) {
            // A home province that parse_u32 cannot read was stored as 0, so such a company turns
            // up only when province 0 is asked for.
            if (company.home_province == province) answer.companies.push_back(std::move(company));
        }
    }
    return answer;
}

}  // namespace rk::mechanics
