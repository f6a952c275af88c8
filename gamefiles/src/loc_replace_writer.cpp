// Upserting and removing entries of the localisation replace file. Both
// work on the lines of the project's own file (not the layered view) and
// give it back whole: one byte-order mark, "\n" line ends. The cores take
// and give bytes; the folder functions read and write the file around them.
#include "loc_replace_writer.hpp"

#include <cerrno>
#include <cstdint>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "core/src/text_decode.hpp"
#include "loc_cache.hpp"
#include "localisation.hpp"
#include "text_encoding.hpp"
#include "text_lines.hpp"
#include "white_space.hpp"
#include "whole_file.hpp"

namespace rk::gamefiles {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHeader = "l_english:";

bool is_missing(const std::error_code& error) {
    return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
}

// The project's file, or nothing when it does not exist.
Result<std::optional<std::string>> read_replace_file(const fs::path& project) {
    std::error_code error;
    std::optional<std::string> bytes = read_whole_file(project / kLocReplaceFile, error);
    if (!bytes) {
        if (is_missing(error)) return std::optional<std::string>{};
        return fail("Failed to read " + std::string(kLocReplaceFile) + ": " + error.message());
    }
    return bytes;
}

// The file's lines. Byte-order marks at the start of the text, the line
// endings and every carriage return before them are dropped.
std::vector<std::string> replace_file_lines(std::string_view bytes) {
    std::string decoded(bytes);
    core::decode_utf8_lossy_in_place(decoded);
    std::string_view text = decoded;
    while (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::vector<std::string> lines;
    for_each_line(text, [&](const TextLine& line) {
        // The file is written back with LF alone, so no stray CR survives.
        std::string_view bytes = line.bytes;
        while (bytes.ends_with('\r')) bytes.remove_suffix(1);
        lines.emplace_back(bytes);
    });
    return lines;
}

void apply_header_rule(std::vector<std::string>& lines) {
    if (lines.empty() || trim_unicode_space(lines.front()) != kHeader) lines.insert(lines.begin(), std::string(kHeader));
}

std::string replace_file_bytes(const std::vector<std::string>& lines) {
    std::string bytes(kByteOrderMark);
    for (const std::string& line : lines) {
        bytes += line;
        bytes += '\n';
    }
    return bytes;
}

Result<void> write_replace_file(const fs::path& project, const std::string& bytes) {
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

Result<std::string> upsert_loc_override_bytes(std::optional<std::string_view> current,
                                              const LocOverrides& overrides) {
    for (const auto& [key, value] : overrides)
        if (std::optional<std::string> refusal = loc_key_refusal(key)) return fail(*refusal);
    std::vector<std::string> lines = current ? replace_file_lines(*current) : std::vector<std::string>{};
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
    return replace_file_bytes(lines);
}

std::optional<std::string> remove_loc_override_bytes(std::optional<std::string_view> current,
                                                     const std::vector<std::string>& keys) {
    if (!current) return std::nullopt;
    std::vector<std::string> lines = replace_file_lines(*current);
    const std::unordered_set<std::string> removed(keys.begin(), keys.end());
    const std::size_t before = lines.size();
    std::erase_if(lines, [&](const std::string& line) {
        std::optional<std::string> key = parse_loc_line(line);
        return key && removed.contains(*key);
    });
    if (lines.size() == before) return std::nullopt;
    apply_header_rule(lines);
    return replace_file_bytes(lines);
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
    auto bytes = upsert_loc_override_bytes(*existing, overrides);
    if (!bytes) return bytes.failure();
    if (Result<void> written = write_replace_file(project, *bytes); !written) return written.failure();
    clear_localisation_cache();
    return std::string(kLocReplaceFile);
}

Result<std::optional<std::string>> remove_loc_overrides(const fs::path& project, const std::vector<std::string>& keys) {
    auto existing = read_replace_file(project);
    if (!existing) return existing.failure();
    std::optional<std::string> bytes = remove_loc_override_bytes(*existing, keys);
    if (!bytes) return std::optional<std::string>{};
    if (Result<void> written = write_replace_file(project, *bytes); !written) return written.failure();
    clear_localisation_cache();
    return std::optional<std::string>{std::string(kLocReplaceFile)};
}

}  // namespace rk::gamefiles
