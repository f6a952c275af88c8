// The project search. Every kept file is read and searched on every call, the
// files spread over the fan-out's threads. Before a file is decoded its bytes
// are looked through for the needle's longest plain ASCII piece, case-blind:
// a file or a line without it cannot match, so most files are never decoded
// or lower-cased by the Unicode mapping. A file of plain ASCII bytes is
// lowered whole and searched with memmem; others go line by line.
//
// The files are counted first, so that the matches of a page are numbered
// without keeping every matching line of the tree; then the files the page
// falls in are searched again for their lines.
#include "project_search.hpp"

#include <atomic>
#include <cstring>
#include <limits>
#include <mutex>
#include <system_error>

#include "core/src/ascii_case.hpp"
#include "core/src/fan_out.hpp"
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

// ASCII letters a character outside ASCII lower-cases into (the Kelvin sign
// into k; I with a dot above into i and a combining dot): such a letter of
// the needle can come from bytes that do not hold it.
constexpr std::string_view kLoweredFromOthers = "ik";

// The needle, lower case, and its longest piece of ASCII bytes none of which
// another character lowers into: every match lies on a line whose bytes hold
// that piece in some case, whatever the file's encoding.
struct Needle {
    std::string text;
    std::string_view key;
};

std::string_view ascii_key(std::string_view needle) {
    std::string_view best;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= needle.size(); ++i) {
        if (i < needle.size() && static_cast<unsigned char>(needle[i]) < 0x80 &&
            kLoweredFromOthers.find(needle[i]) == std::string_view::npos)
            continue;
        if (i - start > best.size()) best = needle.substr(start, i - start);
        start = i + 1;
    }
    return best;
}

bool holds(std::string_view lowered, std::string_view key) {
    return key.empty() || ::memmem(lowered.data(), lowered.size(), key.data(), key.size()) != nullptr;
}

// Calls match(line number, column, line text) for the first match of every
// matching line of a file's bytes, in order, until it answers false. The
// needle is lower case, holds no line feed and neither starts nor ends with
// white space, so a match lies inside the line's text without its end white
// space.
template <class Match>
void scan_file(std::string_view bytes, bool yml, const Needle& needle, Match&& match) {
    std::string lowered;
    core::ascii_lower_into(bytes, lowered);
    if (!holds(lowered, needle.key)) return;
    if (is_ascii(bytes)) {
        // ASCII bytes are their own text in every decoding, lowered whole.
        const char* base = lowered.data();
        const std::size_t size = lowered.size();
        std::size_t pos = 0;  // the start of a line
        std::uint64_t line = 1;
        while (pos < size) {
            const void* found = ::memmem(base + pos, size - pos, needle.text.data(), needle.text.size());
            if (!found) return;
            const std::size_t hit = static_cast<std::size_t>(static_cast<const char*>(found) - base);
            std::size_t start = pos;
            for (const char* feed; (feed = static_cast<const char*>(std::memchr(base + start, '\n', hit - start)));) {
                ++line;
                start = static_cast<std::size_t>(feed - base) + 1;
            }
            const void* feed = std::memchr(base + hit, '\n', size - hit);
            const std::size_t end = feed ? static_cast<std::size_t>(static_cast<const char*>(feed) - base) : size;
            if (!match(line, static_cast<std::uint64_t>(hit - start), trim_end(bytes.substr(start, end - start))))
                return;
            pos = end + 1;
            ++line;
        }
        return;
    }
    const std::string text = decode_project_text(bytes, yml);
    std::uint64_t number = 0;
    for (std::string_view line : text_lines(text)) {
        ++number;
        const std::string_view trimmed = trim_end(line);
        core::ascii_lower_into(trimmed, lowered);
        if (!holds(lowered, needle.key)) continue;
        std::string unicode_lowered;
        std::string_view lower_line = lowered;
        if (!is_ascii(trimmed)) {
            unicode_lowered = gamefiles::to_unicode_lower(trimmed);
            lower_line = unicode_lowered;
        }
        const std::size_t at = lower_line.find(needle.text);
        if (at == std::string_view::npos) continue;
        if (!match(number, characters_in(lower_line.substr(0, at)), trimmed)) return;
    }
}

// Calls match as scan_file does for a file read from disk; one that cannot be
// read has no lines.
template <class Match>
void scan_entry(const gamefiles::LayeredTreeEntry& entry, const Needle& needle, Match&& match) {
    std::error_code ec;
    const auto bytes = gamefiles::read_whole_file(entry.path, ec);
    if (bytes) scan_file(*bytes, is_yml_path(entry.rel), needle, match);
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
    // A line never holds a line feed.
    if (needle.empty() || needle.find('\n') != std::string::npos) return page;
    const std::uint64_t window_end =
        limit > std::numeric_limits<std::uint64_t>::max() - offset ? std::numeric_limits<std::uint64_t>::max()
                                                                    : offset + limit;

    std::string_view listed;
    if (scope == "folder") {
        listed = without_slashes(folder ? std::string_view(*folder) : std::string_view());
        if (gamefiles::leaves_root(listed)) return fail("File not found: " + folder.value_or(""));
    }
    const bool project_only = scope == "mod";

    std::vector<gamefiles::LayeredTreeEntry> files;
    for (gamefiles::LayeredTreeEntry& entry : gamefiles::list_layered_tree(context, listed)) {
        if (!is_text_extension(entry.rel)) continue;
        if (project_only && entry.origin != gamefiles::FileOrigin::Mod) continue;
        files.push_back(std::move(entry));
    }
    Needle search{needle, {}};
    search.key = ascii_key(search.text);

    // The matching lines of each file, at most kSearchCap. Files are taken in
    // order, so once the files before one hold kSearchCap matches those after
    // it are left alone.
    std::vector<std::uint64_t> counts(files.size(), 0);
    std::vector<char> counted(files.size(), 0);
    std::mutex progress;
    std::size_t first_uncounted = 0;      // under progress
    std::uint64_t counted_before = 0;     // matches in the files before it
    std::atomic<std::size_t> last_file{files.size()};  // the file that reached the cap
    core::fan_out_items(files.size(), [&](std::size_t i) {
        if (i > last_file.load(std::memory_order_relaxed)) return;
        std::uint64_t count = 0;
        // A file found past the cap while it is searched is left at once.
        scan_entry(files[i], search, [&](std::uint64_t, std::uint64_t, std::string_view) {
            return ++count < kSearchCap && i <= last_file.load(std::memory_order_relaxed);
        });
        std::lock_guard lock(progress);
        counts[i] = count;
        counted[i] = 1;
        for (; first_uncounted < files.size() && counted[first_uncounted]; ++first_uncounted) {
            counted_before += counts[first_uncounted];
            if (counted_before >= kSearchCap) {
                last_file.store(first_uncounted, std::memory_order_relaxed);
                first_uncounted = files.size();
                break;
            }
        }
    });

    // The files the page's window falls in, each with the matches of its own
    // it gives (from, to), then searched again for their lines.
    struct Part {
        std::size_t file;
        std::uint64_t from;
        std::uint64_t to;
        std::vector<ProjectSearchHit> hits;
    };
    std::vector<Part> parts;
    std::uint64_t before = 0;
    for (std::size_t i = 0; i < files.size() && before < kSearchCap; ++i) {
        const std::uint64_t end = std::min(before + counts[i], kSearchCap);
        const std::uint64_t from = std::max(before, offset);
        const std::uint64_t to = std::min(end, window_end);
        if (from < to) parts.push_back({i, from - before, to - before, {}});
        before = end;
    }
    page.total = before;
    page.capped = before >= kSearchCap;
    core::fan_out_items(parts.size(), [&](std::size_t k) {
        Part& part = parts[k];
        const gamefiles::LayeredTreeEntry& entry = files[part.file];
        std::uint64_t index = 0;
        scan_entry(entry, search, [&](std::uint64_t line, std::uint64_t col, std::string_view line_text) {
            if (index >= part.from) part.hits.push_back({entry.rel, entry.origin, line, col, std::string(line_text)});
            return ++index < part.to;
        });
    });
    for (Part& part : parts)
        for (ProjectSearchHit& hit : part.hits) page.hits.push_back(std::move(hit));
    return page;
}

}  // namespace rk::edits
