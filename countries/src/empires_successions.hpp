// The emperor successions one history/diplomacy file states (its undated
// statement and the first statement of each date-keyed block), each an entry
// of the emperor timeline.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/northgate.hpp"

namespace rk::countries {

struct EmperorEntry {
    // The block key as written; "1444.11.11" for the undated statement.
    std::string date;
    // Trimmed, letter case kept; empty or dashes only for a vacancy.
    std::string tag;
    std::string name;
    // "history/diplomacy/" and the file name as listed; one text shared by
    // the file's entries, which run to hundreds of thousands in a big file.
    std::shared_ptr<const std::string> file;
    // Among the file's dated blocks of the same key text, from 0.
    std::uint64_t occurrence_index = 0;
    bool post_selected = false;
    bool valid_tag = false;
    bool is_subject = false;
    // The file's undated statement rather than a dated block: edited where it stands.
    bool undated = false;
};
// "date", "tag", "name", "file", "occurrenceIndex", "postSelected",
// "validTag", "isSubject", "undated".
void to_json(Json& j, const EmperorEntry& v);

// A succession with the date it sorts by. Of the entry, date, tag, file,
// occurrence_index and undated are filled.
struct Succession {
    gamefiles::GameDate at;
    EmperorEntry entry;
};

// In file order, the undated statement first (dated 1444.11.11); a
// statement whose value is a block adds nothing. Every date-keyed block
// raises the count of its key text, succession or not.
void append_file_successions(const gamefiles::ScriptEntries& entries, std::string_view emperor_key,
                             const std::string& file, std::vector<Succession>& into);

}  // namespace rk::countries
