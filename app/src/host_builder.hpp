// The description of the host before it runs: its facilities and the one
// invoke handler that receives every command call.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dispatcher.hpp"

namespace rk::app {

// Takes a call and answers whether its name was known; a known call is
// answered later through its responder.
using InvokeHandler = std::function<bool(CommandRequest&&)>;

struct HostBuilder {
    std::vector<std::string> facilities;
    // The opener hands clicked external links to the system.
    bool opener_handles_clicks = false;
    // The default handler knows no command at all.
    InvokeHandler invoke = [](CommandRequest&&) { return false; };
};

}  // namespace rk::app
