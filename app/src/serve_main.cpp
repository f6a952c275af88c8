// rk-diverar-serve: the application without a window. Serves the UI and the
// commands on 127.0.0.1 and prints the launch URL as the first line.
//
// SIGINT or SIGTERM stops it. A commit under way is waited for, however long
// it takes, and its save answered; commits not yet begun are refused. Other
// calls get a moment to answer and are then cut off. Exit status 0: every
// save that had begun its commit was answered. Exit status 3: a second stop
// signal ended the wait for a commit (the save may or may not have landed),
// or, after a commit was waited for, calls were still unanswered when the
// moment ran out (a save may have been among them).
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include "bridge.hpp"
#include "edits/src/journaled_commit.hpp"
#include "startup.hpp"

namespace {

constexpr auto kStopGrace = std::chrono::milliseconds(1000);
// How often the wait for a commit looks for a second stop signal.
constexpr auto kSignalPoll = std::chrono::milliseconds(50);
// The least time the bridge is given to write the answers it was handed.
constexpr auto kAnswerWrite = std::chrono::milliseconds(200);
constexpr int kStopCutShort = 3;

// The calls handed to the dispatcher and not yet answered.
class CallsInFlight {
public:
    rk::app::InvokeHandler counting(rk::app::InvokeHandler invoke) {
        return [this, invoke = std::move(invoke)](rk::app::CommandRequest&& request) {
            change(+1);
            request.respond = [this, respond = std::move(request.respond)](rk::app::CommandAnswer answer) {
                respond(std::move(answer));
                change(-1);
            };
            if (invoke(std::move(request))) return true;
            change(-1);  // an unknown name: released unanswered
            return false;
        };
    }
    // Whether every call was answered by `deadline`.
    bool wait_until(std::chrono::steady_clock::time_point deadline) {
        std::unique_lock lock(mutex_);
        return answered_.wait_until(lock, deadline, [this] { return count_ == 0; });
    }

private:
    void change(int by) {
        {
            std::lock_guard lock(mutex_);
            count_ += by;
        }
        answered_.notify_all();
    }
    std::mutex mutex_;
    std::condition_variable answered_;
    long count_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else {
            std::cerr << "usage: rk-diverar-serve [--port N]\n";
            return 2;
        }
    }
    // Block the stop signals before any thread starts, so only sigwait sees them.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    rk::app::Startup startup = rk::app::start_up();
    CallsInFlight calls;
    rk::app::Bridge bridge(startup.context, calls.counting(startup.builder.invoke));
    rk::app::MemoryWindowHost host(bridge);
    bridge.set_host(&host);
    auto url = bridge.start(port);
    if (!url) rk::app::exit_run_failed(url.error());
    std::cout << *url << std::endl;

    int signal = 0;
    sigwait(&stop_signals, &signal);
    // A commit cut off by the exit would land or not, and the page would
    // never learn which: it is waited for, and none begins from now on.
    const bool waited_for_commit = rk::edits::stop_commits() > 0;
    while (!rk::edits::wait_for_commits(kSignalPoll)) {
        const timespec now{0, 0};
        if (sigtimedwait(&stop_signals, nullptr, &now) > 0) {
            std::fflush(nullptr);
            std::_Exit(kStopCutShort);
        }
    }
    // Calls in progress (a finished commit's save among them) get a moment to
    // answer; the bridge then writes the answers it was handed and closes. A
    // long command does not hold the stop up: nothing is saved at exit, and
    // the bridge's threads (running commands among them) may still be busy, so no
    // destructor runs after this.
    const auto deadline = std::chrono::steady_clock::now() + kStopGrace;
    const bool answered = calls.wait_until(deadline);
    std::promise<void> stopped;
    std::future<void> closed = stopped.get_future();
    std::thread([&bridge, &stopped] {
        bridge.stop();
        stopped.set_value();
    }).detach();
    closed.wait_until(std::max(deadline, std::chrono::steady_clock::now() + kAnswerWrite));
    std::fflush(nullptr);
    std::_Exit(waited_for_commit && !answered ? kStopCutShort : 0);
}
