// One bridge connection as the HTTP library reads and writes it, held to the
// request bounds: the library itself buffers a request line, a header line or
// a body of any length and gives a peer that trickles its request as long as
// it likes, so a local peer could exhaust the memory or every connection thread.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <list>
#include <mutex>
#include <string>

namespace rk::app {

// What one request may take before it is refused.
struct RequestBounds {
    // From the request's first byte to its last: a peer still sending then is
    // answered 408 and dropped.
    std::chrono::milliseconds whole_request;
    // Silence inside a request; the library answers 400 then.
    std::chrono::milliseconds read_silence;
    // A peer that takes nothing of the answer this long is dropped.
    std::chrono::milliseconds write_silence;
    std::size_t request_line;  // longer: 414
    std::size_t head;          // request line and headers; longer: 431
    std::size_t body;          // a longer Content-Length: 413
};

class BoundedConnection;

// The open connections, so that one waiting on a slow peer can give its
// thread to a new connection, and all can be ended when the bridge stops.
class OpenConnections {
public:
    // Drops the connection that has waited longest on its peer in its current
    // request, answer or pause between requests; false when none is waiting.
    bool drop_longest_waiting();
    // Drops every waiting connection, and each one as soon as it waits.
    void close_all();

private:
    friend class BoundedConnection;
    std::mutex mutex_;
    std::list<BoundedConnection*> open_;
    bool closing_ = false;
};

class BoundedConnection final : public httplib::Stream {
public:
    // Takes `socket` over: the destructor closes it.
    BoundedConnection(int socket, const RequestBounds& bounds, OpenConnections& open);
    ~BoundedConnection() override;
    BoundedConnection(const BoundedConnection&) = delete;
    BoundedConnection& operator=(const BoundedConnection&) = delete;

    // Waits at most `idle` for the next request to begin; false when none
    // does, or this connection is to end.
    bool next_request(std::chrono::milliseconds idle);
    // The request's head has been read: refuses a body without a declared
    // length (the library would read it to the end) or longer than the bound.
    void head_read(const httplib::Request& request);
    // No request may follow: one was refused, or its answer began before all
    // of it was read.
    bool ended() const { return ended_; }

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return socket_; }

private:
    using Clock = std::chrono::steady_clock;
    enum class Phase { Idle, Head, Body, Answer };
    friend class OpenConnections;

    // Reads more of the peer's bytes: their count, 0 once it has closed, -1
    // when nothing came in time.
    ssize_t fill();
    // Waits for `events` until `until`; false when they did not come or the
    // connection was dropped.
    bool wait(short events, Clock::time_point until) const;
    void begin(Phase phase);
    void refuse(int status, const char* reason, const std::string& text);

    const int socket_;
    const RequestBounds& bounds_;
    OpenConnections& open_;
    std::list<BoundedConnection*>::iterator entry_;

    Phase phase_ = Phase::Idle;
    Clock::time_point deadline_{};
    std::size_t head_bytes_ = 0;
    bool in_request_line_ = true;
    std::size_t body_left_ = 0;
    bool awaits_continue_ = false;
    bool ended_ = false;
    bool refused_ = false;  // answered here: the library reads and writes nothing more

    char buffer_[16384];
    std::size_t buffered_ = 0, taken_ = 0;

    // Shared with OpenConnections, under its mutex.
    mutable bool waiting_ = false;
    std::atomic<bool> dropped_ = false;
    Clock::time_point phase_since_ = Clock::now();
};

}  // namespace rk::app
