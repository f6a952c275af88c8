// Finding a country's starting ruler in its history file.
#include "starting_ruler.hpp"

#include <optional>

#include "gamefiles/src/game_date.hpp"
#include "script_file_ops.hpp"

namespace rk::edits {

namespace {

constexpr gamefiles::GameDate kStartDate{1444, 11, 11};

}  // namespace

Result<Span> starting_ruler_name_span(std::string_view whole) {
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
        if (date && *date <= kStartDate) {
            if (auto span = find_scalar_span(whole, t2->span.start, {"monarch", "name"})) {
                if (!best_date || *date >= *best_date) {
                    best_date = date;
                    best = *span;
                }
            }
        }
        const BlockEnd end = find_block_end(whole, t2->span.start);
        if (end.at_text_end) break;
        pos = end.close + 1;
    }
    if (!best_date) return fail("No starting ruler (monarch before 1444.11.11) found in history file");
    return best;
}

}  // namespace rk::edits
