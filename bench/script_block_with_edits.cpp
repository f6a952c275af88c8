// The script editors' reload: the command parse_script_block_with_edits on a
// 100 KB scripted-trigger file of a mod, sent the whole pending queue of 200
// edits, most of them for other files, as the UI sends it after every change.
// Target: under 30 ms a call. The file is written like real mods: comments,
// CRLF line ends, non-ASCII names and triggers of uneven size.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/src/command_table.hpp"
#include "edits/src/block_commands.hpp"
#include "edits/src/commands.hpp"
#include "gamefiles/src/game_context.hpp"

namespace {

namespace fs = std::filesystem;
using namespace rk;
using namespace rk::edits;

class NoEvents : public core::AppHandle {
public:
    void emit(const std::string&, const Json&) override {}
};

struct Workspace {
    fs::path temp;
    std::string file = "common/scripted_triggers/00_bench_triggers.txt";
    std::vector<std::string> triggers;
    std::string shown;  // the trigger the editor shows
    std::vector<TypedEdit> edits;
    std::size_t file_bytes = 0;

    Workspace() {
        std::random_device rd;
        temp = fs::temp_directory_path() / ("rk-bench-script-block-" + std::to_string(rd()));
        fs::create_directories(temp / "game");
        put(temp / "mod/descriptor.mod", "name = \"Bench mod\"\r\n");
        write_trigger_file();
        make_edits();
    }
    ~Workspace() {
        std::error_code ec;
        fs::remove_all(temp, ec);
    }

    static void put(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

    void write_trigger_file() {
        static const char* const tags[] = {"SWE", "DAN", "FRA", "ENG", "NOR", "D01"};
        static const char* const cultures[] = {"swedish", "danish", "français", "norsk", "suomi_ä"};
        std::mt19937 random(17);
        std::string t = "# Déclencheurs — scripted triggers of the bench mod\r\n\r\n";
        for (int n = 0; t.size() < 100 * 1024; ++n) {
            const std::string name = "bench_trigger_" + std::to_string(n);
            triggers.push_back(name);
            t += "# " + name + ": vérifie l'état du pays\r\n" + name + " = {\r\n";
            t += "\thas_country_flag = flag_" + std::to_string(n) + "\r\n\tai = no\r\n";
            t += "\tOR = {\r\n";
            const int tag_count = 1 + static_cast<int>(random() % 6);
            for (int i = 0; i < tag_count; ++i) t += std::string("\t\ttag = ") + tags[random() % 6] + "\r\n";
            t += "\t}\r\n";
            // Uneven: most triggers are short, a few run long with nested scopes.
            const int extra = random() % 7 == 0 ? 20 + static_cast<int>(random() % 40) : static_cast<int>(random() % 4);
            for (int i = 0; i < extra; ++i) {
                switch (random() % 4) {
                    case 0: t += std::string("\tculture = ") + cultures[random() % 5] + "\r\n"; break;
                    case 1: t += "\tnum_of_cities = " + std::to_string(random() % 30) + "  # seuil\r\n"; break;
                    case 2:
                        t += "\tany_owned_province = {\r\n\t\tNOT = { culture = " + std::string(cultures[random() % 5]) +
                             " }\r\n\t\tdevelopment = " + std::to_string(random() % 25) + "\r\n\t}\r\n";
                        break;
                    default: t += "\tcustom_trigger_tooltip = {\r\n\t\ttooltip = \"Nom « spécial »\"\r\n\t\tis_at_war = yes\r\n\t}\r\n"; break;
                }
            }
            t += "}\r\n\r\n";
        }
        file_bytes = t.size();
        put(temp / "mod" / file, t);
        shown = triggers[triggers.size() / 2];
    }

    // 20 edits on this file, in and around the shown trigger; 180 on
    // province history files elsewhere in the queue.
    void make_edits() {
        for (int i = 0; i < 200; ++i) {
            if (i % 10 == 3) {
                const std::string& trigger = triggers[(triggers.size() / 2 + static_cast<std::size_t>(i / 10)) % triggers.size()];
                switch (i / 10 % 4) {
                    case 0: edits.push_back({SetScalar{file, {trigger, "has_country_flag"}, "other_flag", false}}); break;
                    case 1: edits.push_back({InsertStatement{file, {trigger}, "is_at_war = no"}}); break;
                    case 2: edits.push_back({InsertStatement{file, {trigger, "OR"}, "tag = SWE"}}); break;
                    default: edits.push_back({RemoveStatement{file, {trigger}, "ai", std::string("no")}}); break;
                }
                continue;
            }
            const std::string history = "history/provinces/" + std::to_string(i + 1) + " - Province.txt";
            if (i % 2 == 0) edits.push_back({SetScalar{history, {"owner"}, "SWE", false}});
            else edits.push_back({InsertDatedBlock{history, "1500.1.1", "1500.1.1 = { owner = DAN }"}});
        }
    }

    core::CallArgs args() const {
        Json j = Json::object();
        j["installPath"] = (temp / "game").string();
        j["modPath"] = (temp / "mod").string();
        j["file"] = file;
        j["path"] = Json::array({shown});
        j["edits"] = edits;
        return j;
    }
};

Workspace& workspace() {
    static Workspace w;
    return w;
}

// The whole command as the bridge runs it: arguments read (the 200 edits
// included), context opened, edits applied in memory, tree written as JSON.
void BM_ParseScriptBlockWithEditsCommand(benchmark::State& state) {
    Workspace& w = workspace();
    core::CommandTable table;
    register_edits_commands(table, game_file_writers());
    const core::CommandRow* row = table.find("parse_script_block_with_edits");
    if (!row) {
        state.SkipWithError("parse_script_block_with_edits is not registered");
        return;
    }
    const core::CallArgs args = w.args();
    NoEvents app;
    for (auto _ : state) {
        auto answer = row->run(core::CommandCall{"parse_script_block_with_edits", args, app});
        if (!answer) {
            state.SkipWithError(answer.error().c_str());
            break;
        }
        benchmark::DoNotOptimize(answer);
    }
    state.counters["file_KB"] = static_cast<double>(w.file_bytes) / 1024.0;
    state.counters["edits"] = static_cast<double>(w.edits.size());
}
BENCHMARK(BM_ParseScriptBlockWithEditsCommand)->Unit(benchmark::kMillisecond);

// The module body alone, for the share of the work outside argument reading.
void BM_LoadScriptBlockWithEdits(benchmark::State& state) {
    Workspace& w = workspace();
    auto context = gamefiles::open_game_context((w.temp / "game").string(), (w.temp / "mod").string());
    if (!context) {
        state.SkipWithError(context.error().c_str());
        return;
    }
    for (auto _ : state) {
        auto block = load_script_block_with_edits(*context, w.file, {w.shown}, w.edits, game_file_writers());
        if (!block) {
            state.SkipWithError(block.error().c_str());
            break;
        }
        benchmark::DoNotOptimize(block->nodes.size());
    }
}
BENCHMARK(BM_LoadScriptBlockWithEdits)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
