// Reading one dated yes/no flag of a history file.
#include "empires_dated_flag.hpp"

#include <optional>

#include "gamefiles/src/white_space.hpp"

namespace rk::countries {
namespace {

bool is_yes(const gamefiles::ScriptValue& value) {
    return value.is_scalar() && gamefiles::trim_unicode_space(value.scalar) == "yes";
}

// The first statement of key among the entries, scalar or block.
const gamefiles::ScriptEntry* first_statement(const gamefiles::ScriptEntries& entries, std::string_view key) {
    for (const gamefiles::ScriptEntry& entry : entries) {
        if (entry.key && *entry.key == key) return &entry;
    }
    return nullptr;
}

}  // namespace

bool dated_flag_at(const gamefiles::ScriptEntries& entries, std::string_view key, const gamefiles::GameDate& date) {
    const gamefiles::ScriptEntry* undated = first_statement(entries, key);
    bool value = undated != nullptr && is_yes(undated->value);
    // One pass keeping the latest flag, a later one of an equal date
    // replacing it: the same as sorting the flags stably and taking the last,
    // without the list.
    std::optional<gamefiles::GameDate> latest;
    for (const gamefiles::ScriptEntry& entry : entries) {
        if (!is_keyed_block(entry)) continue;
        const std::optional<gamefiles::GameDate> at = gamefiles::parse_game_date(*entry.key);
        if (!at || *at > date || (latest && *at < *latest)) continue;
        const gamefiles::ScriptEntry* flag = first_statement(entry.value.block, key);
        if (flag == nullptr || flag->value.is_block) continue;
        latest = at;
        value = is_yes(flag->value);
    }
    return value;
}

}  // namespace rk::countries
