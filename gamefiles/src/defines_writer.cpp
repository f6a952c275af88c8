// The defines override writer: finds a define's line by the reader's
// grammar and swaps only the bytes of its value, so indentation, comma,
// comment and line ending stay as they were; the content is handled as
// bytes, so anything the writer does not touch is carried over unchanged.
#include "defines_writer.hpp"

#include <algorithm>
#include <system_error>

#include "core/src/ascii_case.hpp"
#include "core/src/text_decode.hpp"
#include "defines.hpp"
#include "text_encoding.hpp"
#include "text_lines.hpp"
#include "white_space.hpp"
#include "whole_file.hpp"

namespace rk::gamefiles {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kOverrideHeader = "-- RK Diverar defines override (additive; loads over the base defines).\n";

bool is_identifier(std::string_view text) {
    if (text.empty() || (text.front() >= '0' && text.front() <= '9')) return false;
    return std::all_of(text.begin(), text.end(), core::is_ascii_word_char);
}

bool is_lua_string(std::string_view value) { return value.size() >= 2 && value.front() == '"' && value.back() == '"'; }

// Whether the line names the define: a dotted assignment
// NDefines.{namespace}...{key} at any indentation, or an indented {key}
// inside that namespace's table.
bool names_define(std::string_view left, bool indented, const std::optional<std::string>& current,
                  const DefineSetting& setting) {
    if (indented && left == setting.key && current == setting.define_namespace) return true;
    const std::optional<DottedDefine> name = split_dotted_define(left);
    return name && name->define_namespace == setting.define_namespace && name->key == setting.key;
}

// Why a value written as it stands would not read back as itself, or
// nothing. The define reader takes the text between the quotes as it is,
// cuts each line at its first "--" and decodes the file as UTF-8; Lua ends
// the line, and so the quoted text, at a raw LF or CR. Tabs and the other
// control characters reach the reader, and Lua, unchanged, so they pass.
std::optional<std::string_view> value_refusal(std::string_view value) {
    if (value.find('"') != std::string_view::npos) return "the value holds a double quote, which would end its quoted text";
    if (value.find("--") != std::string_view::npos)
        return "the value holds \"--\", which the define reader takes for the start of a comment";
    if (value.find_first_of("\r\n") != std::string_view::npos) return "the value holds a line break";
    if (value.ends_with('\\')) return "the value ends in a backslash, which would escape its closing quote";
    if (!core::is_valid_utf8(value)) return "the value is not valid UTF-8";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> define_setting_refusal(const DefineSetting& setting) {
    if (!is_identifier(setting.define_namespace))
        return "Invalid define namespace \"" + setting.define_namespace +
               "\": a namespace must be letters, digits and \"_\", not beginning with a digit";
    if (!is_identifier(setting.key))
        return "Invalid define key \"" + setting.key +
               "\": a key must be letters, digits and \"_\", not beginning with a digit";
    if (setting.value_type && *setting.value_type != "string" && *setting.value_type != "bool" &&
        *setting.value_type != "number")
        return "Invalid value type \"" + *setting.value_type + "\" for NDefines." + setting.define_namespace + "." +
               setting.key + ": expected \"string\", \"bool\" or \"number\"";
    if (std::optional<std::string_view> why = value_refusal(trim_unicode_space(setting.value)))
        return "Cannot write NDefines." + setting.define_namespace + "." + setting.key + ": " + std::string(*why);
    return std::nullopt;
}

std::string format_define_value(std::string_view value, bool always_string) {
    const std::string_view t = trim_unicode_space(value);
    if (!always_string) {
        const ClassifiedDefine classified = classify_define_value(t);
        if (classified.value_type == "bool") return classified.value;
        if (is_define_number(t)) return std::string(t);
    }
    return "\"" + std::string(t) + "\"";
}

std::string apply_define_setting(std::string content, const DefineSetting& setting) {
    std::optional<std::string> current;
    // The first line naming the define: where its old value stands.
    struct OldValue {
        std::size_t offset;
        std::size_t size;
        bool always_string;
    };
    std::optional<OldValue> found;
    for_each_line(content, [&](const TextLine& text_line) {
        if (found) return;
        const std::string_view line = text_line.bytes;
        std::string_view body = line;
        while (std::size_t n = unicode_space_at(body)) body.remove_prefix(n);
        if (body.starts_with("--")) return;
        if (std::optional<std::string_view> opened = define_namespace_opener(line)) {
            if (*opened != "NDefines") current = std::string(*opened);
            return;
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) return;
        const std::string_view left = trim_unicode_space(line.substr(0, eq));
        if (!names_define(left, unicode_space_at(line) > 0, current, setting)) return;

        std::size_t value_start = eq + 1;
        while (std::size_t n = unicode_space_at(line, value_start)) value_start += n;
        // Leading blanks are skipped already, so the cleaned value starts at value_start.
        const std::string_view old = clean_define_value(line.substr(value_start));
        found = OldValue{text_line.offset + value_start, old.size(),
                         setting.value_type ? *setting.value_type == "string" : is_lua_string(old)};
    });
    if (found) {
        content.replace(found->offset, found->size, format_define_value(setting.value, found->always_string));
        return content;
    }
    // A CRLF file keeps CRLF on the lines it gets.
    const std::string eol(file_line_ending(content));
    if (!content.empty() && content.back() != '\n') content += eol;
    const bool always_string = setting.value_type && *setting.value_type == "string";
    content += "NDefines." + setting.define_namespace + "." + setting.key + " = " +
               format_define_value(setting.value, always_string) + eol;
    return content;
}

std::string_view defines_target_file(bool has_own_defines_file) {
    return has_own_defines_file ? kDefinesFile : kDefinesOverrideFile;
}

Result<std::string> apply_define_settings(std::optional<std::string_view> current,
                                          const std::vector<DefineSetting>& settings) {
    for (const DefineSetting& setting : settings)
        if (std::optional<std::string> refusal = define_setting_refusal(setting)) return fail(*refusal);
    std::string content = current ? std::string(*current) : std::string(kOverrideHeader);
    for (const DefineSetting& setting : settings) content = apply_define_setting(std::move(content), setting);
    return content;
}

Result<std::string> write_defines_override(const fs::path& project, const std::vector<DefineSetting>& settings) {
    if (settings.empty()) return std::string();
    for (const DefineSetting& setting : settings)
        if (std::optional<std::string> refusal = define_setting_refusal(setting)) return fail(*refusal);

    std::error_code error;
    const std::string_view rel = defines_target_file(fs::is_regular_file(project / kDefinesFile, error));
    const fs::path path = project / rel;

    std::optional<std::string> current = read_whole_file(path, error);
    if (!current && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory)
        return fail("Failed to read " + std::string(rel) + ": " + error.message());
    auto content = apply_define_settings(current, settings);
    if (!content) return content.failure();

    fs::create_directories(path.parent_path(), error);
    if (error) return fail("Failed to create " + path.parent_path().string() + ": " + error.message());
    if (!write_whole_file(path, *content, error)) return fail("Failed to write " + std::string(rel) + ": " + error.message());
    return std::string(rel);
}

}  // namespace rk::gamefiles
