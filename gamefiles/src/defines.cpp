// Reading the define files by their line grammar, merging the installation's
// and the mod's defines, and the simpler quoted-value scan for the playable
// date range.
#include "defines.hpp"

#include <algorithm>
#include <system_error>

#include "core/src/ascii_case.hpp"
#include "core/src/json_optional.hpp"
#include "core/src/text_decode.hpp"
#include "layered_files.hpp"
#include "root_links.hpp"
#include "text_lines.hpp"
#include "white_space.hpp"
#include "whole_file.hpp"

namespace rk::gamefiles {

namespace fs = std::filesystem;

namespace {

// Reads Lua define files line by line, without running them, into tables keyed by namespace and
// key. The files of a root are listed in a fixed order and read one after another, later values
// replacing earlier ones. Installation and mod get a table each but share one namespace order,
// from which merge_defines builds the sorted entries with their base values. The playable dates
// take a separate path that only looks for quoted values and falls back to defaults.
bool is_name(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), core::is_ascii_word_char);
}

// Relies on unicode_space_at giving the byte length of a space at the start of the text, and zero
// where there is none.
bool is_indented(std::string_view line) { return unicode_space_at(line) > 0; }

// Bytes that are not valid UTF-8 are replaced rather than refused, so one bad character does not
// lose the whole file. An unreadable file gives nothing.
std::optional<std::string> read_define_file(const fs::path& path) {
    std::error_code error;
    std::optional<std::string> bytes = read_whole_file(path, error);
    if (bytes) core::decode_utf8_lossy_in_place(*bytes);
    return bytes;
}

// A stored value is neither empty nor a table.
bool is_define_value(std::string_view value) { return !value.empty() && value.front() != '{'; }

}  // namespace

// The returned order is the reading order, and with it the precedence: defines.lua comes first, so
// files of the defines folder override it.
std::vector<fs::path> list_define_files(const fs::path& root) {
    std::vector<fs::path> files;
    std::error_code error;
    if (fs::is_regular_file(root / "common" / "defines.lua", error) && stays_in_root(root, "common/defines.lua"))
        files.push_back(root / "common" / "defines.lua");
    std::vector<fs::path> folder_files;
    // A missing folder only sets the error, and the list then holds at most defines.lua.
    fs::directory_iterator it(root / "common" / "defines", error);
    if (!error && stays_in_root(root, "common/defines")) {
        for (; it != fs::directory_iterator(); it.increment(error)) {
            if (error) break;
            std::error_code type_error;
            // Uses an error of its own, so an entry whose type cannot be read is skipped without
            // touching the error that ends the loop. Entries that link out of the root are left
            // out.
            if (!it->is_regular_file(type_error) || links_out_of(*it, root)) continue;
            const std::string extension = it->path().extension().native();
            if (core::equals_ignore_ascii_case(extension, ".lua")) folder_files.push_back(it->path());
        }
    }
    // A directory is iterated in no set order. Without the sort, which of two files wins a key
    // could differ between machines.
    std::sort(folder_files.begin(), folder_files.end(),
              [](const fs::path& a, const fs::path& b) { return path_order_less(a, b); });
    files.insert(files.end(), folder_files.begin(), folder_files.end());
    return files;
}

// Accepts "NGame = {" at the start of a line and returns NGame. An indented line, a value after
// the brace or a name that does not begin with N is no opener. The result points into the given
// line and lives no longer than it.
std::optional<std::string_view> define_namespace_opener(std::string_view line) {
    if (is_indented(line)) return std::nullopt;
    const std::string_view t = trim_unicode_space(line);
    const std::size_t eq = t.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view left = trim_unicode_space(t.substr(0, eq));
    if (trim_unicode_space(t.substr(eq + 1)) != "{" || !left.starts_with('N') || !is_name(left)) return std::nullopt;
    return left;
}

// Cuts the comment, then one trailing comma, then the space that stood before the comma: "5 , --
// days" becomes "5". Without a comment find gives npos, and substr keeps the whole text.
std::string_view clean_define_value(std::string_view text) {
    text = trim_unicode_space(text.substr(0, text.find("--")));
    if (text.ends_with(',')) text.remove_suffix(1);
    return trim_unicode_space(text);
}

// Takes the part after the prefix up to the first dot as the namespace and the part after the last
// dot as the key. NDefines.NGame.START_DATE gives NGame and START_DATE; anything between those two
// dots is dropped. A name with no second dot is refused.
std::optional<DottedDefine> split_dotted_define(std::string_view name) {
    constexpr std::string_view kPrefix = "NDefines.";
    if (!name.starts_with(kPrefix)) return std::nullopt;
    name.remove_prefix(kPrefix.size());
    const std::size_t first_dot = name.find('.');
    if (first_dot == std::string_view::npos) return std::nullopt;
    return DottedDefine{name.substr(0, first_dot), name.substr(name.rfind('.') + 1)};
}

// Keeps the order of first appearance, without repeats, for the later sort.
void note_namespace(NamespaceOrder& order, std::string_view define_namespace) {
    if (std::find(order.begin(), order.end(), define_namespace) == order.end()) order.emplace_back(define_namespace);
}

// Adds to the table and order it is given, so calling it for file after file layers them. The open
// namespace, however, starts empty with each text.
void read_define_text(std::string_view text, DefineTable& table, NamespaceOrder& order) {
    std::optional<std::string> current;
    auto store = [&](std::string_view define_namespace, std::string_view key, std::string value) {
        // Refused values return before the namespace is noted, so a namespace holding only tables
        // or empty values gets no place in the order.
        if (!is_define_value(value)) return;
        note_namespace(order, define_namespace);
        // Overwrites, so the last value read for a key stands.
        table.insert_or_assign({std::string(define_namespace), std::string(key)}, std::move(value));
    };
    for_each_line(text, [&](const TextLine& text_line) {
        const std::string_view line = text_line.bytes;
        const std::string_view t = trim_unicode_space(line);
        if (t.empty() || t.starts_with("--")) return;
        if (std::optional<std::string_view> opened = define_namespace_opener(line)) {
            // The outer "NDefines = {" is recognised as an opener but sets no namespace, since its
            // members are namespaces and not values.
            if (*opened != "NDefines") current = std::string(*opened);
            return;
        }
        // Tested on the trimmed line, so dotted assignments work with or without indentation and
        // need no open namespace. They also leave the open one as it was.
        if (t.starts_with("NDefines.")) {
            const std::size_t eq = t.find('=');
            if (eq == std::string_view::npos) return;
            if (std::optional<DottedDefine> name = split_dotted_define(trim_unicode_space(t.substr(0, eq))))
                store(name->define_namespace, name->key, std::string(clean_define_value(t.substr(eq + 1))));
            return;
        }
        // Plain keys count only when indented below an opener. A closing brace does not end the
        // namespace; the next opener replaces it.
        if (!current || !is_indented(line)) return;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) return;
        const std::string_view key = trim_unicode_space(line.substr(0, eq));
        // Keys that are not plain words, such as a bracketed one, are skipped.
        if (is_name(key)) store(*current, key, std::string(clean_define_value(line.substr(eq + 1))));
    });
}

// The order comes from the caller so that several roots can extend the same one; the table is new
// for each root.
DefineTable read_define_table(const fs::path& root, NamespaceOrder& order) {
    DefineTable table;
    for (const fs::path& file : list_define_files(root)) {
        if (std::optional<std::string> text = read_define_file(file)) read_define_text(*text, table, order);
    }
    return table;
}

// Checks the spelling only and computes no value, so size and precision do not matter. "-1.5e3"
// passes: the sign goes, 1 and 5 are counted around the point, and the exponent has a digit. "1."
// and ".5" pass too, while "." has no digit and "1e" no exponent.
bool is_define_number(std::string_view t) {
    if (t.starts_with('+') || t.starts_with('-')) t.remove_prefix(1);
    if (core::equals_ignore_ascii_case(t, "inf") || core::equals_ignore_ascii_case(t, "infinity") ||
        core::equals_ignore_ascii_case(t, "nan"))
        return true;
    std::size_t i = 0;
    std::size_t digits = 0;
    auto is_digit = [&](std::size_t k) { return k < t.size() && t[k] >= '0' && t[k] <= '9'; };
    while (is_digit(i)) ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (is_digit(i)) ++i, ++digits;
    }
    // Digits before and after the point are counted together, so either side may be empty but not
    // both.
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (!is_digit(i)) return false;
        while (is_digit(i)) ++i;
    }
    // Anything left over makes it no number: "0x10" stops at the x.
    return i == t.size();
}

// Quotes are tested first, so a quoted "true" or "12" remains a string. Booleans come out in lower
// case, numbers keep their spelling, and whatever fits nothing else is a string as it stands. The
// length test keeps a lone quote mark from being taken as both ends.
ClassifiedDefine classify_define_value(std::string_view raw) {
    const std::string_view t = trim_unicode_space(raw);
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"') return {"string", std::string(t.substr(1, t.size() - 2))};
    if (core::equals_ignore_ascii_case(t, "true")) return {"bool", "true"};
    if (core::equals_ignore_ascii_case(t, "false")) return {"bool", "false"};
    if (is_define_number(t)) return {"number", std::string(t)};
    return {"string", std::string(t)};
}

// The key names are camel case where the fields are not, so a renamed field must not change them
// by accident.
void to_json(Json& j, const DefineEntry& e) {
    j = Json::object();
    j["namespace"] = e.define_namespace;
    j["key"] = e.key;
    j["dotted"] = e.dotted;
    j["value"] = e.value;
    j["valueType"] = e.value_type;
    put_optional(j, "baseValue", e.base_value);
    j["overridden"] = e.overridden;
}

// Yields one entry per namespace and key found in either table. The mod's value is the effective
// one; the installation's is kept beside it if there is one.
std::vector<DefineEntry> merge_defines(const DefineTable& base, const DefineTable& mod, const NamespaceOrder& order) {
    std::vector<DefineEntry> entries;
    auto add = [&](const std::pair<std::string, std::string>& pair) {
        auto in_base = base.find(pair);
        auto in_mod = mod.find(pair);
        // The pair comes from one of the two tables, so in_base can be read whenever the mod lacks
        // it.
        const std::string& raw = in_mod != mod.end() ? in_mod->second : in_base->second;
        ClassifiedDefine effective = classify_define_value(raw);
        DefineEntry entry;
        entry.define_namespace = pair.first;
        entry.key = pair.second;
        entry.dotted = "NDefines." + pair.first + "." + pair.second;
        entry.value = std::move(effective.value);
        entry.value_type = std::move(effective.value_type);
        if (in_base != base.end()) entry.base_value = classify_define_value(in_base->second).value;
        // Means that the mod sets the key, even to the same value or to a key the installation
        // does not have.
        entry.overridden = in_mod != mod.end();
        entries.push_back(std::move(entry));
    };
    for (const auto& [pair, raw] : base) add(pair);
    // Pairs the base also has were added above with the mod's value already in place; adding them
    // again would give duplicates.
    for (const auto& [pair, raw] : mod)
        if (!base.contains(pair)) add(pair);

    // A namespace missing from order counts as after every listed one.
    std::vector<std::size_t> position(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        position[i] = static_cast<std::size_t>(std::find(order.begin(), order.end(), entries[i].define_namespace) -
                                               order.begin());
    // Sorts indices and not the entries, because position is tied to the places the entries were
    // first put in.
    std::vector<std::size_t> index(entries.size());
    for (std::size_t i = 0; i < index.size(); ++i) index[i] = i;
    // Orders by namespace position, then namespace name, then key. The name decides between
    // namespaces that share the position past the end. A namespace and key pair occurs once, so no
    // two entries tie.
    std::sort(index.begin(), index.end(), [&](std::size_t x, std::size_t y) {
        const DefineEntry& a = entries[x];
        const DefineEntry& b = entries[y];
        if (position[x] != position[y]) return position[x] < position[y];
        if (a.define_namespace != b.define_namespace) return a.define_namespace < b.define_namespace;
        return a.key < b.key;
    });
    std::vector<DefineEntry> sorted;
    sorted.reserve(entries.size());
    // Each index occurs once, so moving the entries out is sound.
    for (std::size_t i : index) sorted.push_back(std::move(entries[i]));
    return sorted;
}

// The installation must be read first: its namespaces then lead the shared order, and those only
// the mod has follow.
std::vector<DefineEntry> load_defines(const GameContext& context) {
    NamespaceOrder order;
    const DefineTable base = read_define_table(context.install_root, order);
    const DefineTable mod = context.mod_root ? read_define_table(*context.mod_root, order) : DefineTable{};
    return merge_defines(base, mod, order);
}

// A simpler scan than read_define_text: it tracks no namespace and takes the first quoted text
// after the equals sign. Later matches replace earlier ones, across files and roots.
std::string read_define_value(const GameContext& context, std::string_view key, std::string_view default_value) {
    std::string result(default_value);
    // The leading dot forces a match on a whole name part: NDefines.NGame.START_DATE fits
    // START_DATE, but NGame.RESTART_DATE does not.
    const std::string dotted_key = "." + std::string(key);
    auto scan = [&](const fs::path& root) {
        for (const fs::path& file : list_define_files(root)) {
            std::optional<std::string> text = read_define_file(file);
            if (!text) continue;
            for_each_line(*text, [&](const TextLine& text_line) {
                const std::string_view line = text_line.bytes;
                std::string_view body = line;
                while (std::size_t n = unicode_space_at(body)) body.remove_prefix(n);
                if (body.starts_with("--")) return;
                const std::size_t eq = line.find('=');
                if (eq == std::string_view::npos) return;
                const std::string_view left = trim_unicode_space(line.substr(0, eq));
                if (left != key && !left.ends_with(dotted_key)) return;
                // A matching line without a complete pair of quotes is passed over, and the value
                // found so far stays.
                const std::size_t open = line.find('"', eq + 1);
                if (open == std::string_view::npos) return;
                const std::size_t close = line.find('"', open + 1);
                if (close == std::string_view::npos) return;
                result = std::string(line.substr(open + 1, close - open - 1));
            });
        }
    };
    // The installation goes first so that a mod's value can replace it; the default survives only
    // if neither gives one.
    scan(context.install_root);
    if (context.mod_root) scan(*context.mod_root);
    return result;
}

void to_json(Json& j, const DefineDates& dates) {
    j = Json::object();
    j["startDate"] = dates.start_date;
    j["endDate"] = dates.end_date;
}

// Each date is looked up on its own, so a mod may change one and leave the other to the
// installation or the default.
DefineDates load_define_dates(const GameContext& context) {
    return DefineDates{read_define_value(context, "START_DATE", "1444.11.11"),
                       read_define_value(context, "END_DATE", "1821.1.2")};
}

}  // namespace rk::gamefiles
