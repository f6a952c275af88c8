// The dispatcher and the argument reader seen from the UI: which calls run,
// and the exact text of every rejection. The test commands are shaped like
// real ones (get_registry, search_loc, a u32 id, a boolean, a list).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <new>
#include <stdexcept>
#include <thread>

#include "app/src/dispatcher.hpp"
#include "core/src/json_optional.hpp"
#include "core/src/memory_budget.hpp"

namespace rk::app {
namespace {

// Stands in for the host's event channel. Events are dropped, so what a test can use is the
// object's address, which shows whether a command was handed this very host.
class NoEvents : public core::AppHandle {
public:
    void emit(const std::string&, const Json&) override {}
};

// The handlers registered here capture this, so the table must not be used after the fixture is
// gone. The atomic members also keep the fixture from being copied or moved, which would leave
// those handlers pointing at the old object.
struct Fixture {
    core::CommandTable table;
    // Raised only by get_registry and search_loc. A test that expects zero proves something only
    // if it calls one of those two.
    std::atomic<int> module_runs{0};
    std::atomic<core::AppHandle*> app_seen{nullptr};

    Fixture() {
        // The descriptors after the handler pair with its parameters by position, and their order
        // is also the order of reading. With both name and installPath absent, the rejection
        // therefore speaks of name.
        core::add_command(
            table, "get_registry",
            [this](std::string name, std::string install, std::optional<std::string> mod) -> Result<Json> {
                ++module_runs;
                return Json{{"name", name}, {"installPath", install}, {"modPath", json_or_null(mod)}};
            },
            core::required<std::string>("name"), core::required<std::string>("installPath"),
            core::optional<std::string>("modPath"));
        // The handler leaves modPath unnamed and unused, but the descriptor must stay: it fills
        // the second position, and the key still appears in the command's row.
        core::add_command(
            table, "search_loc",
            [this](std::string install, std::optional<std::string>, std::string query, std::uint64_t offset,
                   std::uint64_t limit) -> Result<Json> {
                ++module_runs;
                return Json{{"query", query}, {"offset", offset}, {"limit", limit}};
            },
            core::required<std::string>("installPath"), core::optional<std::string>("modPath"),
            core::required<std::string>("query"), core::required<std::uint64_t>("offset"),
            core::required<std::uint64_t>("limit"));
        core::add_command(
            table, "get_province_details",
            [](std::string, std::optional<std::string>, std::uint32_t id) -> Result<Json> { return Json(id); },
            core::required<std::string>("installPath"), core::optional<std::string>("modPath"),
            core::required<std::uint32_t>("id"));
        // A handler with no value to give still has to produce an answer, and the tests expect the
        // JSON text null for it.
        core::add_command(
            table, "set_view_toggle", [](std::string key, bool value) -> Result<void> { return {}; },
            core::required<std::string>("key"), core::required<bool>("value"));
        core::add_command(
            table, "save_project_list",
            [](std::vector<std::string> edits) -> Result<Json> { return Json(edits.size()); },
            core::required<std::vector<std::string>>("edits"));
        // core::app() supplies the host object of the request and adds no key to the row. The
        // handler stores the address it was given so that a test can compare it with the one it
        // sent.
        core::add_command(
            table, "get_window_geometry",
            [this](core::AppHandle& app) -> Result<Json> {
                app_seen = &app;
                return Json(nullptr);
            },
            core::app());
        core::add_command(table, "invalidate_caches", []() -> Result<void> { return {}; });
        core::add_command(table, "get_wars", []() -> Result<Json> { return Json::array(); });
        core::add_command(table, "throws_inside", []() -> Result<Json> { throw std::runtime_error("boom"); });
        core::add_command(table, "allocation_fails", []() -> Result<Json> { throw std::bad_alloc(); });
        core::add_command(table, "module_error", []() -> Result<Json> { return fail("Unknown map mode: x"); });
        // The byte 0xff occurs in no valid UTF-8 text. The value can be built and returned, so the
        // failure comes later, when the answer is turned into text.
        core::add_command(table, "bad_utf8_answer", []() -> Result<Json> { return Json(std::string("\xff")); });
        // A reader of a file larger than the memory free, and one whose
        // allocation fails.
        core::add_command(table, "read_huge_file", []() -> Result<Json> {
            // The size is passed as a number, 2^40 bytes or 1048576 MB. No result is looked at
            // here, so a refusal has to leave by exception for the return below to be skipped.
            core::require_memory_for_file("/mod/common/rebel_types/huge.txt", std::uint64_t{1} << 40);
            return Json("read");
        });
        // Fills an answer with 1000 rows before failing, so the exception unwinds through a partly
        // built result, unlike allocation_fails, which holds nothing when it throws.
        core::add_command(table, "allocate_too_much", []() -> Result<Json> {
            Json answer = Json::array();
            for (int i = 0; i < 1000; ++i) answer.push_back(Json{{"row", i}});
            throw std::bad_alloc();
        });
        // The six bytes include a zero and one that is not valid UTF-8 by itself, so they survive
        // only if the answer is never treated as a C string or as JSON text.
        core::add_command(table, "render_map_mode", []() -> Result<core::BinaryResponse> {
            return core::BinaryResponse{{0x89, 'P', 'N', 'G', 0, 1}};
        });
    }
};

// When known is false the dispatcher refused the name, and answer was made by call() rather than
// delivered through the callback.
struct Outcome {
    bool known;
    CommandAnswer answer;
};

// Turns the callback interface into a plain blocking call. The callback holds a reference to the
// local promise, which stays valid because an accepted call is waited for before returning. It
// must be called exactly once: without it get() blocks for good, and a second set_value would
// throw. A refused name gets its error text here from command_not_found, and no answer is awaited.
Outcome call(Dispatcher& dispatcher, NoEvents& events, const std::string& name, core::CallArgs args) {
    std::promise<CommandAnswer> done;
    auto future = done.get_future();
    CommandRequest req{name, std::move(args), &events, [&done](CommandAnswer a) { done.set_value(std::move(a)); }};
    if (!dispatcher.dispatch(std::move(req))) return {false, {CommandAnswer::Kind::Error, command_not_found(name)}};
    return {true, future.get()};
}

using Kind = CommandAnswer::Kind;

// body holds the message itself for Error, the serialised JSON for Json and the raw bytes for
// Bytes. name is a std::string because one case builds its name at run time, and what labels a
// failing row.
struct Case {
    const char* what;
    std::string name;
    const char* args;  // JSON text
    Kind kind;
    std::string body;
};

TEST(Dispatcher, answers_each_call_as_the_ui_expects) {
    Fixture f;
    NoEvents events;
    Dispatcher dispatcher(f.table, 4);
    const std::string reg_missing_install =
        "invalid args `installPath` for command `get_registry`: command get_registry missing required key installPath";
    // Names must match to the byte, which is why the trailing blank shows up as two blanks in its
    // message. A wrong JSON type reads "invalid type", while a number of the right kind but out of
    // range reads "invalid value": 4294967296 is 2^32, one more than a u32 holds. Object answers
    // are compared as text, so they also fix the key order: name comes before installPath, as
    // inserted, not sorted.
    const Case cases[] = {
        {"exact name runs", "get_wars", "{}", Kind::Json, "[]"},
        {"capital first letter", "Get_wars", "{}", Kind::Error, "Command Get_wars not found"},
        {"trailing blank", "get_wars ", "{}", Kind::Error, "Command get_wars  not found"},
        {"last letter missing", "get_war", "{}", Kind::Error, "Command get_war not found"},
        {"7 bytes", "get_abc", "{}", Kind::Error, "Command get_abc not found"},
        {"32 bytes", std::string(32, 'a'), "{}", Kind::Error, "Command " + std::string(32, 'a') + " not found"},
        {"second key missing", "get_registry", R"({"name":"buildings"})", Kind::Error, reg_missing_install},
        {"first key named first", "get_registry", "{}", Kind::Error,
         "invalid args `name` for command `get_registry`: command get_registry missing required key name"},
        {"modPath absent", "get_registry", R"({"name":"a","installPath":"/g"})", Kind::Json,
         R"({"name":"a","installPath":"/g","modPath":null})"},
        {"modPath null is absent", "get_registry", R"({"name":"a","installPath":"/g","modPath":null})", Kind::Json,
         R"({"name":"a","installPath":"/g","modPath":null})"},
        {"unknown keys ignored", "get_registry", R"({"name":"a","installPath":"/g","zzz":[1,2]})", Kind::Json,
         R"({"name":"a","installPath":"/g","modPath":null})"},
        {"text sent as number", "get_registry", R"({"name":5,"installPath":"/g"})", Kind::Error,
         "invalid args `name` for command `get_registry`: invalid type: integer `5`, expected a string"},
        {"text sent as null", "get_registry", R"({"name":null,"installPath":"/g"})", Kind::Error,
         "invalid args `name` for command `get_registry`: invalid type: null, expected a string"},
        {"optional text of wrong type", "get_registry", R"({"name":"a","installPath":"/g","modPath":true})",
         Kind::Error, "invalid args `modPath` for command `get_registry`: invalid type: boolean `true`, expected a string"},
        {"u64 paging", "search_loc", R"({"installPath":"/g","query":"x","offset":0,"limit":200})", Kind::Json,
         R"({"query":"x","offset":0,"limit":200})"},
        {"u64 negative", "search_loc", R"({"installPath":"/g","query":"x","offset":-1,"limit":1})", Kind::Error,
         "invalid args `offset` for command `search_loc`: invalid value: integer `-1`, expected u64"},
        {"u32 as string", "get_province_details", R"({"installPath":"/g","id":"x"})", Kind::Error,
         "invalid args `id` for command `get_province_details`: invalid type: string \"x\", expected u32"},
        {"u32 as float", "get_province_details", R"({"installPath":"/g","id":1.5})", Kind::Error,
         "invalid args `id` for command `get_province_details`: invalid type: floating point `1.5`, expected u32"},
        {"u32 too large", "get_province_details", R"({"installPath":"/g","id":4294967296})", Kind::Error,
         "invalid args `id` for command `get_province_details`: invalid value: integer `4294967296`, expected u32"},
        {"boolean as map", "set_view_toggle", R"({"key":"straits","value":{}})", Kind::Error,
         "invalid args `value` for command `set_view_toggle`: invalid type: map, expected a boolean"},
        {"void answers null", "set_view_toggle", R"({"key":"straits","value":false})", Kind::Json, "null"},
        {"list as string", "save_project_list", R"({"edits":"x"})", Kind::Error,
         "invalid args `edits` for command `save_project_list`: invalid type: string \"x\", expected a sequence"},
        {"text sent as list", "get_registry", R"({"name":["a"],"installPath":"/g"})", Kind::Error,
         "invalid args `name` for command `get_registry`: invalid type: sequence, expected a string"},
        {"no-parameter command ignores its object", "invalidate_caches", R"({"anything":1})", Kind::Json, "null"},
        {"module error as it is", "module_error", "{}", Kind::Error, "Unknown map mode: x"},
        {"exception ends only the call", "throws_inside", "{}", Kind::Error, "Command throws_inside failed: boom"},
        {"bad_alloc ends only the call", "allocation_fails", "{}", Kind::Error,
         "Command allocation_fails ran out of memory"},
        {"bytes stay bytes", "render_map_mode", "{}", Kind::Bytes, std::string("\x89PNG\0\1", 6)},
    };
    // All rows share one dispatcher, so the rows after the throwing commands also show that it
    // still answers.
    for (const auto& c : cases) {
        auto out = call(dispatcher, events, c.name, Json::parse(c.args));
        EXPECT_EQ(out.answer.kind, c.kind) << c.what;
        // Bytes are copied by range, which keeps the zero byte, and the expected string is built
        // with an explicit length for the same reason. If a Bytes answer carries no payload, the
        // text body is compared instead and the row fails without a null being followed.
        const std::string body = out.answer.kind == Kind::Bytes && out.answer.bytes
                                     ? std::string(out.answer.bytes->begin(), out.answer.bytes->end())
                                     : out.answer.body;
        EXPECT_EQ(body, c.body) << c.what;
    }
}

// The first call lacks its second key and the other lacks limit, the last of five. A count of zero
// thus shows that the handler waits until the whole list has been read, not just the keys that
// come first.
TEST(Dispatcher, rejected_arguments_run_no_module_code) {
    Fixture f;
    NoEvents events;
    Dispatcher dispatcher(f.table, 2);
    call(dispatcher, events, "get_registry", Json::parse(R"({"name":"a"})"));
    call(dispatcher, events, "search_loc", Json::parse(R"({"installPath":"/g","query":"x","offset":0})"));
    EXPECT_EQ(f.module_runs.load(), 0);
}

// A bytes payload has no keys to look up, so get_registry fails at its first one, name.
// invalidate_caches reads no keys, never looks into the payload and answers as usual.
TEST(Dispatcher, bytes_payload_is_named_for_keyed_commands_only) {
    Fixture f;
    NoEvents events;
    Dispatcher dispatcher(f.table, 2);
    auto keyed = call(dispatcher, events, "get_registry", core::BytesPayload{{1, 2}});
    EXPECT_EQ(keyed.answer.body,
              "invalid args `name` for command `get_registry`: command get_registry expected a value for key name "
              "but the IPC call used a bytes payload");
    auto bare = call(dispatcher, events, "invalidate_caches", core::BytesPayload{{1, 2}});
    EXPECT_EQ(bare.answer.body, "null");
}

// The arguments carry a key called app with a made-up value. The handler must still receive the
// object passed with the request, which is checked by address.
TEST(Dispatcher, app_comes_from_the_host_never_from_the_arguments) {
    Fixture f;
    NoEvents events;
    Dispatcher dispatcher(f.table, 2);
    auto out = call(dispatcher, events, "get_window_geometry", Json::parse(R"({"app":"forged"})"));
    EXPECT_EQ(out.answer.body, "null");
    EXPECT_EQ(f.app_seen.load(), &events);
}

// The bool in each pair tells whether the key is required. Both the order and the flags are
// compared, so reordering a command's descriptors fails here even if its handler still works.
TEST(Dispatcher, each_row_lists_the_keys_it_reads_in_order) {
    Fixture f;
    using Keys = std::vector<std::pair<std::string, bool>>;
    const std::pair<const char*, Keys> cases[] = {
        {"get_registry", {{"name", true}, {"installPath", true}, {"modPath", false}}},
        {"search_loc", {{"installPath", true}, {"modPath", false}, {"query", true}, {"offset", true}, {"limit", true}}},
        {"get_window_geometry", {}},
        {"invalidate_caches", {}},
    };
    for (const auto& [name, expected] : cases) {
        const core::CommandRow* row = f.table.find(name);
        // An assert, not an expect, because row is dereferenced next and a missing command has to
        // end the test first.
        ASSERT_NE(row, nullptr) << name;
        Keys keys;
        for (const auto& p : row->params) keys.emplace_back(p.key, p.required);
        EXPECT_EQ(keys, expected) << name;
    }
}

// A parameter kind that opens something from "n", and one that needs what it
// opened: the shape of the game context and its localisation.
struct Opened {
    std::uint32_t n = 0;
};
// A parameter kind works in two steps: read takes a raw_type out of the call, and finish turns it
// into the value_type the handler receives. The two aliases must agree with what those methods
// return.
struct OpenParam {
    using raw_type = std::uint32_t;
    using value_type = Opened;
    // Reading goes through the ordinary required descriptor, so a missing or mistyped key is
    // rejected in the same words as for any other command.
    Result<std::uint32_t> read(const core::CommandCall& call) const {
        return core::detail::read_param(call, core::required<std::uint32_t>("n"));
    }
    // Zero is a valid u32 and passes read, so it can only be refused here. The message reaches the
    // UI as written, without the "invalid args" prefix that reading errors carry.
    Result<Opened> finish(std::uint32_t n) const {
        if (n == 0) return fail("Nothing to open");
        return Opened{n};
    }
    // Written by hand to mirror what read asks for, and this list is what ends up in the command's
    // row. Change the key or its required flag in both places together.
    std::vector<core::ParamKey> keys() const { return {{"n", true}}; }
};
// The needs alias names the type that finish takes as its second argument. The kind producing that
// type must come earlier in the command's list, though not directly before: in the test below a
// plain label stands between them.
struct TagParam {
    using raw_type = std::optional<std::string>;
    using value_type = std::string;
    using needs = Opened;
    Result<std::optional<std::string>> read(const core::CommandCall& call) const {
        return core::detail::read_param(call, core::optional<std::string>("tag"));
    }
    // Comparing an empty optional with "bad" is simply false, so an absent tag goes on and becomes
    // "none". Doubling the number makes the opened value visible in the result: n = 3 without a
    // tag gives "none:6".
    Result<std::string> finish(std::optional<std::string>&& tag, const Opened& opened) const {
        if (tag == "bad") return fail("Bad tag: bad");
        return tag.value_or("none") + ":" + std::to_string(opened.n * 2);
    }
    std::vector<core::ParamKey> keys() const { return {{"tag", false}}; }
};

TEST(Dispatcher, a_kind_that_needs_an_earlier_value_finishes_with_it) {
    Fixture f;
    core::add_command(
        f.table, "open_then_tag",
        [](Opened opened, std::string label, std::string tagged) -> Result<Json> {
            return Json(std::to_string(opened.n) + "/" + label + "/" + tagged);
        },
        OpenParam{}, core::required<std::string>("label"), TagParam{});
    NoEvents events;
    Dispatcher dispatcher(f.table, 2);
    // Successful answers are JSON strings and keep their quotes, while errors are bare text, so
    // comparing bodies alone tells the two apart. In the last row n, label and tag are all
    // unacceptable: n = 0 would fail only in finish, and reading stops at the missing label before
    // it gets to the mistyped tag.
    const std::pair<const char*, std::string> cases[] = {
        {R"({"n":3,"label":"a"})", R"("3/a/none:6")"},
        {R"({"n":3,"label":"a","tag":"t"})", R"("3/a/t:6")"},
        {R"({"n":3,"label":"a","tag":"bad"})", "Bad tag: bad"},
        // The earlier kind fails first; the one that needs it does not run.
        {R"({"n":0,"label":"a","tag":"bad"})", "Nothing to open"},
        // Every key is read before any kind finishes.
        {R"({"n":0,"tag":5})",
         "invalid args `label` for command `open_then_tag`: command open_then_tag missing required key label"},
    };
    for (const auto& [args, expected] : cases) {
        EXPECT_EQ(call(dispatcher, events, "open_then_tag", Json::parse(args)).answer.body, expected) << args;
    }
    // The row joins the keys of all three descriptors in the order they were given, custom kinds
    // and plain ones alike.
    std::vector<std::string> keys;
    for (const auto& p : f.table.find("open_then_tag")->params) keys.push_back(p.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"n", "label", "tag"}));
}

// The guard is called with the value of a parameter declared as a project, after reading and
// before the handler. If it fails, its message becomes the answer and the handler does not run.
TEST(Dispatcher, the_project_guard_sees_each_project_folder_before_the_command_runs) {
    core::CommandTable table;
    std::vector<std::string> guarded;
    int runs = 0;
    table.set_project_guard([&guarded](const std::string& folder) -> Result<void> {
        guarded.push_back(folder);
        if (folder == "/broken") return fail("Failed to lock /broken: Permission denied");
        return {};
    });
    // Only modPath is declared as a project. installPath is read as plain text, so "/g" must never
    // turn up among the guarded folders.
    core::add_command(
        table, "read_project_file",
        [&runs](std::string, std::optional<std::string>) -> Result<void> {
            ++runs;
            return {};
        },
        core::required<std::string>("installPath"), core::optional_project("modPath"));
    // Hides the Case declared above for the rest of this test. An absent or empty modPath means no
    // project: the guard stays silent and the command runs. A modPath of the wrong type is
    // rejected while reading, so neither guard nor command is reached.
    struct Case {
        Json args;
        std::vector<std::string> guarded;
        int runs;
        std::string answer;
    } cases[] = {
        {{{"installPath", "/g"}, {"modPath", "/m"}}, {"/m"}, 1, "null"},
        {{{"installPath", "/g"}}, {}, 1, "null"},
        {{{"installPath", "/g"}, {"modPath", ""}}, {}, 1, "null"},
        {{{"installPath", "/g"}, {"modPath", "/broken"}}, {"/broken"}, 0, "Failed to lock /broken: Permission denied"},
        {{{"installPath", "/g"}, {"modPath", 5}},
         {},
         0,
         "invalid args `modPath` for command `read_project_file`: invalid type: integer `5`, expected a string"},
    };
    NoEvents events;
    for (const Case& c : cases) {
        // The guard and the handler write to these shared variables, so both are reset before each
        // case or counts from the previous one would carry over.
        guarded.clear();
        runs = 0;
        // Calls run_command directly, without a dispatcher, and gets the answer as its return
        // value.
        const CommandAnswer answer = run_command(table, *table.find("read_project_file"), c.args, events);
        EXPECT_EQ(answer.body, c.answer) << c.args.dump();
        EXPECT_EQ(guarded, c.guarded) << c.args.dump();
        EXPECT_EQ(runs, c.runs) << c.args.dump();
    }
}

// The handler itself succeeds here. The error arises while its result is being written, and it
// must still come back as an answer instead of escaping from dispatch.
TEST(Dispatcher, an_answer_that_cannot_be_written_is_an_error) {
    Fixture f;
    NoEvents events;
    Dispatcher dispatcher(f.table, 2);
    auto out = call(dispatcher, events, "bad_utf8_answer", Json::object());
    EXPECT_EQ(out.answer.kind, Kind::Error);
    // Looks for a fragment only, so the wording around it is free to differ.
    EXPECT_NE(out.answer.body.find("invalid UTF-8"), std::string::npos) << out.answer.body;
}

TEST(Dispatcher, running_out_of_memory_is_an_answer_and_the_next_call_runs) {
    Fixture f;
    NoEvents events;
    Dispatcher dispatcher(f.table, 2);
    // A budget of 2^30 bytes is the 1024.0 MB in the message. The needed amount, 20971520.0 MB, is
    // 20 times the file's 1048576.0 MB, so a change to that factor changes the expected text.
    core::override_memory_budget(std::uint64_t{1} << 30);
    auto huge = call(dispatcher, events, "read_huge_file", Json::object());
    // The override lives outside the dispatcher and would otherwise affect later calls and tests.
    // It is lifted before the checks, and call() has already waited for the answer, so the command
    // saw the small budget throughout.
    core::override_memory_budget(std::nullopt);
    EXPECT_EQ(huge.answer.kind, Kind::Error);
    EXPECT_EQ(huge.answer.body,
              "The file /mod/common/rebel_types/huge.txt (1048576.0 MB) is too large to read: reading it needs about "
              "20971520.0 MB of memory, and 1024.0 MB are free for it");
    auto failed = call(dispatcher, events, "allocate_too_much", Json::object());
    EXPECT_EQ(failed.answer.kind, Kind::Error);
    EXPECT_EQ(failed.answer.body, "Command allocate_too_much ran out of memory");
    // Uses the same dispatcher after both failures, so a slot lost by either of them or a broken
    // state would show up here.
    auto next = call(dispatcher, events, "get_province_details", Json{{"installPath", "/g"}, {"id", 3}});
    EXPECT_EQ(next.answer.kind, Kind::Json);
    EXPECT_EQ(next.answer.body, "3");
}

TEST(Dispatcher, calls_run_at_once_and_answer_in_any_order) {
    core::CommandTable table;
    std::promise<void> release;
    // Shared, because the handler keeps its own copy and two calls wait on the same signal. A
    // plain future cannot be copied.
    std::shared_future<void> released = release.get_future().share();
    core::add_command(table, "slow_command", [released]() -> Result<Json> {
        released.wait();
        return Json("slow");
    });
    core::add_command(table, "quick_command", []() -> Result<Json> { return Json("quick"); });
    // The bound must leave room for three calls at once. With 2, the quick call could wait for a
    // slot that the slow ones give up only after release, which is set further down, and the test
    // would hang.
    Dispatcher dispatcher(table, 4);
    NoEvents events;
    // Each call delivered on a thread of its own, as the bridge's connections deliver them.
    auto slow = [&] { return call(dispatcher, events, "slow_command", Json::object()).answer; };
    // The async policy is needed: a deferred task would not start until get(), and wait_for would
    // report deferred instead of timeout.
    auto s1 = std::async(std::launch::async, slow), s2 = std::async(std::launch::async, slow);
    // The quick call started after two slow ones is answered while they still wait.
    EXPECT_EQ(call(dispatcher, events, "quick_command", Json::object()).answer.body, "\"quick\"");
    // A wait of zero only polls. The slow call cannot be ready yet, since nothing but the release
    // below lets its handler return.
    EXPECT_EQ(s1.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
    // Has to come before the two get() calls, which would otherwise wait forever.
    release.set_value();
    EXPECT_EQ(s1.get().body, "\"slow\"");
    EXPECT_EQ(s2.get().body, "\"slow\"");
}

// dispatch runs the handler on the caller's own thread, so ran_on needs no lock. A
// default-constructed id stands for no thread, so the comparison also fails if the command never
// ran.
TEST(Dispatcher, a_call_runs_on_the_thread_that_delivers_it) {
    core::CommandTable table;
    std::thread::id ran_on;
    core::add_command(table, "where_it_runs", [&ran_on]() -> Result<void> {
        ran_on = std::this_thread::get_id();
        return {};
    });
    Dispatcher dispatcher(table, 2);
    NoEvents events;
    EXPECT_EQ(call(dispatcher, events, "where_it_runs", Json::object()).answer.body, "null");
    EXPECT_EQ(ran_on, std::this_thread::get_id());
}

TEST(Dispatcher, a_call_beyond_the_bound_waits_for_a_running_one_to_end) {
    core::CommandTable table;
    // started reports that the slow handler is running, and release lets it finish. A promise can
    // be set only once, so slow_command may run just once in this test.
    std::promise<void> started, release;
    std::shared_future<void> released = release.get_future().share();
    core::add_command(table, "slow_command", [&started, released]() -> Result<Json> {
        started.set_value();
        released.wait();
        return Json("slow");
    });
    core::add_command(table, "quick_command", []() -> Result<Json> { return Json("quick"); });
    // A bound of 1 makes the slow call occupy the only slot.
    Dispatcher dispatcher(table, 1);
    NoEvents events;
    // The future of an async task waits in its destructor. Declared after the dispatcher and
    // events that the task refers to, it is destroyed before them.
    auto slow = std::async(std::launch::async, [&] { return call(dispatcher, events, "slow_command", Json::object()); });
    // Without this wait the quick call could take the slot first and finish, and the timeout check
    // below would fail.
    started.get_future().wait();
    auto quick = std::async(std::launch::async, [&] { return call(dispatcher, events, "quick_command", Json::object()); });
    // The 50 ms give the quick call time to finish if nothing held it back. A timeout is the
    // expected result, so a passing run spends the whole wait.
    EXPECT_EQ(quick.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    // Ending the slow call frees the slot, and the quick one then runs without being delivered
    // again.
    release.set_value();
    EXPECT_EQ(slow.get().answer.body, "\"slow\"");
    EXPECT_EQ(quick.get().answer.body, "\"quick\"");
}

}  // namespace
}  // namespace rk::app
