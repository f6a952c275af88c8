#include "scripted_definitions.hpp"

#include <algorithm>
#include <utility>

#include "core/src/ascii_case.hpp"
#include "core/src/text_decode.hpp"
#include "edits/src/span_parser.hpp"
#include "gamefiles/src/script_word.hpp"

namespace rk::content {

void to_json(Json& j, const ScriptedDefinition& v) {
    j = Json::object();
    j["name"] = v.name;
    j["kind"] = v.kind;
    j["file"] = v.file;
    j["origin"] = v.origin;
    j["path"] = v.path;
    j["params"] = v.params;
    j["lineCount"] = v.line_count;
}

namespace {

struct ScriptedKind {
    std::string_view kind;
    std::string_view folder;
    std::string_view new_file;
    std::string_view new_body;
};

constexpr ScriptedKind kKinds[] = {
    {"trigger", "common/scripted_triggers", "common/scripted_triggers/zz_rktoolkit_scripted_triggers.txt",
     "\talways = yes\n"},
    {"effect", "common/scripted_effects", "common/scripted_effects/zz_rktoolkit_scripted_effects.txt",
     "\tadd_prestige = 0\n"},
};

}  // namespace

std::vector<std::string> scripted_params(std::string_view body) {
    std::vector<std::string> params;
    std::size_t pos = body.find('$');
    while (pos != std::string_view::npos) {
        std::size_t end = pos + 1;
        while (end < body.size() && core::is_ascii_word_char(body[end])) ++end;
        if (end > pos + 1 && end < body.size() && body[end] == '$') {
            const std::string_view name = body.substr(pos + 1, end - pos - 1);
            if (std::find(params.begin(), params.end(), name) == params.end()) params.emplace_back(name);
            pos = body.find('$', end + 1);
        } else {
            pos = body.find('$', pos + 1);
        }
    }
    return params;
}

std::uint64_t body_line_count(std::string_view body) {
    std::uint64_t lines = static_cast<std::uint64_t>(std::count(body.begin(), body.end(), '\n'));
    if (!body.empty() && body.back() != '\n') ++lines;
    return std::max<std::uint64_t>(lines, 1);
}

std::vector<ScriptedDefinition> read_scripted_file(const ScriptFolderFile& file, std::string_view bytes,
                                                   std::string_view kind) {
    std::vector<ScriptedDefinition> out;
    auto entries = edits::parse_block_entries(bytes, {});
    if (!entries) return out;
    for (const edits::LocatedEntry& entry : *entries) {
        if (!entry.key || !entry.is_block || entry.occurrence != 0) continue;
        const std::string body =
            core::decode_utf8_lossy(bytes.substr(entry.value_start, entry.value_end - entry.value_start));
        ScriptedDefinition d;
        d.name = *entry.key;
        d.kind = std::string(kind);
        d.file = file.file;
        d.origin = file.origin;
        d.path = {d.name};
        d.params = scripted_params(body);
        d.line_count = body_line_count(body);
        out.push_back(std::move(d));
    }
    return out;
}

std::vector<ScriptedDefinition> read_scripted_definitions(const gamefiles::GameContext& context) {
    std::vector<ScriptedDefinition> out;
    for (const ScriptedKind& kind : kKinds) {
        std::vector<ScriptedDefinition> of_kind = read_script_files<ScriptedDefinition>(
            list_script_files(context, kind.folder),
            [&](const ScriptFolderFile& listed, std::string bytes) { return read_scripted_file(listed, bytes, kind.kind); });
        if (out.empty()) out = std::move(of_kind);
        else for (ScriptedDefinition& d : of_kind) out.push_back(std::move(d));
    }
    return out;
}

Result<StatementScaffold> scaffold_scripted(std::string_view kind, std::string_view name) {
    const std::optional<std::string> trimmed = bare_identifier(name);
    if (!trimmed) return fail("Name must be a bare identifier (letters, digits, underscore).");
    // The narrower form holds no syntax; the one word rule adds its length.
    if (Result<void> checked = gamefiles::check_script_word(*trimmed, "name"); !checked) return checked.failure();
    for (const ScriptedKind& k : kKinds) {
        if (k.kind != kind) continue;
        return StatementScaffold{std::string(k.new_file), *trimmed + " = {\n" + std::string(k.new_body) + "}"};
    }
    return fail("Unknown scripted kind: " + std::string(kind));
}

}  // namespace rk::content
