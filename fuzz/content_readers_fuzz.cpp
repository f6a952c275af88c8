// Fuzz target of the readers of mission series, decisions and scripted
// definitions, which list the blocks of a stranger's mod. Besides the
// sanitizers: every record serialises, a decision's ai_will_do text is what
// locate_block finds at its path, mission ordinals count up from 1, and a
// definition whose block is closed is reached by its path.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/src/decisions.hpp"
#include "content/src/missions.hpp"
#include "content/src/scripted_definitions.hpp"
#include "core/src/text_decode.hpp"
#include "edits/src/span_parser.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace ct = rk::content;
    namespace ed = rk::edits;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const rk::gamefiles::LocMap loc{{"a_title", "A"}};
    const ct::ScriptFolderFile file{"x/f.txt", rk::gamefiles::FileOrigin::Mod, {}};

    for (const ct::MissionSeries& series : ct::read_series_file(ct::parse_script_file(file, std::string(text)), loc)) {
        std::uint32_t ordinal = 0;
        for (const ct::Mission& m : series.missions) {
            if (m.ordinal != ++ordinal) std::abort();
            if (m.effective_position != m.position.value_or(m.ordinal)) std::abort();
            if (m.path.size() != 2 || m.trigger_path.size() != 3) std::abort();
        }
        (void)rk::Json(series).dump(-1, ' ', false, rk::Json::error_handler_t::replace);
    }

    for (const ct::Decision& d : ct::read_decisions_file(file, std::string(text))) {
        const auto span = ed::locate_block(text, ct::with_element(d.path, "ai_will_do"));
        const std::optional<std::string> want =
            span ? std::optional<std::string>(rk::core::decode_utf8_lossy(ed::span_text(text, *span)))
                 : std::nullopt;
        if (d.ai_will_do != want) std::abort();
        (void)rk::Json(ct::DecisionDetail{d, ct::title_texts(loc, d.key)})
            .dump(-1, ' ', false, rk::Json::error_handler_t::replace);
    }

    for (const ct::ScriptedDefinition& d : ct::read_scripted_file(file, text, "trigger")) {
        if (d.line_count == 0) std::abort();
        if (rk::core::is_valid_utf8(text)) {
            // A closed block is reached by its name.
            const auto span = ed::locate_block(text, d.path);
            if (!span && d.line_count > 0) {
                const auto entries = ed::parse_block_entries(text, {});
                for (const ed::LocatedEntry& e : *entries) {
                    if (e.key == d.name && e.is_block && e.occurrence == 0 && e.value_end - e.value_start > 1 &&
                        text[e.value_end - 1] == '}')
                        std::abort();
                }
            }
        }
        (void)rk::Json(d).dump(-1, ' ', false, rk::Json::error_handler_t::replace);
    }
    return 0;
}
