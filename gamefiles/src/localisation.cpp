// Loading localisation files and the key lookups. Lines are scanned with
// plain searches for line feed, colon and quote: the files are tens of
// megabytes and every command that shows names waits on the first load.
#include "localisation.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <vector>

#include "layered_files.hpp"
#include "text_case.hpp"
#include "text_decode.hpp"
#include "text_encoding.hpp"
#include "white_space.hpp"
#include "whole_file.hpp"

namespace rk::gamefiles {

namespace {

// Rules 2 to 4: the key of an entry line, or nothing.
std::optional<std::string_view> line_key(std::string_view line, std::size_t& colon) {
    std::string_view rest = line;
    while (std::size_t n = unicode_space_at(rest)) rest.remove_prefix(n);
    if (rest.empty() || rest.front() == '#') return std::nullopt;
    colon = line.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view key = trim_unicode_space(line.substr(0, colon));
    if (key.empty()) return std::nullopt;
    return key;
}

}  // namespace

std::optional<LocEntry> parse_loc_entry(std::string_view line) {
    while (line.substr(0, kByteOrderMark.size()) == kByteOrderMark) line.remove_prefix(kByteOrderMark.size());
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::size_t colon = 0;
    std::optional<std::string_view> key = line_key(line, colon);
    if (!key) return std::nullopt;
    const std::size_t open = line.find('"', colon + 1);
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t close = line.rfind('"');
    if (close == open) return std::nullopt;
    return LocEntry{*key, line.substr(open + 1, close - open - 1)};
}

std::optional<std::string> parse_loc_line(std::string_view line) {
    std::size_t colon = 0;
    std::optional<std::string_view> key = line_key(line, colon);
    if (!key || line.find('"', colon + 1) == std::string_view::npos) return std::nullopt;
    return std::string(*key);
}

void add_localisation_text(std::string_view text, LocMap& into) {
    std::size_t start = 0;
    while (start < text.size()) {
        const char* found = static_cast<const char*>(std::memchr(text.data() + start, '\n', text.size() - start));
        const std::size_t end = found ? static_cast<std::size_t>(found - text.data()) : text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (std::optional<LocEntry> entry = parse_loc_entry(line))
            into.insert_or_assign(std::string(entry->key), entry->value);
        start = end + 1;
    }
}

LocMap load_localisation(const GameContext& context) {
    const std::vector<std::filesystem::path> files = list_localisation_files(context, "_l_english.yml");
    // Sized up front from the files' bytes (entry lines run to about a
    // hundred bytes) to spare the map most of its rehashing.
    std::uintmax_t bytes = 0;
    for (const std::filesystem::path& file : files) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(file, error);
        if (!error) bytes += size;
    }
    LocMap map;
    map.reserve(static_cast<std::size_t>(bytes / 128));
    for (const std::filesystem::path& file : files) {
        std::error_code error;
        std::optional<std::string> bytes = read_whole_file(file, error);
        if (!bytes) continue;
        decode_utf8_lossy_in_place(*bytes);
        add_localisation_text(*bytes, map);
    }
    return map;
}

std::string humanize_key(std::string_view key) {
    std::string out;
    out.reserve(key.size() + 4);
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(key.find('_', start), key.size());
        const std::string_view piece = key.substr(start, end - start);
        if (start > 0) out += ' ';
        if (!piece.empty()) {
            // The first character is one UTF-8 sequence; a stray byte counts
            // as one character (and comes out as U+FFFD).
            const auto lead = static_cast<std::uint8_t>(piece[0]);
            std::size_t len = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            len = std::min(len, piece.size());
            out += to_unicode_upper(piece.substr(0, len));
            out += piece.substr(len);
        }
        if (end == key.size()) break;
        start = end + 1;
    }
    return out;
}

std::string loc_or(const LocMap& map, std::string_view key, std::string_view fallback) {
    auto it = map.find(key);
    return it != map.end() ? it->second : std::string(fallback);
}

std::string loc_or_humanized(const LocMap& map, std::string_view key) {
    auto it = map.find(key);
    return it != map.end() ? it->second : humanize_key(key);
}

}  // namespace rk::gamefiles
