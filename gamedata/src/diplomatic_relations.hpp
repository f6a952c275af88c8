// The diplomatic history: one record per relation block (alliance, royal
// marriage, guarantee, warning, subject relation) of history/diplomacy, with
// whether it is in force at a date and the block's address in its file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/src/json.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"
#include "key_records.hpp"

namespace rk::gamedata {

struct DiplomaticRelation {
    // "alliance", "royal_marriage", "guarantee", "warning" or "dependency".
    std::string relation_type;
    // The kind of subject of a dependency; absent for the other types.
    std::optional<std::string> subject_type;
    std::optional<std::string> first;
    std::optional<std::string> second;
    // As written, not normalised.
    std::optional<std::string> start_date;
    std::optional<std::string> end_date;
    bool active_at_start = false;
    // "history/diplomacy/{file name}".
    std::string file;
    // file, block_key and block_index address the block for later edits: the
    // block_index-th relation block of that key in the file, from 0.
    std::string block_key;
    std::uint64_t block_index = 0;
    // The block's other scalar statements.
    std::vector<KeyValueRow> raw_extra;
    // The same block as the edit model counts it for "block_key#N": earlier
    // top-level blocks of that key with ASCII case folded, relation or not
    // (an "Alliance" block counts for "alliance"). Every edit of the block
    // is addressed by it, the interface's too.
    std::uint64_t edit_block_index = 0;
    friend bool operator==(const DiplomaticRelation&, const DiplomaticRelation&) = default;
};
// "relation_type", "subject_type", "first", "second", "start_date",
// "end_date", "active_at_start", "file", "block_key", "block_index",
// "raw_extra", "edit_block_index".
void to_json(Json& j, const DiplomaticRelation& v);

// The relation blocks of every ".txt" file of history/diplomacy, files in
// listing order and blocks in file order. A relation is in force at date
// from its start day to its end day, both included; a bound that is missing
// or does not read as a date is open. Never fails.
std::vector<DiplomaticRelation> load_diplomatic_relations(const gamefiles::GameContext& context,
                                                          const gamefiles::GameDate& date);

}  // namespace rk::gamedata
