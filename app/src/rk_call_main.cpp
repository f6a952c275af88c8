// rk-call: runs one command in-process through the real dispatcher, for
// developers and scripts. JSON answers go to stdout, binary answers raw to
// stdout, errors to stderr with exit status 1; events raised meanwhile go to
// stderr as "event <name> <json>".
#include <cstdio>
#include <future>
#include <iostream>
#include <mutex>
#include <string>

#include "command_registry.hpp"
#include "dispatcher.hpp"

namespace {

class StderrEvents : public rk::core::AppHandle {
public:
    void emit(const std::string& event, const rk::Json& payload) override {
        std::lock_guard lock(mutex_);
        std::cerr << "event " << event << ' ' << payload.dump() << std::endl;
    }

private:
    std::mutex mutex_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: rk-call <command> ['<json-args>']\n";
        return 2;
    }
    rk::Json args = rk::Json::object();
    if (argc == 3) {
        try {
            args = rk::Json::parse(argv[2]);
        } catch (const rk::Json::exception& e) {
            std::cerr << "rk-call: the arguments are not JSON: " << e.what() << '\n';
            return 2;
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
    switch (answer.kind) {
        case rk::app::CommandAnswer::Kind::Json:
            std::cout << answer.body << '\n';
            return 0;
        case rk::app::CommandAnswer::Kind::Bytes:
            std::fwrite(answer.body.data(), 1, answer.body.size(), stdout);
            return 0;
        case rk::app::CommandAnswer::Kind::Error:
            std::cerr << answer.body << '\n';
            return 1;
    }
    return 1;
}
