// Fuzz target of the event and hook readers and of the event-call search,
// which meet the script files of strangers' mods. Besides the sanitizers:
// in text whose braces pair up and that holds no quotes, every path the readers list reaches a block
// of the same text, so an editor that sends it back edits a block and not
// nothing. (A block left open at the end of a file is read, but no edit can
// address it.)
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "content/src/events.hpp"
#include "content/src/on_actions.hpp"
#include "core/src/text_decode.hpp"
#include "edits/src/span_parser.hpp"
#include "fuzz/plain_script.hpp"

namespace {

bool checked = false;

void must_reach(const std::string& text, const std::vector<std::string>& path) {
    if (!checked) return;
    const auto span = rk::edits::locate_block(text, path);
    if (!span || span->end > text.size() || text[span->start] != '{') std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace ct = rk::content;
    const std::string text = rk::core::decode_utf8_lossy(std::string_view(reinterpret_cast<const char*>(data), size));
    checked = rk::fuzz::plain_and_paired(text);
    ct::ScriptFile file;
    file.file = "events/fuzz.txt";
    file.entries = rk::gamefiles::parse_script(text);
    const rk::gamefiles::LocMap loc = {{"a.1.t", "Title"}};

    std::vector<ct::GameEvent> events;
    ct::read_event_file(file, loc, events);
    std::vector<std::string> kinds;
    for (const ct::GameEvent& event : events) {
        must_reach(text, event.path);
        for (const ct::EventOption& option : event.options) must_reach(text, option.path);
        if (event.has_trigger) must_reach(text, event.trigger_path);
        if (event.has_mtth) must_reach(text, event.mtth_path);
        const ct::EventIdParts parts = ct::split_event_id(event.id);
        if (parts.number && event.id.find('.') != std::string::npos &&
            event.id.substr(0, event.id.rfind('.')) != parts.event_namespace) {
            std::abort();
        }
        kinds.clear();
        ct::find_event_calls(file.entries, event.id, kinds);
        for (const std::string& kind : kinds) {
            if (kind != "country" && kind != "province") std::abort();
        }
    }

    std::vector<ct::OnActionHook> hooks;
    ct::read_hook_file(file, hooks);
    for (const ct::OnActionHook& hook : hooks) {
        must_reach(text, hook.path);
        if (hook.has_events) must_reach(text, hook.events_path);
        if (hook.has_random_events) must_reach(text, hook.random_events_path);
    }
    kinds.clear();
    ct::find_event_calls(file.entries, "a.1", kinds);
    return 0;
}
