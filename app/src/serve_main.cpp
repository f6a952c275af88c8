// rk-diverar-serve: the application without a window. Serves the UI and the
// commands on 127.0.0.1 and prints the launch URL as the first line.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <iostream>
#include <string>
#include <thread>

#include "bridge.hpp"
#include "startup.hpp"

namespace {

constexpr auto kStopGrace = std::chrono::milliseconds(1000);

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
    rk::app::Bridge bridge(startup.context, startup.builder.invoke);
    rk::app::MemoryWindowHost host(bridge);
    bridge.set_host(&host);
    auto url = bridge.start(port);
    if (!url) rk::app::exit_run_failed(url.error());
    std::cout << *url << std::endl;

    int signal = 0;
    sigwait(&stop_signals, &signal);
    // Calls in progress get a moment to answer, but a long command does not
    // hold the stop up: nothing is saved at exit, and the bridge's and the
    // workers' threads may still be busy, so no destructor runs after this.
    std::promise<void> stopped;
    std::thread([&bridge, &stopped] {
        bridge.stop();
        stopped.set_value();
    }).detach();
    stopped.get_future().wait_for(kStopGrace);
    std::fflush(nullptr);
    std::_Exit(0);
}
