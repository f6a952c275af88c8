// The file of common/cultures or common/religions that defines one group
// member, kept both as bytes and parsed: the detail panels read fields from
// the tree and name lists and block text from the bytes as written.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/northgate.hpp"
#include "gamefiles/src/text_encoding.hpp"

namespace rk::gamedata {

struct GroupMemberFile {
    // As listed.
    std::string file_name;
    // The whole file, undecoded, and the encoding it is written in.
    std::string bytes;
    gamefiles::TextEncoding encoding = gamefiles::TextEncoding::Latin1;
    // The statements of the lossy UTF-8 decoding of the bytes.
    gamefiles::ScriptEntries entries;
    // The group's top-level statement and the member's statement inside it.
    std::size_t group_index = 0;
    std::size_t member_index = 0;

    const gamefiles::ScriptText& group_key() const { return *entries[group_index].key; }
    const gamefiles::ScriptEntries& group_block() const { return entries[group_index].value.block; }
    const gamefiles::ScriptEntries& member_block() const { return group_block()[member_index].value.block; }
};

// The ".txt" files of the layered folder in name order, unreadable ones
// skipped; in each, the top-level keyed blocks with at least one entry are
// the groups. In a group only the first entry keyed `key` is looked at, and
// it is the member when `is_member` takes it. The first hit wins and later
// files are not read.
std::optional<GroupMemberFile> find_group_member_file(const gamefiles::GameContext& context, std::string_view folder,
                                                      std::string_view key,
                                                      bool (*is_member)(const gamefiles::ScriptEntry& entry));

}  // namespace rk::gamedata
