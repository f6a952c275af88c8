// The project search. Every kept file is read and searched on every call,
// so the common case, a file of plain ASCII bytes, is lowered whole and
// searched with memmem: only the lines that hold the needle are looked at.
// Other files go line by line through the Unicode lower-case mapping.
#include "project_search.hpp"

#include <cstring>
#include <limits>
#include <system_error>

#include "core/src/ascii_case.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/text_case.hpp"
#include "gamefiles/src/white_space.hpp"
#include "gamefiles/src/whole_file.hpp"
#include "journaled_commit.hpp"
#include "project_text.hpp"

namespace rk::edits {

namespace {

bool is_ascii(std::string_view bytes) {
    std::size_t i = 0;
    std::uint64_t high = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        high |= word;
    }
    for (; i < bytes.size(); ++i) high |= static_cast<unsigned char>(bytes[i]);
    return (high & 0x8080808080808080ull) == 0;
}

std::string_view trim_end(std::string_view line) {
    const std::string_view trimmed = gamefiles::trim_unicode_space(line);
    if (trimmed.empty()) return line.substr(0, 0);
    return line.substr(0, static_cast<std::size_t>(trimmed.data() - line.data()) + trimmed.size());
}

std::uint64_t characters_in(std::string_view utf8) {
    std::uint64_t count = 0;
    for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// Calls match(line number, column, line text) for the first match of every
// matching line, in order, until it answers false. The needle is lower case
// and neither starts nor ends with white space, so a match lies inside the
// line's text without its end white space.
template <class Match>
void scan_text(std::string_view text, bool ascii, std::string_view needle, std::string& lowered, Match&& match) {
    // A line never holds a line feed.
    if (needle.find('\n') != std::string_view::npos) return;
    if (ascii) {
        core::ascii_lower_into(text, lowered);
        const char* base = lowered.data();
        const std::size_t size = lowered.size();
        std::size_t pos = 0;  // the start of a line
        std::uint64_t line = 1;
        while (pos < size) {
            const void* found = ::memmem(base + pos, size - pos, needle.data(), needle.size());
            if (!found) return;
            const std::size_t hit = static_cast<std::size_t>(static_cast<const char*>(found) - base);
            std::size_t start = pos;
            for (const char* feed; (feed = static_cast<const char*>(std::memchr(base + start, '\n', hit - start)));) {
                ++line;
                start = static_cast<std::size_t>(feed - base) + 1;
            }
            const void* feed = std::memchr(base + hit, '\n', size - hit);
            const std::size_t end = feed ? static_cast<std::size_t>(static_cast<const char*>(feed) - base) : size;
            if (!match(line, static_cast<std::uint64_t>(hit - start), trim_end(text.substr(start, end - start))))
                return;
            pos = end + 1;
            ++line;
        }
        return;
    }
    std::uint64_t number = 0;
    for (std::string_view line : text_lines(text)) {
        ++number;
        const std::string_view trimmed = trim_end(line);
        std::string unicode_lowered;
        std::string_view lower_line;
        if (is_ascii(trimmed)) {
            core::ascii_lower_into(trimmed, lowered);
            lower_line = lowered;
        } else {
            unicode_lowered = gamefiles::to_unicode_lower(trimmed);
            lower_line = unicode_lowered;
        }
        const std::size_t at = lower_line.find(needle);
        if (at == std::string_view::npos) continue;
        if (!match(number, characters_in(lower_line.substr(0, at)), trimmed)) return;
    }
}

std::string_view without_slashes(std::string_view folder) {
    while (!folder.empty() && folder.front() == '/') folder.remove_prefix(1);
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    return folder;
}

}  // namespace

void to_json(Json& j, const ProjectSearchHit& hit) {
    j = Json::object();
    j["file"] = hit.file;
    j["origin"] = hit.origin;
    j["line"] = hit.line;
    j["col"] = hit.col;
    j["text"] = hit.text;
}

void to_json(Json& j, const ProjectSearchPage& page) {
    j = Json::object();
    j["hits"] = page.hits;
    j["total"] = page.total;
    j["offset"] = page.offset;
    j["limit"] = page.limit;
    j["capped"] = page.capped;
}

Result<ProjectSearchPage> search_project_files(const gamefiles::GameContext& context, std::string_view query,
                                               std::string_view scope, const std::optional<std::string>& folder,
                                               std::uint64_t offset, std::uint64_t limit) {
    ProjectSearchPage page;
    page.offset = offset;
    page.limit = limit;
    const std::string needle = gamefiles::to_unicode_lower(gamefiles::trim_unicode_space(query));
    if (needle.empty()) return page;
    const std::uint64_t window_end =
        limit > std::numeric_limits<std::uint64_t>::max() - offset ? std::numeric_limits<std::uint64_t>::max()
                                                                    : offset + limit;

    std::string_view listed;
    if (scope == "folder") {
        listed = without_slashes(folder ? std::string_view(*folder) : std::string_view());
        if (gamefiles::leaves_root(listed)) return fail("File not found: " + folder.value_or(""));
    }
    const bool project_only = scope == "mod";

    std::string lowered;
    std::error_code ec;
    for (const gamefiles::LayeredTreeEntry& entry : gamefiles::list_layered_tree(context, listed)) {
        if (!is_text_extension(entry.rel)) continue;
        if (project_only && entry.origin != gamefiles::FileOrigin::Mod) continue;
        if (page.total >= kSearchCap) {
            page.capped = true;
            break;
        }
        auto bytes = gamefiles::read_whole_file(entry.path, ec);
        if (!bytes) continue;
        // ASCII bytes are their own text in every decoding.
        std::string decoded;
        std::string_view text = *bytes;
        const bool ascii = is_ascii(text);
        if (!ascii) {
            decoded = decode_project_text(text, is_yml_path(entry.rel));
            text = decoded;
        }
        scan_text(text, ascii, needle, lowered, [&](std::uint64_t line, std::uint64_t col, std::string_view line_text) {
            if (page.total >= offset && page.total < window_end)
                page.hits.push_back({entry.rel, entry.origin, line, col, std::string(line_text)});
            if (++page.total == kSearchCap) {
                page.capped = true;
                return false;
            }
            return true;
        });
        if (page.capped) break;
    }
    return page;
}

}  // namespace rk::edits
