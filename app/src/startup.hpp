// Start-up shared by the window program and the window-less server: the
// host builder in its fixed order and the application context built on a
// thread of its own with an 8 MiB stack.
#pragma once

#include <memory>

#include "app_config.hpp"
#include "dispatcher.hpp"
#include "host_builder.hpp"

namespace rk::app {

inline constexpr std::size_t kContextThreadStack = 0x800000;

struct Startup {
    HostBuilder builder;
    std::unique_ptr<Dispatcher> dispatcher;
    AppContext context;
};

// Steps 1 to 5 of start-up. On failure writes the message to stderr and ends
// the process with status 101, as nothing is shown yet.
Startup start_up();

// Ends the process after a failed run of the host: message, status 101.
[[noreturn]] void exit_run_failed(const std::string& error);

}  // namespace rk::app
