// The loopback bridge between the UI page and the core: an HTTP server on
// 127.0.0.1 that serves the embedded UI, runs commands and host operations
// and streams events. It can read and write the user's files, so it answers
// only its own page: a launch token known only to the launch URL buys a
// session cookie, and every /__rk/ request must carry that cookie, the
// bridge's own Host and, when sent, its own Origin.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "app_config.hpp"
#include "host_builder.hpp"
#include "host_operations.hpp"

namespace rk::app {

// Every open event stream holds a connection thread. A page opens one; a
// reloaded page's old stream lingers until a write finds it closed. Opening
// one more than this ends the oldest.
inline constexpr std::size_t kMaxEventStreams = 16;

class Bridge : public core::AppHandle {
public:
    // Commands go to `invoke`; a false answer means the name is unknown.
    Bridge(const AppContext& context, InvokeHandler invoke);
    ~Bridge() override;

    // The host operations, set before start().
    void set_host(HostOperations* host);

    // Binds 127.0.0.1 (port 0: the system chooses), starts serving on its own
    // threads and answers the launch URL.
    Result<std::string> start(int port);
    void stop();

    void emit(const std::string& event, const Json& payload) override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace rk::app
