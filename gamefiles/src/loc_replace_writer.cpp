// Upserting and removing entries of the localisation replace file. Both
// operations read the project's own file (not the layered view), work on its
// lines and write it back whole: one byte-order mark, "\n" line ends.
#include "loc_replace_writer.hpp"

#include <cerrno>
#include <cstdint>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "loc_cache.hpp"
#include "localisation.hpp"
#include "text_decode.hpp"
#include "text_encoding.hpp"
#include "white_space.hpp"
#include "whole_file.hpp"

namespace rk::gamefiles {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHeader = "l_english:";

bool is_missing(const std::error_code& error) {
    return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
}

// The file's lines, or nothing when it does not exist. Byte-order marks at
// the start of the text and carriage returns at line ends are dropped.
Result<std::optional<std::vector<std::string>>> read_replace_file(const fs::path& project) {
    std::error_code error;
    std::optional<std::string> bytes = read_whole_file(project / kLocReplaceFile, error);
    if (!bytes) {
        if (is_missing(error)) return std::optional<std::vector<std::string>>{};
        return fail("Failed to read " + std::string(kLocReplaceFile) + ": " + error.message());
    }
    decode_utf8_lossy_in_place(*bytes);
    std::string_view text = *bytes;
    while (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        while (line.ends_with('\r')) line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    return std::optional<std::vector<std::string>>{std::move(lines)};
}

void apply_header_rule(std::vector<std::string>& lines) {
    if (lines.empty() || trim_unicode_space(lines.front()) != kHeader) lines.insert(lines.begin(), std::string(kHeader));
}

Result<void> write_replace_file(const fs::path& project, const std::vector<std::string>& lines) {
    std::string bytes(kByteOrderMark);
    for (const std::string& line : lines) {
        bytes += line;
        bytes += '\n';
    }
    std::error_code error;
    if (!write_whole_file(project / kLocReplaceFile, bytes, error))
        return fail("Failed to write " + std::string(kLocReplaceFile) + ": " + error.message());
    return {};
}

}  // namespace

std::optional<std::string> loc_key_refusal(std::string_view key) {
    bool bad = key.empty();
    for (std::size_t i = 0; i < key.size() && !bad; ++i) {
        const auto b = static_cast<std::uint8_t>(key[i]);
        const bool c1_control = b == 0xC2 && i + 1 < key.size() && static_cast<std::uint8_t>(key[i + 1]) <= 0x9F;
        bad = b < 0x20 || b == 0x7F || c1_control || b == ':' || b == '"' || unicode_space_at(key, i) > 0;
    }
    if (!bad) return std::nullopt;
    return "Invalid localisation key \"" + std::string(key) +
           "\": a key must not be empty or hold white space, \":\", a double quote or a control character";
}

std::string loc_override_line(std::string_view key, std::string_view value) {
    std::string line = " ";
    line.reserve(key.size() + value.size() + 8);
    line += key;
    line += ":0 \"";
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '"') {
            line += '\'';
        } else if (c == '\n' || c == '\r') {
            // A line break would end the entry and start a line of its own.
            if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') ++i;
            line += "\\n";
        } else {
            line += c;
        }
    }
    line += '"';
    return line;
}

Result<std::string> write_loc_overrides(const fs::path& project, const LocOverrides& overrides) {
    for (const auto& [key, value] : overrides)
        if (std::optional<std::string> refusal = loc_key_refusal(key)) return fail(*refusal);

    const fs::path folder = project / "localisation" / "replace";
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return fail("Failed to create " + folder.string() + ": " + error.message());

    auto existing = read_replace_file(project);
    if (!existing) return existing.failure();
    std::vector<std::string> lines = existing->value_or(std::vector<std::string>{});
    apply_header_rule(lines);

    // The first line of each key, kept up to date as lines are appended
    // (a replaced line keeps its key, so its entry stays right).
    std::unordered_map<std::string, std::size_t> first_line;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (std::optional<std::string> key = parse_loc_line(lines[i])) first_line.emplace(std::move(*key), i);
    for (const auto& [key, value] : overrides) {
        std::string line = loc_override_line(key, value);
        if (auto it = first_line.find(key); it != first_line.end()) {
            lines[it->second] = std::move(line);
        } else {
            first_line.emplace(key, lines.size());
            lines.push_back(std::move(line));
        }
    }

    if (Result<void> written = write_replace_file(project, lines); !written) return written.failure();
    clear_localisation_cache();
    return std::string(kLocReplaceFile);
}

Result<std::optional<std::string>> remove_loc_overrides(const fs::path& project, const std::vector<std::string>& keys) {
    auto existing = read_replace_file(project);
    if (!existing) return existing.failure();
    if (!*existing) return std::optional<std::string>{};
    std::vector<std::string>& lines = **existing;

    const std::unordered_set<std::string> removed(keys.begin(), keys.end());
    const std::size_t before = lines.size();
    std::erase_if(lines, [&](const std::string& line) {
        std::optional<std::string> key = parse_loc_line(line);
        return key && removed.contains(*key);
    });
    if (lines.size() == before) return std::optional<std::string>{};

    apply_header_rule(lines);
    if (Result<void> written = write_replace_file(project, lines); !written) return written.failure();
    clear_localisation_cache();
    return std::optional<std::string>{std::string(kLocReplaceFile)};
}

}  // namespace rk::gamefiles
