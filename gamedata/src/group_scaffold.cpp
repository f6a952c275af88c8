// The new-group scaffolds. A culture group's name lists are copied as the
// modder wrote them (raw spans, comments and line breaks kept); a religion
// group's settings are copied from the parsed tree, each value written so
// that it reads back as the one value it was.
#include "group_scaffold.hpp"

#include <algorithm>
#include <array>
#include <system_error>

#include "core/src/ascii_slug.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/script_word.hpp"
#include "gamefiles/src/text_case.hpp"
#include "gamefiles/src/text_encoding.hpp"
#include "gamefiles/src/white_space.hpp"
#include "gamefiles/src/whole_file.hpp"
#include "group_lists.hpp"
#include "raw_blocks.hpp"

namespace rk::gamedata {

namespace {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

// Calls visit(file name, bytes, parsed top level) for each readable ".txt"
// file of the folder in listing order until it answers true. The text is
// parsed as the file is encoded, so Windows-1252 names survive.
template <class Visit>
void walk_group_files(const gamefiles::GameContext& context, std::string_view folder, Visit&& visit) {
    for (const gamefiles::LayeredDirEntry& file : gamefiles::list_layered_dir(context, folder)) {
        if (!gamefiles::to_unicode_lower(file.name).ends_with(".txt")) continue;
        std::error_code error;
        std::optional<std::string> bytes = gamefiles::read_whole_file(file.path, error);
        if (!bytes) continue;
        const std::string text = gamefiles::decode_text(*bytes, gamefiles::detect_text_encoding(*bytes));
        ScriptEntries entries = gamefiles::parse_script(text);
        if (visit(file.name, *bytes, entries)) return;
    }
}


bool has_keyless_scalar(const ScriptEntries& entries) {
    return std::any_of(entries.begin(), entries.end(),
                       [](const ScriptEntry& e) { return !e.key && !e.value.is_block; });
}

struct NameList {
    std::string_view key;
    std::string_view placeholder;
};

constexpr std::array<NameList, 3> kNameLists = {{
    {"male_names", "Aldric Berin Cael Doran Edran"},
    {"female_names", "Alia Bryn Cera Dela Enna"},
    {"dynasty_names", "Aldering Berreth Caelmor"},
}};

// Whether the first entry of the list's key is a block holding a name.
bool has_name_list(const ScriptEntries& block, std::string_view list_key) {
    const ScriptEntry* list = gamefiles::find_entry(block, list_key);
    return list && list->value.is_block && has_keyless_scalar(list->value.block);
}

bool is_culture_with_body(const ScriptEntry& entry) {
    return is_keyed_block(entry) && !entry.value.block.empty() &&
           std::find(CULTURE_GROUP_SETTING_KEYS.begin(), CULTURE_GROUP_SETTING_KEYS.end(), *entry.key) ==
               CULTURE_GROUP_SETTING_KEYS.end();
}

// The list as written in the sibling's file: the group's own, else the
// first of its cultures that has one, else the placeholder names.
std::string name_list_text(const GroupFileMatch& match, const std::string& sibling_key, const NameList& list) {
    std::optional<std::vector<std::string>> path;
    if (has_name_list(match.entries, list.key)) {
        path = std::vector<std::string>{sibling_key, std::string(list.key)};
    } else {
        for (const ScriptEntry& culture : match.entries) {
            if (!is_culture_with_body(culture) || !has_name_list(culture.value.block, list.key)) continue;
            path = std::vector<std::string>{sibling_key, *culture.key, std::string(list.key)};
            break;
        }
    }
    if (path) {
        if (const std::optional<ByteSpan> span = find_block_span(match.bytes, *path))
            return span_text(match.bytes, *span, gamefiles::detect_text_encoding(match.bytes));
    }
    return std::string(list.key) + " = { " + std::string(list.placeholder) + " }";
}

// The religion group's settings: keyed scalars and flat lists, in order.
std::vector<std::string> religion_setting_lines(const ScriptEntries& entries) {
    std::vector<std::string> lines;
    for (const ScriptEntry& entry : entries) {
        if (!entry.key) continue;
        const std::string key = gamefiles::script_value_text(*entry.key);
        if (!entry.value.is_block) {
            lines.push_back("\t" + key + " = " + gamefiles::script_value_text(entry.value.scalar));
            continue;
        }
        const ScriptEntries& block = entry.value.block;
        const bool nested = std::any_of(block.begin(), block.end(),
                                        [](const ScriptEntry& e) { return e.key || e.value.is_block; });
        if (block.empty() || nested || is_religion_entry(entry)) continue;
        std::string line = "\t" + key + " = {";
        for (const ScriptEntry& item : block) line += " " + gamefiles::script_value_text(item.value.scalar);
        lines.push_back(line + " }");
    }
    return lines;
}

// The sibling's file when the file holds it; the group block is moved out.
std::optional<GroupFileMatch> match_in_file(std::string_view folder, const std::string& name, std::string& bytes,
                                            ScriptEntries& entries, std::string_view key) {
    const auto first =
        std::find_if(entries.begin(), entries.end(), [&](const ScriptEntry& e) { return e.key && *e.key == key; });
    if (first == entries.end() || !first->value.is_block) return std::nullopt;
    return GroupFileMatch{std::string(folder) + "/" + name, std::move(bytes), std::move(first->value.block)};
}

void add_group_keys(const ScriptEntries& entries, std::unordered_set<std::string>& keys) {
    for (const ScriptEntry& entry : entries)
        if (is_keyed_block(entry)) keys.insert(*entry.key);
}

// What both scaffolds read of the folder, in one walk: the sibling's file
// and the group keys.
struct GroupFolder {
    std::optional<GroupFileMatch> match;
    std::unordered_set<std::string> keys;
};

GroupFolder read_group_folder(const gamefiles::GameContext& context, std::string_view folder, std::string_view key) {
    GroupFolder read;
    walk_group_files(context, folder, [&](const std::string& name, std::string& bytes, ScriptEntries& entries) {
        add_group_keys(entries, read.keys);
        if (!read.match) read.match = match_in_file(folder, name, bytes, entries, key);
        return false;
    });
    return read;
}

// The key for a new group: free of the folder's group keys and the caller's.
std::string new_group_key(std::unordered_set<std::string> taken, std::string_view name, std::string_view fallback,
                          const std::vector<std::string>& existing_keys) {
    taken.insert(existing_keys.begin(), existing_keys.end());
    return make_unique_key(slugify_group_key(name, fallback), taken);
}

// The slug is one word; a name long enough makes it too long for one.
Result<void> check_group_key(const std::string& key) { return gamefiles::check_script_word(key, "group key"); }

// The key line, each line on its own, and the closing brace unindented
// without a line feed after it.
std::string group_block(const std::string& key, const std::vector<std::string>& lines) {
    std::string block = key + " = {\n";
    for (const std::string& line : lines) block += line + "\n";
    return block + "}";
}

}  // namespace

void to_json(Json& j, const GroupScaffold& v) {
    j = Json::object();
    j["group_key"] = v.group_key;
    j["group_name"] = v.group_name;
    j["block"] = v.block;
    j["source_file"] = v.source_file;
}

std::optional<GroupFileMatch> find_group_file(const gamefiles::GameContext& context, std::string_view folder,
                                              std::string_view key) {
    std::optional<GroupFileMatch> match;
    walk_group_files(context, folder, [&](const std::string& name, std::string& bytes, ScriptEntries& entries) {
        match = match_in_file(folder, name, bytes, entries, key);
        return match.has_value();
    });
    return match;
}

std::unordered_set<std::string> collect_group_keys(const gamefiles::GameContext& context, std::string_view folder) {
    std::unordered_set<std::string> keys;
    walk_group_files(context, folder, [&](const std::string&, std::string&, ScriptEntries& entries) {
        add_group_keys(entries, keys);
        return false;
    });
    return keys;
}

std::string slugify_group_key(std::string_view name, std::string_view fallback) {
    return core::ascii_slug(name, core::SlugGaps::OneEachRun, fallback);
}

std::string make_unique_key(const std::string& base, const std::unordered_set<std::string>& taken) {
    return core::first_free_name(base, "_", [&](const std::string& key) { return taken.contains(key); });
}

Result<GroupScaffold> build_culture_group_scaffold(const gamefiles::GameContext& context,
                                                   std::string_view sibling_key, std::string_view name,
                                                   std::string_view graphical_culture,
                                                   const std::vector<std::string>& existing_keys) {
    const std::string_view graphics = gamefiles::trim_unicode_space(graphical_culture);
    if (graphics.empty()) return fail("A graphical culture is required for a new culture group");
    GroupFolder read = read_group_folder(context, kCultureFolder, sibling_key);
    if (!read.match) return fail("Sibling culture group not found: " + std::string(sibling_key));
    const GroupFileMatch& match = *read.match;
    const std::string key = new_group_key(std::move(read.keys), name, "new_culture_group", existing_keys);
    if (Result<void> checked = check_group_key(key); !checked) return checked.failure();

    std::vector<std::string> lines{"\tgraphical_culture = " + gamefiles::script_value_text(graphics)};
    const ScriptEntry* second = gamefiles::find_entry(match.entries, "second_graphical_culture");
    if (second && !second->value.is_block)
        lines.push_back("\tsecond_graphical_culture = " + gamefiles::script_value_text(second->value.scalar));
    const std::string sibling(sibling_key);
    for (const NameList& list : kNameLists) lines.push_back("\t" + name_list_text(match, sibling, list));

    return GroupScaffold{key, std::string(name), group_block(key, lines), match.source_file};
}

Result<GroupScaffold> build_religion_group_scaffold(const gamefiles::GameContext& context,
                                                    std::string_view sibling_key, std::string_view name,
                                                    const std::vector<std::string>& existing_keys) {
    GroupFolder read = read_group_folder(context, kReligionFolder, sibling_key);
    if (!read.match) return fail("Sibling religion group not found: " + std::string(sibling_key));
    const GroupFileMatch& match = *read.match;
    const std::string key = new_group_key(std::move(read.keys), name, "new_religion_group", existing_keys);
    if (Result<void> checked = check_group_key(key); !checked) return checked.failure();

    return GroupScaffold{key, std::string(name), group_block(key, religion_setting_lines(match.entries)),
                         match.source_file};
}

}  // namespace rk::gamedata
