// The province-name files, read from the script tokens rather than the
// parsed tree: the game reads them one byte per character, and an entry is
// only ever an id with a word or a brace list of words, however the braces
// around it nest.
#include "province_names.hpp"

#include <algorithm>
#include <set>
#include <system_error>
#include <utility>

#include "core/src/ascii_case.hpp"
#include "gamedata/src/group_lists.hpp"
#include "core/src/json_optional.hpp"
#include "gamedata/src/numbers.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/northgate.hpp"
#include "gamefiles/src/text_encoding.hpp"
#include "gamefiles/src/whole_file.hpp"

namespace rk::map {

namespace {

// The entry points here share one folder, one suffix rule and one parser. load_province_names
// looks for the file of one key and stops at the first that it can read, while
// load_name_assignments goes through the whole listing and keeps the files that name one province.
// Both pass a file's raw bytes to parse_province_names, so they agree on what counts as an entry.
constexpr std::string_view kFolder = "common/province_names";

// Just these two spellings count, so a file ending in ".Txt" is passed over. Both are four
// characters long, and the callers rely on that when they add or cut 4 to get between a stem and a
// file name.
bool has_txt_suffix(std::string_view name) { return name.ends_with(".txt") || name.ends_with(".TXT"); }

// The error code is dropped: an empty optional is all a caller learns, and both callers then go on
// to the next listed file.
std::optional<std::string> read_listed_file(const gamefiles::LayeredDirEntry& listed) {
    std::error_code error;
    return gamefiles::read_whole_file(listed.path, error);
}

std::string source_file_of(std::string_view file_name) { return std::string(kFolder) + "/" + std::string(file_name); }

// Any kind other than "culture" and "group" ranks last, "tag" included.
int kind_rank(std::string_view kind) { return kind == "culture" ? 0 : kind == "group" ? 1 : 2; }

}  // namespace

void to_json(Json& j, const ProvinceNameEntry& v) {
    j = Json::object();
    j["id"] = v.id;
    j["name"] = v.name;
    put_optional(j, "capital", v.capital);
}

void to_json(Json& j, const ProvinceNames& v) {
    j = Json::object();
    j["key"] = v.key;
    j["source_file"] = v.source_file;
    j["exists"] = v.exists;
    j["entries"] = v.entries;
}

void to_json(Json& j, const ProvinceNameAssignment& v) {
    j = Json::object();
    j["key"] = v.key;
    j["label"] = v.label;
    j["kind"] = v.kind;
    j["name"] = v.name;
    put_optional(j, "capital", v.capital);
    j["source_file"] = v.source_file;
}

// Walks the flat token list with one index and keeps no brace depth. For example, `1 = Foo 2 = {
// Bar Baz }` gives id 1 with name Foo and no capital, then id 2 with name Bar and capital Baz.
std::vector<ProvinceNameEntry> parse_province_names(std::string_view bytes) {
    using Kind = gamefiles::ScriptTokenKind;
    const std::vector<gamefiles::ScriptToken> tokens = gamefiles::tokenize_script(bytes);
    // Token offsets count raw bytes, so words are cut from the undecoded input and decoded one by
    // one afterwards. The views point into bytes and are not kept beyond this call.
    auto word = [&](const gamefiles::ScriptToken& t) { return bytes.substr(t.offset, t.length); };
    std::vector<ProvinceNameEntry> entries;
    std::size_t i = 0;
    while (i < tokens.size()) {
        // The bound on i + 2 is tested before tokens[i + 1] is read and also covers the value read
        // below, so a file that ends in `5 =` yields no entry.
        const bool starts_entry =
            tokens[i].kind == Kind::Word && i + 2 < tokens.size() && tokens[i + 1].kind == Kind::Equals;
        if (!starts_entry) {
            ++i;
            continue;
        }
        // An id that does not parse drops the entry, but its value is still consumed below. In
        // `foo = { 12 = Bar }` the inner 12 is therefore just a word of the list, not an entry of
        // its own.
        const std::optional<std::uint32_t> id = gamedata::parse_u32(word(tokens[i]));
        const gamefiles::ScriptToken& value = tokens[i + 2];
        if (value.kind == Kind::Word) {
            if (id) entries.push_back({*id, gamefiles::decode_latin1(word(value)), std::nullopt});
            i += 3;
        } else if (value.kind == Kind::OpenBrace) {
            std::vector<std::string_view> words;
            // The list ends at the first closing brace, even when another brace was opened inside
            // it; tokens that are not words are passed over.
            std::size_t at = i + 3;
            for (; at < tokens.size() && tokens[at].kind != Kind::CloseBrace; ++at)
                if (tokens[at].kind == Kind::Word) words.push_back(word(tokens[at]));
            if (id) {
                ProvinceNameEntry entry{*id, words.empty() ? std::string() : gamefiles::decode_latin1(words[0]),
                                        std::nullopt};
                // Words after the second are ignored, and an empty list gives an empty name
                // without a capital.
                if (words.size() >= 2) entry.capital = gamefiles::decode_latin1(words[1]);
                entries.push_back(std::move(entry));
            }
            // Steps over the closing brace; when the file ends before one, at is already the token
            // count and the outer loop stops.
            i = at < tokens.size() ? at + 1 : at;
        } else {
            ++i;
        }
    }
    return entries;
}

ProvinceNames load_province_names(const gamefiles::GameContext& context, std::string_view key) {
    // This is the answer when no file matches: exists is false and the path is built from the key
    // as given, with ".txt".
    ProvinceNames names{std::string(key), source_file_of(std::string(key) + ".txt"), false, {}};
    for (const gamefiles::LayeredDirEntry& listed : gamefiles::list_layered_dir(context, kFolder)) {
        const std::string_view name = listed.name;
        // Comparing the lengths first makes the prefix comparison cover the whole stem: key "ab"
        // needs 6 characters, so "abc.txt" with 7 is rejected. It also keeps substr within the
        // name.
        if (!has_txt_suffix(name) || name.size() != key.size() + 4 ||
            !core::equals_ignore_ascii_case(name.substr(0, key.size()), key))
            continue;
        const std::optional<std::string> bytes = read_listed_file(listed);
        if (!bytes) continue;
        // From here the path carries the listed file's own spelling. exists becomes true even if
        // the file turns out to hold no entries.
        names.source_file = source_file_of(name);
        names.exists = true;
        names.entries = parse_province_names(*bytes);
        break;
    }
    return names;
}

bool compare_name_assignments(const ProvinceNameAssignment& a, const ProvinceNameAssignment& b) {
    const int rank_a = kind_rank(a.kind);
    const int rank_b = kind_rank(b.kind);
    if (rank_a != rank_b) return rank_a < rank_b;
    return a.key < b.key;
}

std::vector<ProvinceNameAssignment> load_name_assignments(const gamefiles::GameContext& context,
                                                          const gamefiles::LocMap& loc, std::uint32_t id) {
    // A group is known only through the cultures that belong to it; the set folds the repeats from
    // cultures of the same group.
    std::set<std::string, std::less<>> cultures;
    std::set<std::string, std::less<>> groups;
    for (gamedata::GroupMemberEntry& culture : gamedata::load_culture_list(context, loc)) {
        cultures.insert(std::move(culture.key));
        groups.insert(std::move(culture.group));
    }
    std::vector<ProvinceNameAssignment> rows;
    for (const gamefiles::LayeredDirEntry& listed : gamefiles::list_layered_dir(context, kFolder)) {
        if (!has_txt_suffix(listed.name)) continue;
        const std::optional<std::string> bytes = read_listed_file(listed);
        if (!bytes) continue;
        std::vector<ProvinceNameEntry> entries = parse_province_names(*bytes);
        const auto named = std::find_if(entries.begin(), entries.end(),
                                        [&](const ProvinceNameEntry& e) { return e.id == id; });
        if (named == entries.end()) continue;
        std::string stem = listed.name.substr(0, listed.name.size() - 4);
        // The culture test comes first, so a stem that is both a culture and a group key is a
        // culture.
        const char* kind = cultures.contains(stem) ? "culture" : groups.contains(stem) ? "group" : "tag";
        rows.push_back({stem, gamefiles::loc_or_humanized(loc, stem), kind, std::move(named->name),
                        std::move(named->capital), source_file_of(listed.name)});
    }
    // The sort must be stable because two rows can compare equal: "ABC.txt" and "ABC.TXT" both
    // have the stem ABC, and they stay in listing order.
    std::stable_sort(rows.begin(), rows.end(), compare_name_assignments);
    return rows;
}

}  // namespace rk::map
