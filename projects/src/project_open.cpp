// Opening and validating project folders.
#include "project_open.hpp"

#include "edits/src/journaled_commit.hpp"

#include <utf8proc.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/src/json_optional.hpp"
#include "core/src/text_decode.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/northgate.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/text_case.hpp"
#include "gamefiles/src/white_space.hpp"
#include "project_folder.hpp"

namespace rk::projects {

namespace fs = std::filesystem;

namespace {

// Names and describes project folders. open_mod first finishes an interrupted save, then reads the
// descriptor and lists the top-level entries. scan_descriptor_pairs turns the descriptor text into
// pairs, sharing one byte position that its helpers advance by reference, and apply_pair folds the
// pairs into a ModInfo in file order. validate_project takes the script parser instead, so the two
// can answer different names when a descriptor repeats its name line.
struct Char {
    std::int32_t code_point;
    std::size_t length;
};

// The character at pos; a byte that starts no valid sequence is taken alone.
Char char_at(std::string_view text, std::size_t pos) {
    utf8proc_int32_t code_point = 0;
    utf8proc_ssize_t n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + pos),
                                          static_cast<utf8proc_ssize_t>(text.size() - pos), &code_point);
    // A length of 1 keeps every caller moving past a bad byte. U+FFFD is a symbol, so such a byte
    // also ends a key.
    if (n <= 0) return {0xFFFD, 1};
    return {code_point, static_cast<std::size_t>(n)};
}

// Letters, numbers and "_". By general category: the few marks and symbols
// that Unicode also counts as alphabetic (Other_Alphabetic) never belong to
// the keys this reader looks for, so treating them as key ends changes
// nothing it reports.
bool is_key_char(std::int32_t code_point) {
    // The underscore is punctuation by category, so the switch below would reject it.
    if (code_point == '_') return true;
    switch (utf8proc_category(code_point)) {
        case UTF8PROC_CATEGORY_LU:
        case UTF8PROC_CATEGORY_LL:
        case UTF8PROC_CATEGORY_LT:
        case UTF8PROC_CATEGORY_LM:
        case UTF8PROC_CATEGORY_LO:
        case UTF8PROC_CATEGORY_ND:
        case UTF8PROC_CATEGORY_NL:
        case UTF8PROC_CATEGORY_NO:
            return true;
        default:
            return false;
    }
}

void skip_space(std::string_view text, std::size_t& pos) {
    while (pos < text.size()) {
        std::size_t n = gamefiles::unicode_space_at(text, pos);
        if (n == 0) return;
        pos += n;
    }
}

// From just past an opening quote to the next quote, which is consumed; an
// unclosed quote runs to the end.
std::string quoted_text(std::string_view text, std::size_t& pos) {
    // There are no escapes: a backslash before a quote is plain text and the quote still closes
    // the value.
    std::size_t close = text.find('"', pos);
    if (close == std::string_view::npos) close = text.size();
    std::string value(text.substr(pos, close - pos));
    pos = close < text.size() ? close + 1 : close;
    return value;
}

// A repeated name, version, supported_version or tags overwrites the earlier one, so the last
// wins, while each replace_path is added. A value of the wrong shape, such as a plain text for
// tags, is ignored. The texts are moved out, so the pair is spent afterwards.
void apply_pair(ModInfo& info, DescriptorPair& pair) {
    auto* text = std::get_if<std::string>(&pair.value);
    auto* list = std::get_if<std::vector<std::string>>(&pair.value);
    if (pair.key == "name" && text)
        info.name = std::move(*text);
    else if (pair.key == "version" && text)
        info.version = std::move(*text);
    else if (pair.key == "supported_version" && text)
        info.supported_version = std::move(*text);
    else if (pair.key == "tags" && list)
        info.tags = std::move(*list);
    else if (pair.key == "replace_path" && text)
        info.replace_paths.push_back(std::move(*text));
}

}  // namespace

void to_json(Json& j, const ModInfo& info) {
    j = Json::object();
    j["path"] = info.path;
    j["name"] = info.name;
    put_optional(j, "version", info.version);
    put_optional(j, "supported_version", info.supported_version);
    j["tags"] = info.tags;
    j["replace_paths"] = info.replace_paths;
    j["has_descriptor"] = info.has_descriptor;
    j["directories"] = info.directories;
    j["files"] = info.files;
}

std::vector<DescriptorPair> scan_descriptor_pairs(std::string_view text) {
    std::vector<DescriptorPair> pairs;
    std::size_t pos = 0;
    // Each round must either leave the loop or move pos forward, or the scan would not end on odd
    // input.
    while (true) {
        skip_space(text, pos);
        if (pos >= text.size()) break;
        if (text[pos] == '#') {
            std::size_t line_end = text.find('\n', pos);
            pos = line_end == std::string_view::npos ? text.size() : line_end + 1;
            continue;
        }
        std::size_t key_start = pos;
        while (pos < text.size()) {
            Char c = char_at(text, pos);
            if (!is_key_char(c.code_point)) break;
            pos += c.length;
        }
        // Nothing here can start a key, for example a stray "}". The whole character is stepped
        // over, so the scan does not resume in the middle of a multi-byte sequence.
        if (pos == key_start) {
            pos += char_at(text, pos).length;
            continue;
        }
        std::string key(text.substr(key_start, pos - key_start));
        skip_space(text, pos);
        if (pos >= text.size()) break;
        // A word without "=" yields no pair, and the character that stopped it is looked at again
        // as a possible key start: "a b=1" gives only b with "1".
        if (text[pos] != '=') continue;
        ++pos;
        skip_space(text, pos);
        if (pos < text.size() && text[pos] == '"') {
            ++pos;
            pairs.push_back({std::move(key), quoted_text(text, pos)});
        } else if (pos < text.size() && text[pos] == '{') {
            ++pos;
            std::vector<std::string> list;
            // Only quoted texts become list entries; bare words between them are passed over. The
            // first "}" outside quotes ends the list, and a list that is never closed is still
            // reported with what it held.
            while (pos < text.size()) {
                if (text[pos] == '"') {
                    ++pos;
                    list.push_back(quoted_text(text, pos));
                } else if (text[pos] == '}') {
                    ++pos;
                    break;
                } else {
                    pos += char_at(text, pos).length;
                }
            }
            pairs.push_back({std::move(key), std::move(list)});
        } else {
            // A bare value ends only at white space, so "1.2}" is taken whole. When the text ends
            // right after "=", the value is empty.
            std::size_t value_start = pos;
            while (pos < text.size() && gamefiles::unicode_space_at(text, pos) == 0) pos += char_at(text, pos).length;
            pairs.push_back({std::move(key), std::string(text.substr(value_start, pos - value_start))});
        }
    }
    return pairs;
}

Result<std::string> validate_project(std::string_view path) {
    fs::path folder{std::string(path)};
    if (!looks_like_mod_project(folder))
        return fail(std::string(path) +
                    " does not look like an RK4 mod project (no .mod descriptor or game folders like common/, map/, "
                    "history/).");
    // A blank name is answered as it stands here, whereas descriptor_name would treat it as none.
    if (std::optional<std::string> text = gamefiles::read_descriptor_text(folder)) {
        if (std::optional<std::string> name = gamefiles::find_scalar(gamefiles::parse_script(*text), "name"))
            return *name;
    }
    return folder_own_name(path).value_or(std::string(path));
}

// Any directory can be opened: looks_like_mod_project is not asked, and a folder without a
// descriptor just keeps has_descriptor false.
Result<ModInfo> open_mod(std::string_view path) {
    fs::path folder{std::string(path)};
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return fail("Not a directory: " + std::string(path));
    // A save cut short is finished first, so the project opens as the old or
    // the new files, never a mix.
    if (auto recovered = edits::recover_interrupted_save(folder); !recovered) return recovered.failure();
    ModInfo info;
    info.path = std::string(path);
    // The fallback has to be set before the descriptor is read, since apply_pair overwrites it
    // when a name is found.
    info.name = folder_own_name(path).value_or(std::string(path));
    // Strictly: a descriptor that is not valid UTF-8 is read as none.
    if (std::optional<std::string> text = gamefiles::read_descriptor_bytes(folder, core::is_valid_utf8)) {
        info.has_descriptor = true;
        for (DescriptorPair& pair : scan_descriptor_pairs(*text)) apply_pair(info, pair);
    }
    fs::directory_iterator it(folder, ec);
    if (ec) return fail("Failed to read directory: " + ec.message());
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::error_code kind_error;
        // symlink_status does not follow links, so a link to a folder is listed among the files.
        bool is_folder = fs::is_directory(it->symlink_status(kind_error));
        if (kind_error) continue;
        (is_folder ? info.directories : info.files).push_back(gamefiles::path_text(it->path().filename()));
    }
    // Names that differ only in case compare equal, and the stable sort leaves them in the order
    // the directory gave.
    for (auto* list : {&info.directories, &info.files})
        std::stable_sort(list->begin(), list->end(),
                         [](const std::string& a, const std::string& b) { return gamefiles::less_ignore_case(a, b); });
    return info;
}

}  // namespace rk::projects
