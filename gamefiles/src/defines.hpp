// The game's defines (tuning constants in Lua files: common/defines.lua and
// common/defines/*.lua), read by a line grammar rather than a Lua
// interpreter: namespace tables (NGame = { with indented KEY = value lines)
// and dotted assignments (NDefines.NGame.KEY = value). The installation's
// and the mod's files are all read; the mod wins define by define.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "game_context.hpp"

namespace rk::gamefiles {

// (namespace, key) -> raw value text after clean_define_value, quotes kept.
using DefineTable = std::map<std::pair<std::string, std::string>, std::string>;

// Namespaces in the order a define of each was first stored, each once.
using NamespaceOrder = std::vector<std::string>;

// root/common/defines.lua when it is a file, then the files of
// root/common/defines with the extension "lua" in any letter case, in path
// order. Sub-folders are not entered; missing folders give nothing, and so
// do links that lead out of root.
std::vector<std::filesystem::path> list_define_files(const std::filesystem::path& root);

// The name a line opens as a namespace table: an unindented "Name = {" whose
// name begins with "N" and holds only ASCII letters, digits and "_". The
// name may be "NDefines", which opens no namespace of its own.
std::optional<std::string_view> define_namespace_opener(std::string_view line);

// Cut at the first "--" (quotes or not), trimmed, one trailing comma
// dropped, trimmed again; a view into text, so the writer knows where the
// old value stands.
std::string_view clean_define_value(std::string_view text);

// A define named in full: "NDefines.{namespace}.{key}", any pieces between
// the two ignored; nothing for a name of fewer than three pieces or that
// does not begin with "NDefines".
struct DottedDefine {
    std::string_view define_namespace;
    std::string_view key;
};
std::optional<DottedDefine> split_dotted_define(std::string_view name);

void note_namespace(NamespaceOrder& order, std::string_view define_namespace);

// Adds the defines of one decoded file's text; the current namespace starts
// absent. A later line for the same pair wins.
void read_define_text(std::string_view text, DefineTable& table, NamespaceOrder& order);

// Every define file of one root, in list_define_files order; unreadable
// files are skipped.
DefineTable read_define_table(const std::filesystem::path& root, NamespaceOrder& order);

// The decimal number grammar of define values: optional sign, then inf,
// infinity or nan in any ASCII case, or digits with an optional fraction
// (one digit at least) and exponent.
bool is_define_number(std::string_view text);

struct ClassifiedDefine {
    std::string value_type;  // "string", "bool" or "number"
    std::string value;       // a quoted text without its quotes, booleans in lower case
};

ClassifiedDefine classify_define_value(std::string_view raw);

struct DefineEntry {
    std::string define_namespace;
    std::string key;
    std::string dotted;
    std::string value;
    std::string value_type;
    std::optional<std::string> base_value;
    bool overridden = false;
};

void to_json(Json& j, const DefineEntry& entry);

// Every pair of either table, the mod's value winning; ordered by the
// namespace's place in order, then namespace and key as bytes.
std::vector<DefineEntry> merge_defines(const DefineTable& base, const DefineTable& mod, const NamespaceOrder& order);

// The merged defines of the installation and the mod.
std::vector<DefineEntry> load_defines(const GameContext& context);

// The text between the first two double quotes after "=" of the last line,
// in the installation's then the mod's define files, whose left side is key
// or ends with "." and key; the default when there is none. Never fails.
std::string read_define_value(const GameContext& context, std::string_view key, std::string_view default_value);

struct DefineDates {
    std::string start_date;
    std::string end_date;
};

void to_json(Json& j, const DefineDates& dates);

// START_DATE (default 1444.11.11) and END_DATE (default 1821.1.2).
DefineDates load_define_dates(const GameContext& context);

}  // namespace rk::gamefiles
