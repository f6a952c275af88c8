// The script files of one layered folder parsed one by one, each with the
// name it is listed under, for readers whose records say which file they
// came from.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/northgate.hpp"

namespace rk::gamedata {

struct NamedScriptFile {
    std::string name;
    gamefiles::ScriptEntries entries;
    // The decoded text the entries were parsed from; empty unless asked for.
    std::string text;
};

// Readers that locate raw blocks keep each file's text; the others need not
// hold it.
enum class KeepText : bool { No, Yes };

// The ".txt" files (extension in any letter case) of the folder in listing
// order: name bytes, a mod file replacing the base file of its name.
// Unreadable files are left out; never fails.
std::vector<NamedScriptFile> load_layered_script_files(const gamefiles::GameContext& context, std::string_view rel,
                                                       KeepText keep = KeepText::No);
// The same files one at a time, each dropped before the next is read.
void for_each_layered_script_file(const gamefiles::GameContext& context, std::string_view rel, KeepText keep,
                                  const std::function<void(NamedScriptFile&&)>& visit);

}  // namespace rk::gamedata
