// The loopback bridge between the UI page and the core: an HTTP server on
// 127.0.0.1 that serves the embedded UI, runs commands and host operations
// and streams events. It can read and write the user's files, so it answers
// only its own page: every request must carry the bridge's own Host and, when
// sent, its own Origin, and a launch token known only to the launch URL buys a
// session cookie that every /__rk/ request must carry.
#pragma once

#include <chrono>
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

// Each open connection holds a thread, so the bound is well above what the
// page opens (a browser keeps a few connections per origin). A connection
// that finds them all taken ends the one that has waited longest on its peer.
inline constexpr std::size_t kMaxConnectionThreads = 256;

// The page sends a whole request at once over loopback: one still arriving
// this long after its first byte is refused.
inline constexpr std::chrono::seconds kWholeRequestTime{5};

// The largest request is a save: a full-size map (5632 x 2048) painted over
// once is about 93 MB of brush pixels as "provinceBmp" edits (up to eight
// digits and a comma a pixel), so this takes the whole map painted over more
// than twice between saves, with the icon strips and flags beside it. A longer
// declared body is refused before any of it is read.
inline constexpr std::size_t kMaxRequestBody = std::size_t{256} << 20;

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
