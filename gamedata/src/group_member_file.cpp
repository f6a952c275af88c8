// The search for the file that defines a group member.
#include "group_member_file.hpp"

#include <system_error>

#include "core/src/text_decode.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/text_case.hpp"
#include "gamefiles/src/whole_file.hpp"

namespace rk::gamedata {

namespace {

// The index of the first entry keyed `key`.
std::optional<std::size_t> first_keyed(const gamefiles::ScriptEntries& entries, std::string_view key) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].key == key) return i;
    return std::nullopt;
}

}  // namespace

std::optional<GroupMemberFile> find_group_member_file(const gamefiles::GameContext& context, std::string_view folder,
                                                      std::string_view key,
                                                      bool (*is_member)(const gamefiles::ScriptEntry& entry)) {
    for (const gamefiles::LayeredDirEntry& file : gamefiles::list_layered_dir(context, folder)) {
        if (!gamefiles::to_unicode_lower(file.name).ends_with(".txt")) continue;
        std::error_code error;
        std::optional<std::string> bytes = gamefiles::read_whole_file(file.path, error);
        if (!bytes) continue;
        // The tree comes from a lossy decoding, so its text can differ from the file where the
        // bytes are not valid UTF-8. The raw bytes are kept beside it for that reason.
        gamefiles::ScriptEntries entries = gamefiles::parse_script(core::decode_utf8_lossy(*bytes));
        for (std::size_t g = 0; g < entries.size(); ++g) {
            const gamefiles::ScriptEntry& group = entries[g];
            if (!group.key || !group.value.is_block || group.value.block.empty()) continue;
            const std::optional<std::size_t> member = first_keyed(group.value.block, key);
            // A refused entry ends the search in this group only; the next group, and then the
            // next file, is still tried.
            if (!member || !is_member(group.value.block[*member])) continue;
            // Must run before the return below, which moves the bytes away.
            const gamefiles::TextEncoding encoding = gamefiles::detect_text_encoding(*bytes);
            // Positions are stored instead of pointers, so they still fit after the entries are
            // moved. A member that is the second statement of the third top-level block gives 2
            // and 1.
            return GroupMemberFile{file.name, std::move(*bytes), encoding, std::move(entries), g, *member};
        }
    }
    return std::nullopt;
}

}  // namespace rk::gamedata
