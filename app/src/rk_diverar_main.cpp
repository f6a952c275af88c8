// rk-diverar: the application in its native window. Reads no command line.
#include "bridge.hpp"
#include "startup.hpp"
#include "window_host.hpp"

namespace {

// Never returns: the window's loop ends the process.
[[noreturn]] void run() {
    rk::app::Startup startup = rk::app::start_up();
    // 6. Run: the bridge serves the UI and the commands, the window shows it.
    rk::app::Bridge bridge(startup.context, startup.builder.invoke);
    rk::app::GtkWindowHost host(bridge);
    bridge.set_host(&host);
    auto url = bridge.start(0);
    if (!url) rk::app::exit_run_failed(url.error());
    rk::app::run_window(startup.context, startup.builder, host, *url);
}

}  // namespace

int main() { run(); }
