// The estate privileges country histories grant: the grants one country
// holds at a date with the estates of the catalog that offer them, and the
// countries whose histories grant one privilege at all. Both only read.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "estate_catalog.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/localisation.hpp"

namespace rk::mechanics {

// The history statement that grants a privilege.
inline constexpr std::string_view kGrantKey = "set_estate_privilege";

struct StartingPrivilege {
    std::string privilege;
    std::string name;
    // The first estate of the catalog that offers it.
    std::optional<std::string> estate;
    // The date block's key as written; absent at the top level.
    std::optional<std::string> date;
};
// Keys "privilege", "name", "estate", "date".
void to_json(Json& j, const StartingPrivilege& v);

struct PrivilegeSummary {
    std::string key;
    std::string name;
    // Of the first privilege object with the key; "" when there is none.
    std::string file;
};
// Keys "key", "name", "file".
void to_json(Json& j, const PrivilegeSummary& v);

struct EstateSummary {
    std::string key;
    std::string name;
    std::optional<std::string> icon;
    std::vector<PrivilegeSummary> privileges;
};
// Keys "key", "name", "icon", "privileges".
void to_json(Json& j, const EstateSummary& v);

struct CountryEstates {
    // As the caller wrote it.
    std::string tag;
    // "history/countries/{file name}".
    std::string file;
    // The top-level grants in file order, then those of the date blocks up
    // to the view date.
    std::vector<StartingPrivilege> starting;
    std::vector<EstateSummary> estates;
};
// Keys "tag", "file", "starting", "estates".
void to_json(Json& j, const CountryEstates& v);

struct PrivilegeHolder {
    // The first three bytes of the history file's name, case kept.
    std::string tag;
    std::string name;
    // The first date block that grants it; absent when only top-level
    // statements do.
    std::optional<std::string> date;
};
// Keys "tag", "name", "date".
void to_json(Json& j, const PrivilegeHolder& v);

// "No history file for {}" with the tag as given when the country has none
// (or it cannot be read).
Result<CountryEstates> load_country_estates(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                            const gamefiles::GameDate& view_date, std::string_view tag);

// Sorted by tag, stable. Never fails: files that cannot be read are passed
// over, and so is a file whose bytes do not hold the privilege at all.
std::vector<PrivilegeHolder> find_privilege_holders(const gamefiles::GameContext& context,
                                                    const gamefiles::LocMap& loc, std::string_view privilege);

}  // namespace rk::mechanics
