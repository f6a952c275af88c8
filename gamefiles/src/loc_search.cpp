// The localisation search. Tens of megabytes are scanned on every call
// (page turns included), so a file is lower-cased once as a whole, byte
// positions kept, and the needle is looked for in that copy with memmem;
// only the lines holding it are parsed. A file in which some character's
// lower case has another byte length (rare outside Turkish capitals) is
// matched entry by entry instead.
#include "loc_search.hpp"

#include <cstring>
#include <limits>
#include <system_error>

#include "core/src/ascii_case.hpp"
#include "core/src/text_decode.hpp"
#include "layered_files.hpp"
#include "localisation.hpp"
#include "text_case.hpp"
#include "white_space.hpp"
#include "whole_file.hpp"

namespace rk::gamefiles {

namespace fs = std::filesystem;

namespace {

// The file's path relative to root when it lies under it.
std::optional<std::string> relative_to(const fs::path& root, const fs::path& path) {
    const std::string& r = root.native();
    std::string_view p = path.native();
    if (r.empty() || !p.starts_with(r)) return std::nullopt;
    p.remove_prefix(r.size());
    if (!r.ends_with('/')) {
        if (!p.starts_with('/')) return std::nullopt;
        p.remove_prefix(1);
    }
    return std::string(p);
}

struct FileInfo {
    std::string file;
    FileOrigin origin;
    std::string language;
};

FileInfo describe_file(const GameContext& context, const fs::path& path) {
    FileInfo info{path_text(path), FileOrigin::Base, loc_file_language(core::decode_utf8_lossy(path.filename().native()))};
    std::optional<std::string> rel = context.mod_root ? relative_to(*context.mod_root, path) : std::nullopt;
    if (rel) info.origin = FileOrigin::Mod;
    else rel = relative_to(context.install_root, path);
    if (rel) info.file = core::decode_utf8_lossy(*rel);
    for (char& c : info.file)
        if (c == '\\') c = '/';
    return info;
}

std::size_t sequence_length(unsigned char lead) { return lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

// The text lower-cased into out at the same byte positions; false when a
// character's lower case has another length, so positions would shift.
// The text is valid UTF-8.
bool lower_keeping_positions(std::string_view text, std::string& out) {
    out.resize(text.size());
    std::string last_char, last_lower;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out[i] = core::ascii_lower(static_cast<char>(b));
            ++i;
            continue;
        }
        const std::size_t len = std::min(sequence_length(b), text.size() - i);
        const std::string_view ch = text.substr(i, len);
        // Texts repeat their few non-ASCII characters (colour codes, accents).
        if (ch != last_char) {
            last_char = ch;
            last_lower = to_unicode_lower(ch);
        }
        if (last_lower.size() != len) return false;
        std::memcpy(out.data() + i, last_lower.data(), len);
        i += len;
    }
    return true;
}

bool contains(std::string_view haystack, std::string_view needle) {
    return ::memmem(haystack.data(), haystack.size(), needle.data(), needle.size()) != nullptr;
}

struct Scan {
    std::uint64_t offset;
    std::uint64_t end;
    LocSearchPage& page;
    const FileInfo* file = nullptr;

    void count(const LocEntry& entry) {
        if (page.total >= offset && page.total < end)
            page.hits.push_back({std::string(entry.key), std::string(entry.value), file->file, file->origin, file->language});
        ++page.total;
    }
};

// The line of text that holds pos; next is the position after its line feed.
std::string_view line_at(std::string_view text, std::size_t pos, std::size_t& next) {
    const void* before = pos > 0 ? ::memrchr(text.data(), '\n', pos) : nullptr;
    const std::size_t start = before ? static_cast<const char*>(before) - text.data() + 1 : 0;
    const void* after = std::memchr(text.data() + pos, '\n', text.size() - pos);
    const std::size_t end = after ? static_cast<const char*>(after) - text.data() : text.size();
    next = end + 1;
    return text.substr(start, end - start);
}

// Calls f with every entry of the text, in line order.
template <class F>
void for_each_entry(std::string_view text, F&& f) {
    std::size_t start = 0;
    while (start < text.size()) {
        const void* found = std::memchr(text.data() + start, '\n', text.size() - start);
        const std::size_t end = found ? static_cast<const char*>(found) - text.data() : text.size();
        if (std::optional<LocEntry> entry = parse_loc_entry(text.substr(start, end - start))) f(*entry);
        start = end + 1;
    }
}

void scan_matching_entries(std::string_view text, std::string_view needle, std::string& lowered, Scan& scan) {
    if (!lower_keeping_positions(text, lowered)) {
        for_each_entry(text, [&](const LocEntry& entry) {
            if (contains(to_unicode_lower(entry.key), needle) || contains(to_unicode_lower(entry.value), needle))
                scan.count(entry);
        });
        return;
    }
    const std::string_view low = lowered;
    auto lowered_part = [&](std::string_view part) { return low.substr(part.data() - text.data(), part.size()); };
    std::size_t from = 0;
    while (from < text.size()) {
        const void* hit = ::memmem(low.data() + from, low.size() - from, needle.data(), needle.size());
        if (!hit) break;
        std::size_t next = 0;
        const std::string_view line = line_at(text, static_cast<const char*>(hit) - low.data(), next);
        std::optional<LocEntry> entry = parse_loc_entry(line);
        if (entry && (contains(lowered_part(entry->key), needle) || contains(lowered_part(entry->value), needle)))
            scan.count(*entry);
        from = next;
    }
}

}  // namespace

void to_json(Json& j, const LocHit& hit) {
    j = Json::object();
    j["key"] = hit.key;
    j["value"] = hit.value;
    j["file"] = hit.file;
    j["origin"] = hit.origin;
    j["language"] = hit.language;
}

void to_json(Json& j, const LocSearchPage& page) {
    j = Json::object();
    j["hits"] = page.hits;
    j["total"] = page.total;
    j["offset"] = page.offset;
    j["limit"] = page.limit;
}

std::string loc_file_language(std::string_view file_name) {
    const std::size_t marker = file_name.find("_l_");
    if (marker == std::string_view::npos || !file_name.ends_with(".yml") || marker + 3 > file_name.size() - 4)
        return "english";
    return std::string(file_name.substr(marker + 3, file_name.size() - 4 - (marker + 3)));
}

LocSearchPage search_localisation(const GameContext& context, std::string_view query, std::uint64_t offset,
                                  std::uint64_t limit) {
    const std::string needle = to_unicode_lower(trim_unicode_space(query));
    const std::uint64_t end =
        limit > std::numeric_limits<std::uint64_t>::max() - offset ? std::numeric_limits<std::uint64_t>::max() : offset + limit;
    LocSearchPage page;
    page.offset = offset;
    page.limit = limit;
    Scan scan{offset, end, page};
    std::string lowered;
    for (const fs::path& path : list_localisation_files(context, "_l_english.yml")) {
        std::error_code error;
        std::optional<std::string> bytes = read_whole_file(path, error);
        if (!bytes) continue;
        core::decode_utf8_lossy_in_place(*bytes);
        const FileInfo info = describe_file(context, path);
        scan.file = &info;
        if (needle.empty()) for_each_entry(*bytes, [&](const LocEntry& entry) { scan.count(entry); });
        else scan_matching_entries(*bytes, needle, lowered, scan);
    }
    return page;
}

}  // namespace rk::gamefiles
