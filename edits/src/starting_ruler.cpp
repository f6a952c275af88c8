// Finding a country's starting ruler in its history file.
#include "starting_ruler.hpp"

#include <optional>

#include "gamefiles/src/game_date.hpp"

namespace rk::edits {

// Steps through the text token by token, looking for a word followed by "=" and "{", and jumps
// past each such block once it is judged, so words nested in it are not taken for dates. A word
// that parses as a date no later than start hands its block to find_scalar_span, which goes one
// key deeper per recursion and answers in offsets of the whole text. The best span is kept
// together with its date.
Result<Span> starting_ruler_name_span(std::string_view whole, const gamefiles::GameDate& start) {
    std::optional<gamefiles::GameDate> best_date;
    Span best;
    std::size_t pos = 0;
    while (true) {
        std::size_t p0 = pos;
        auto t0 = next_span_token(whole, p0);
        if (!t0) break;
        pos = p0;
        if (t0->kind != SpanTokenKind::Word) continue;
        std::size_t p1 = p0;
        auto t1 = next_span_token(whole, p1);
        if (!t1 || t1->kind != SpanTokenKind::Equals) continue;
        std::size_t p2 = p1;
        auto t2 = next_span_token(whole, p2);
        if (!t2 || t2->kind != SpanTokenKind::OpenBrace) continue;
        auto date = gamefiles::parse_game_date(span_text(whole, t0->span));
        if (date && *date <= start) {
            if (auto span = find_scalar_span(whole, t2->span.start, {"monarch", "name"})) {
                // Reached only once a name was found, so a later dated block without one does not
                // displace an earlier ruler.
                if (!best_date || *date >= *best_date) {
                    best_date = date;
                    best = *span;
                }
            }
        }
        const BlockEnd end = find_block_end(whole, t2->span.start);
        // An unclosed block takes up the rest of the text, so the best name so far, perhaps from
        // this very block, stands.
        if (end.at_text_end) break;
        pos = end.close + 1;
    }
    if (!best_date)
        return fail("No starting ruler (monarch before " + gamefiles::to_string(start) + ") found in history file");
    return best;
}

std::optional<Span> find_scalar_span(std::string_view text, std::size_t open,
                                     const std::vector<std::string_view>& key_path) {
    if (key_path.empty()) return std::nullopt;
    const BlockEnd end = find_block_end(text, open);
    // For an unclosed block, close is the start of the text's last token, and the limit checks
    // below would shut that token out.
    const std::size_t limit = end.at_text_end ? text.size() : end.close;
    std::size_t pos = open + 1;
    while (true) {
        std::size_t p0 = pos;
        auto t0 = next_span_token(text, p0);
        if (!t0 || t0->span.start >= limit) return std::nullopt;
        pos = p0;
        if (t0->kind != SpanTokenKind::Word) continue;
        std::size_t p1 = p0;
        auto t1 = next_span_token(text, p1);
        // Only the word is passed, so in "a b = c" the scan goes on at b and reads it as the key.
        if (!t1 || t1->span.start >= limit || t1->kind != SpanTokenKind::Equals) continue;
        std::size_t p2 = p1;
        auto t2 = next_span_token(text, p2);
        if (!t2 || t2->span.start >= limit) continue;
        const bool matches = keys_equal(span_text(text, t0->span), key_path.front());
        if (t2->kind == SpanTokenKind::Word) {
            if (key_path.size() == 1 && matches) return t2->span;
            pos = p2;
        } else if (t2->kind == SpanTokenKind::OpenBrace) {
            if (key_path.size() > 1 && matches) {
                const std::vector<std::string_view> rest(key_path.begin() + 1, key_path.end());
                if (auto found = find_scalar_span(text, t2->span.start, rest)) return found;
            }
            // For the path monarch, name this skips a name inside heir = { ... }. A monarch block
            // without a name also ends up here, so a later sibling can still match.
            const BlockEnd inner = find_block_end(text, t2->span.start);
            if (inner.at_text_end) return std::nullopt;
            pos = inner.close + 1;
        }
        // "=" or "}" after the "=": only the word is stepped over.
    }
}

}  // namespace rk::edits
