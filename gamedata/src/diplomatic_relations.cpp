// Reading the relation blocks of the diplomacy files.
#include "diplomatic_relations.hpp"

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "extra_rows.hpp"
#include "core/src/ascii_case.hpp"
#include "core/src/json_optional.hpp"
#include "layered_script_files.hpp"
#include "gamefiles/src/script_queries.hpp"

namespace rk::gamedata {

namespace {

using gamefiles::GameDate;
using gamefiles::ScriptEntries;

constexpr std::string_view kDiplomacyFolder = "history/diplomacy";

// Ties the key of a block to the relation type reported for it and says where the subject type
// comes from. Several keys may share one type: "vassal", "march" and "union" are all reported as
// "dependency".
struct RelationKind {
    std::string_view block_key;
    std::string_view relation_type;
    // Fixed by the key; absent where the block names it or there is none.
    std::optional<std::string_view> subject_type;
    // True for "dependency" alone, whose block names the subject type itself; it is looked at when
    // the key fixes none.
    bool subject_type_in_block;
};

// Other top-level blocks of these files (the dated emperor successions among
// them) are not relations.
constexpr std::array<RelationKind, 8> kRelationKinds = {{
    {"alliance", "alliance", std::nullopt, false},
    {"royal_marriage", "royal_marriage", std::nullopt, false},
    {"guarantee", "guarantee", std::nullopt, false},
    {"warning", "warning", std::nullopt, false},
    {"dependency", "dependency", std::nullopt, true},
    {"vassal", "dependency", "vassal", false},
    {"march", "dependency", "march", false},
    {"union", "dependency", "union", false},
}};

// The comparison respects letter case, so "Alliance" is no relation here. The pointer leads into
// the constant table and stays valid for the whole run.
const RelationKind* relation_kind(std::string_view key) {
    for (const RelationKind& kind : kRelationKinds)
        if (kind.block_key == key) return &kind;
    return nullptr;
}

bool in_force_at(const std::optional<std::string>& start, const std::optional<std::string>& end, const GameDate& date) {
    const std::optional<GameDate> started = start ? gamefiles::parse_game_date(*start) : std::nullopt;
    const std::optional<GameDate> ended = end ? gamefiles::parse_game_date(*end) : std::nullopt;
    return (!started || *started <= date) && (!ended || *ended >= date);
}

// Fills what the key and the block alone can tell. The file name and both block indexes are left
// to load_diplomatic_relations, which does the counting.
DiplomaticRelation relation_of(const RelationKind& kind, const ScriptEntries& block, const GameDate& date) {
    DiplomaticRelation relation;
    relation.relation_type = kind.relation_type;
    // A subject type fixed by the key wins, and the block is not asked for one. For the four types
    // that are not dependencies neither branch applies, and the field stays absent.
    if (kind.subject_type) relation.subject_type = std::string(*kind.subject_type);
    else if (kind.subject_type_in_block) relation.subject_type = gamefiles::find_scalar(block, "subject_type");
    relation.first = gamefiles::find_scalar(block, "first");
    relation.second = gamefiles::find_scalar(block, "second");
    relation.start_date = gamefiles::find_scalar(block, "start_date");
    relation.end_date = gamefiles::find_scalar(block, "end_date");
    relation.active_at_start = in_force_at(relation.start_date, relation.end_date, date);
    relation.block_key = kind.block_key;
    relation.raw_extra = extra_scalar_rows(block, {"first", "second", "start_date", "end_date", "subject_type"});
    return relation;
}

}  // namespace

void to_json(Json& j, const DiplomaticRelation& v) {
    j = Json::object();
    j["relation_type"] = v.relation_type;
    put_optional(j, "subject_type", v.subject_type);
    put_optional(j, "first", v.first);
    put_optional(j, "second", v.second);
    put_optional(j, "start_date", v.start_date);
    put_optional(j, "end_date", v.end_date);
    j["active_at_start"] = v.active_at_start;
    j["file"] = v.file;
    j["block_key"] = v.block_key;
    j["block_index"] = v.block_index;
    j["raw_extra"] = v.raw_extra;
    j["edit_block_index"] = v.edit_block_index;
}

std::vector<DiplomaticRelation> load_diplomatic_relations(const gamefiles::GameContext& context, const GameDate& date) {
    std::vector<DiplomaticRelation> relations;
    for_each_layered_script_file(context, kDiplomacyFolder, KeepText::No, [&](NamedScriptFile&& file) {
        const std::string file_text = std::string(kDiplomacyFolder) + "/" + file.name;
        // Both counters are created anew for each file, so indexes start at 0 in every file. The
        // views used as keys here point into kRelationKinds, not into the file's entries.
        std::unordered_map<std::string_view, std::uint64_t> blocks_of_key;
        std::unordered_map<std::string, std::uint64_t> blocks_of_folded_key;
        // Kept outside the loop so that its buffer can be reused from entry to entry.
        std::string folded;
        for (const gamefiles::ScriptEntry& entry : file.entries) {
            if (!entry.key || !entry.value.is_block) continue;
            core::ascii_lower_into(*entry.key, folded);
            // Counted before the relation test, because blocks that are no relation also take a
            // number. With "Alliance = { }" followed by "alliance = { }", the second block gets
            // edit_block_index 1 but block_index 0. Moving this line below the test would make
            // edits address the wrong block.
            const std::uint64_t edit_index = blocks_of_folded_key[folded]++;
            const RelationKind* kind = relation_kind(*entry.key);
            if (!kind) continue;
            DiplomaticRelation relation = relation_of(*kind, entry.value.block, date);
            relation.file = file_text;
            // A key seen for the first time starts at zero, and the old value is taken before the
            // increment, so the first block gets 0.
            relation.block_index = blocks_of_key[kind->block_key]++;
            relation.edit_block_index = edit_index;
            relations.push_back(std::move(relation));
        }
    });
    return relations;
}

}  // namespace rk::gamedata
