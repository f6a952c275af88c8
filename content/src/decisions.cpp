/*
 * Turns the files of the decisions folder into records, and the records into list rows or one
 * opened decision. Each file is read twice from the same bytes: a scan of the undecoded text finds
 * the ai_will_do spans, and a parse of the decoded text yields keys, flags and block paths. The
 * two are joined on container number, decision key and decision number, so both passes must count
 * repeated keys alike. Records hold no localised text; titles are looked up later, when rows or
 * details are made.
 */
#include "decisions.hpp"

#include <algorithm>
#include <cstdint>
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

void to_json(Json& j, const DecisionDetail& v) {
    const Decision& d = v.decision;
    j = Json::object();
    j["key"] = d.key;
    j["file"] = d.file;
    j["origin"] = d.origin;
    j["major"] = d.major;
    put_title_texts(j, v.texts);
    put_optional(j, "aiWillDo", d.ai_will_do);
    j["path"] = d.path;
    // These three paths are written even when the block does not exist; the has flags below say
    // whether it does.
    j["potentialPath"] = d.potential_path();
    j["allowPath"] = d.allow_path();
    j["effectPath"] = d.effect_path();
    j["hasPotential"] = d.has_potential;
    j["hasAllow"] = d.has_allow;
    j["hasEffect"] = d.has_effect;
}

namespace {

constexpr std::string_view kContainer = "country_decisions";
constexpr std::string_view kAiWillDo = "ai_will_do";

// The span of a decision's ai_will_do block and the path element numbers
// that reach the decision: its container's occurrence, its key (a view into
// the text) and its occurrence among its case twins.
struct AiWillDoSpan {
    std::uint64_t container = 0;
    // Borrowed, not owned: the text or string it points into must outlive the slot.
    std::string_view key;
    std::uint64_t occurrence = 0;
    edits::Span span;
};

// Ordered by container, key with A-Z folded, occurrence: the slots are
// unique, as the occurrences count case twins.
bool slot_before(const AiWillDoSpan& a, const AiWillDoSpan& b) {
    if (a.container != b.container) return a.container < b.container;
    // Zero means the keys differ at most in letter case, and then the occurrence decides: two
    // blocks "foo" and "Foo" in one container share a key here but carry different numbers.
    if (const int order = core::compare_ignore_ascii_case(a.key, b.key)) return order < 0;
    return a.occurrence < b.occurrence;
}

// The span of each decision's ai_will_do block as locate_block would find
// it at [container, decision, "ai_will_do"], for every decision of the
// text in one pass, in slot order: a block counts only when it and every
// block around it is closed. A sorted list of views, not a map of copied
// keys: a folder of a hundred thousand decisions holds one slot each.
std::vector<AiWillDoSpan> ai_will_do_spans(std::string_view text) {
    std::vector<AiWillDoSpan> out;
    edits::SpanEntryScanner top(text, 0, text.size());
    edits::OccurrenceCounter containers;
    while (auto container = top.next_head()) {
        if (!container->key) continue;
        const std::string_view container_key = edits::span_text(text, *container->key);
        // Counted before the block and name tests, because read_decisions_file numbers its
        // containers in the same order; skipping entries here would shift the numbers and break
        // the join.
        const std::uint64_t n = containers.next(container_key, container->is_block);
        if (!container->is_block) continue;
        if (!edits::keys_equal(container_key, kContainer)) {
            // A block has to be ended before the next head is asked for, so that the scan goes on
            // behind it.
            top.end_block(*container);
            continue;
        }
        // Marks where this container's spans begin, so that they can be taken back if it turns out
        // not to be closed.
        const std::size_t first_found = out.size();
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
                // Ending the block first settles its closed flag and its value span, both read
                // just below.
                body.end_block(*entry);
                if (edits::keys_equal(edits::span_text(text, *entry->key), kAiWillDo)) {
                    if (entry->end.closed) ai = entry->value;
                    // The first ai_will_do block decides, even when it is unclosed; a later one is
                    // not tried. A plain value such as ai_will_do = 1 was passed over above.
                    break;
                }
            }
            inside.end_block(*decision);
            if (!decision->end.closed) {
                closed = false;
                break;
            }
            if (ai) out.push_back({n, key, m, *ai});
        }
        top.end_block(*container);
        // In "country_decisions = { a = { ai_will_do = { } } b = {" the span of a is already
        // stored when b proves unclosed, so it is dropped here. Spans of earlier containers stay.
        if (!closed || !container->end.closed) out.resize(first_found);
    }
    std::sort(out.begin(), out.end(), slot_before);
    return out;
}

}  // namespace

std::vector<Decision> read_decisions_file(const ScriptFolderFile& file, std::string bytes) {
    // The ai_will_do blocks are found in the bytes as written, where
    // locate_block finds them in the file.
    const DecodedBytes text(std::move(bytes));
    // The spans found below point into this text, so it must live until the last of them is
    // decoded.
    const std::string_view raw = text.written();
    const std::vector<AiWillDoSpan> ai_spans = ai_will_do_spans(raw);
    const ScriptEntries entries = gamefiles::parse_script(text.decoded());
    // An upper bound for the reserve: entries that are not keyed blocks are counted too, though
    // they give no record.
    std::size_t count = 0;
    for (const ScriptEntry& container : entries) {
        if (container.key && container.value.is_block && *container.key == kContainer) count += container.value.block.size();
    }
    std::vector<Decision> out;
    out.reserve(count);
    edits::OccurrenceCounter containers;
    for (const ScriptEntry& container : entries) {
        if (!container.key) continue;
        // Every keyed entry is counted, whether or not it is a container, just as in
        // ai_will_do_spans.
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
            // A search key with an empty span, which slot_before ignores. It borrows d.key, so the
            // lookup has to finish before d is moved into the list.
            const AiWillDoSpan slot{n, d.key, m, {}};
            // lower_bound gives the first slot not before the wanted one, which may be a different
            // decision. With slots for "a" and "c", a search for "b" lands on "c"; the second test
            // rejects it and ai_will_do stays empty.
            if (auto ai = std::lower_bound(ai_spans.begin(), ai_spans.end(), slot, slot_before);
                ai != ai_spans.end() && !slot_before(slot, *ai)) {
                // The span counts bytes of the written text, so it is cut from there and decoded
                // afterwards; cutting it from the decoded text could hit other positions.
                d.ai_will_do = core::decode_utf8_lossy(edits::span_text(raw, ai->span));
            }
            d.path = {container_element, edits::path_element(d.key, m)};
            // The elements are kept apart from the flags below, so a path can be formed for a
            // block that is still missing.
            d.potential_element = first_block_element(fields, "potential");
            d.allow_element = first_block_element(fields, "allow");
            d.effect_element = first_block_element(fields, "effect");
            d.has_potential = has_block(fields, "potential");
            d.has_allow = has_block(fields, "allow");
            d.has_effect = has_block(fields, "effect");
            out.push_back(std::move(d));
        }
    }
    return out;
}

std::string decision_rows_json(const std::vector<Decision>& decisions, const gamefiles::LocMap& loc) {
    core::RowsText rows;
    for (const Decision& v : decisions) {
        rows.begin_row();
        rows.field("key", v.key);
        rows.field("file", v.file);
        rows.field("origin", gamefiles::origin_text(v.origin));
        rows.field("major", v.major);
        // The title is fixed in the text at this point, so rows belong to the localisation they
        // were written with and must be rewritten when it changes.
        rows.field("title", object_title(loc, v.key));
        rows.field("path", v.path);
        rows.end_row();
    }
    return std::move(rows).finish();
}

Result<DecisionDetail> find_decision(const std::vector<Decision>& decisions, std::string_view file,
                                     const edits::BlockPath& path, const gamefiles::LocMap& loc) {
    Result<Decision> found = find_record(decisions, file, path, "Decision");
    if (!found) return found.failure();
    // The texts are looked up before the record is moved into the result, as the lookup still
    // needs its key.
    TitleTexts texts = title_texts(loc, found->key);
    return DecisionDetail{std::move(*found), std::move(texts)};
}

std::vector<Decision> read_decisions(const gamefiles::GameContext& context) {
    // The lambda keeps nothing between files: each call owns its bytes and hands them on, so
    // occurrence numbers start afresh in every file.
    return read_script_files<Decision>(list_script_files(context, kDecisionsFolder),
                                       [](const ScriptFolderFile& listed, std::string bytes) {
                                           return read_decisions_file(listed, std::move(bytes));
                                       });
}

}  // namespace rk::content
