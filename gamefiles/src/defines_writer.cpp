// The defines override writer: finds a define's line by the reader's
// grammar and swaps only the bytes of its value, so indentation, comma,
// comment and line ending stay as they were; the content is handled as
// bytes, so anything the writer does not touch is carried over unchanged.
#include "defines_writer.hpp"

#include <system_error>

#include "defines.hpp"
#include "text_decode.hpp"
#include "text_encoding.hpp"
#include "white_space.hpp"
#include "whole_file.hpp"

namespace rk::gamefiles {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kOverrideHeader = "-- RK Diverar defines override (additive; loads over the base defines).\n";

bool is_identifier(std::string_view text) {
    if (text.empty() || (text.front() >= '0' && text.front() <= '9')) return false;
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

bool is_lua_string(std::string_view value) { return value.size() >= 2 && value.front() == '"' && value.back() == '"'; }

// Whether the line names the define: a dotted assignment
// NDefines.{namespace}...{key} at any indentation, or an indented {key}
// inside that namespace's table.
bool names_define(std::string_view left, bool indented, const std::optional<std::string>& current,
                  const DefineSetting& setting) {
    if (indented && left == setting.key && current == setting.define_namespace) return true;
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t dot = left.find('.', start);
        pieces.push_back(left.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return pieces.size() >= 3 && pieces[0] == "NDefines" && pieces[1] == setting.define_namespace &&
           pieces.back() == setting.key;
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
    if (!is_valid_utf8(value)) return "the value is not valid UTF-8";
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
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string_view line = std::string_view(content).substr(start, end - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        const std::size_t line_start = start;
        start = end + 1;

        std::string_view body = line;
        while (std::size_t n = unicode_space_at(body)) body.remove_prefix(n);
        if (body.starts_with("--")) continue;
        if (std::optional<std::string_view> opened = define_namespace_opener(line)) {
            if (*opened != "NDefines") current = std::string(*opened);
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view left = trim_unicode_space(line.substr(0, eq));
        if (!names_define(left, unicode_space_at(line) > 0, current, setting)) continue;

        std::size_t value_start = eq + 1;
        while (std::size_t n = unicode_space_at(line, value_start)) value_start += n;
        std::string_view old = line.substr(value_start);
        old = old.substr(0, old.find("--"));
        old = trim_unicode_space(old);
        if (old.ends_with(',')) old = trim_unicode_space(old.substr(0, old.size() - 1));
        const bool always_string = setting.value_type ? *setting.value_type == "string" : is_lua_string(old);
        content.replace(line_start + value_start, old.size(), format_define_value(setting.value, always_string));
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
