// rk-call: runs one command in-process through the real dispatcher, for
// developers and scripts. JSON answers go to stdout, binary answers raw to
// stdout, errors to stderr with exit status 1; events raised meanwhile go to
// stderr as "event <name> <json>". The arguments come from standard input
// when given as "-", for argument objects longer than a command line may be;
// without a command it lists every command with its parameter keys. A
// started fork answers at once and copies on a thread of its own, so for
// start_fork the tool stays until that fork's "fork-finished" event has been
// printed.
#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <future>
#include <iostream>
#include <iterator>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "command_registry.hpp"
#include "dispatcher.hpp"

namespace {

class StderrEvents : public rk::core::AppHandle {
public:
    void emit(const std::string& event, const rk::Json& payload) override {
        std::lock_guard lock(mutex_);
        std::cerr << "event " << event << ' ' << payload.dump() << std::endl;
        if (event == "fork-finished") {
            fork_finished_ = true;
            changed_.notify_all();
        }
    }

    void wait_for_fork_finished() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return fork_finished_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool fork_finished_ = false;
};

// One line a command, sorted by name: the name, then the keys it reads, an
// optional one marked "?" ("get_registry name installPath modPath?").
void list_commands(const rk::core::CommandTable& table) {
    std::vector<std::string> names = table.names();
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        std::cout << name;
        for (const rk::core::ParamKey& param : table.find(name)->params)
            std::cout << ' ' << param.key << (param.required ? "" : "?");
        std::cout << '\n';
    }
}

std::string argument_text(std::string_view arg) {
    if (arg != "-") return std::string(arg);
    return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 1) {
        list_commands(rk::app::command_table());
        return 0;
    }
    if (argc > 3) {
        std::cerr << "usage: rk-call [<command> ['<json-args>' | -]]\n";
        return 2;
    }
    rk::Json args = rk::Json::object();
    if (argc == 3) {
        try {
            args = rk::Json::parse(argument_text(argv[2]));
        } catch (const rk::Json::exception& e) {
            std::cerr << "rk-call: the arguments are not JSON: " << e.what() << '\n';
            return 1;
        }
    }
    StderrEvents events;
    rk::app::Dispatcher dispatcher(rk::app::command_table(), 2);
    std::promise<rk::app::CommandAnswer> answered;
    auto future = answered.get_future();
    rk::app::CommandRequest request{argv[1], std::move(args), &events,
                                    [&answered](rk::app::CommandAnswer a) { answered.set_value(std::move(a)); }};
    if (!dispatcher.dispatch(std::move(request))) {
        std::cerr << rk::app::command_not_found(argv[1]) << '\n';
        return 1;
    }
    rk::app::CommandAnswer answer = future.get();
    dispatcher.join();
    if (std::string_view(argv[1]) == "start_fork" && answer.kind == rk::app::CommandAnswer::Kind::Json)
        events.wait_for_fork_finished();
    switch (answer.kind) {
        case rk::app::CommandAnswer::Kind::Json:
            std::cout << answer.body << '\n';
            return 0;
        case rk::app::CommandAnswer::Kind::Bytes:
            std::fwrite(answer.bytes->data(), 1, answer.bytes->size(), stdout);
            return 0;
        case rk::app::CommandAnswer::Kind::Error:
            std::cerr << answer.body << '\n';
            return 1;
    }
    return 1;
}
