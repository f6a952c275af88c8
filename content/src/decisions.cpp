#include "decisions.hpp"

#include <cstdint>
#include <map>
#include <tuple>
#include <utility>

#include "core/src/ascii_case.hpp"
#include "core/src/json_optional.hpp"
#include "core/src/json_text_writer.hpp"
#include "core/src/text_decode.hpp"
#include "edits/src/script_tree.hpp"
#include "edits/src/span_parser.hpp"
#include "gamefiles/src/northgate.hpp"
#include "gamefiles/src/script_queries.hpp"

namespace rk::content {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

void to_json(Json& j, const Decision& v) {
    j = Json::object();
    j["key"] = v.key;
    j["file"] = v.file;
    j["origin"] = v.origin;
    j["major"] = v.major;
    put_title_texts(j, v.texts);
    put_optional(j, "aiWillDo", v.ai_will_do);
    j["path"] = v.path;
    j["potentialPath"] = v.potential_path;
    j["allowPath"] = v.allow_path;
    j["effectPath"] = v.effect_path;
    j["hasPotential"] = v.has_potential;
    j["hasAllow"] = v.has_allow;
    j["hasEffect"] = v.has_effect;
}

namespace {

constexpr std::string_view kContainer = "country_decisions";
constexpr std::string_view kAiWillDo = "ai_will_do";

// (container occurrence, folded decision key, decision occurrence): the
// numbers of the path elements that reach the decision.
using DecisionSlot = std::tuple<std::uint64_t, std::string, std::uint64_t>;

// The span of each decision's ai_will_do block as locate_block would find
// it at [container, decision, "ai_will_do"], for every decision of the
// text in one pass: a block counts only when it and every block around it
// is closed.
std::map<DecisionSlot, edits::Span> ai_will_do_spans(std::string_view text) {
    std::map<DecisionSlot, edits::Span> out;
    edits::SpanEntryScanner top(text, 0, text.size());
    edits::OccurrenceCounter containers;
    while (auto container = top.next_head()) {
        if (!container->key) continue;
        const std::string_view container_key = edits::span_text(text, *container->key);
        const std::uint64_t n = containers.next(container_key, container->is_block);
        if (!container->is_block) continue;
        if (!edits::keys_equal(container_key, kContainer)) {
            top.end_block(*container);
            continue;
        }
        std::map<DecisionSlot, edits::Span> found;
        edits::SpanEntryScanner inside = edits::SpanEntryScanner::inside_block(text, container->open);
        edits::OccurrenceCounter decisions;
        bool closed = true;
        while (auto decision = inside.next_head()) {
            if (!decision->key) continue;
            const std::string_view key = edits::span_text(text, *decision->key);
            const std::uint64_t m = decisions.next(key, decision->is_block);
            if (!decision->is_block) continue;
            std::optional<edits::Span> ai;
            edits::SpanEntryScanner body = edits::SpanEntryScanner::inside_block(text, decision->open);
            while (auto entry = body.next_head()) {
                if (!entry->is_block) continue;
                body.end_block(*entry);
                if (edits::keys_equal(edits::span_text(text, *entry->key), kAiWillDo)) {
                    if (entry->end.closed) ai = entry->value;
                    break;
                }
            }
            inside.end_block(*decision);
            if (!decision->end.closed) {
                closed = false;
                break;
            }
            if (ai) found.emplace(DecisionSlot{n, core::to_ascii_lower(key), m}, *ai);
        }
        top.end_block(*container);
        if (closed && container->end.closed) out.merge(found);
    }
    return out;
}

}  // namespace

std::vector<Decision> read_decisions_file(const ScriptFolderFile& file, std::string_view bytes,
                                          const gamefiles::LocMap& loc) {
    const ScriptEntries entries = gamefiles::parse_script(core::decode_utf8_lossy(bytes));
    const std::map<DecisionSlot, edits::Span> ai_spans = ai_will_do_spans(bytes);
    std::vector<Decision> out;
    edits::OccurrenceCounter containers;
    for (const ScriptEntry& container : entries) {
        if (!container.key) continue;
        const std::uint64_t n = containers.next(*container.key, container.value.is_block);
        if (!container.value.is_block || *container.key != kContainer) continue;
        const std::string container_element = edits::path_element(kContainer, n);
        edits::OccurrenceCounter decisions;
        for (const ScriptEntry& block : container.value.block) {
            if (!block.key) continue;
            const std::uint64_t m = decisions.next(*block.key, block.value.is_block);
            if (!block.value.is_block) continue;
            const ScriptEntries& fields = block.value.block;
            Decision d;
            d.key = *block.key;
            d.file = file.file;
            d.origin = file.origin;
            d.major = is_yes(fields, "major");
            d.texts = title_texts(loc, d.key);
            if (auto ai = ai_spans.find(DecisionSlot{n, core::to_ascii_lower(d.key), m}); ai != ai_spans.end()) {
                d.ai_will_do = core::decode_utf8_lossy(edits::span_text(bytes, ai->second));
            }
            d.path = {container_element, edits::path_element(d.key, m)};
            d.potential_path = with_element(d.path, first_block_element(fields, "potential"));
            d.allow_path = with_element(d.path, first_block_element(fields, "allow"));
            d.effect_path = with_element(d.path, first_block_element(fields, "effect"));
            d.has_potential = has_block(fields, "potential");
            d.has_allow = has_block(fields, "allow");
            d.has_effect = has_block(fields, "effect");
            out.push_back(std::move(d));
        }
    }
    return out;
}

std::string decision_rows_json(const std::vector<Decision>& decisions) {
    core::RowsText rows;
    for (const Decision& v : decisions) {
        rows.begin_row();
        rows.field("key", v.key);
        rows.field("file", v.file);
        rows.field("origin", gamefiles::origin_text(v.origin));
        rows.field("major", v.major);
        rows.field("title", v.texts.title);
        rows.field("path", v.path);
        rows.end_row();
    }
    return std::move(rows).finish();
}

Result<Decision> find_decision(const std::vector<Decision>& decisions, std::string_view file,
                               const edits::BlockPath& path) {
    return find_record(decisions, file, path, "Decision");
}

std::vector<Decision> read_decisions(const gamefiles::GameContext& context, const gamefiles::LocMap& loc) {
    return read_script_files<Decision>(list_script_files(context, kDecisionsFolder),
                                       [&](const ScriptFolderFile& listed, std::string bytes) {
                                           return read_decisions_file(listed, bytes, loc);
                                       });
}

}  // namespace rk::content
