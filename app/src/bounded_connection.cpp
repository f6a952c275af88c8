// A bridge connection held to the request bounds.
#include "bounded_connection.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

namespace rk::app {

namespace {

// One end's address of an IPv4 socket, by getpeername or getsockname.
void bounded_connection_address(int socket, int (*get)(int, sockaddr*, socklen_t*), std::string& ip, int& port) {
    // Zeroed so that a failed lookup yields an empty address and port 0 instead of stack contents.
    sockaddr_in address{};
    socklen_t length = sizeof address;
    char text[INET_ADDRSTRLEN] = "";
    if (get(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    ip = text;
    port = ntohs(address.sin_port);
}

}  // namespace

// Waiting time counts from the start of the current phase, not from the latest poll, so a peer
// trickling bytes does not look fresh. A connection idle for 10 s goes before one that began its
// body 3 s ago.
bool OpenConnections::drop_longest_waiting() {
    std::lock_guard lock(mutex_);
    BoundedConnection* longest = nullptr;
    for (BoundedConnection* connection : open_)
        if (connection->waiting_ && !connection->dropped_ &&
            (!longest || connection->phase_since_ < longest->phase_since_))
            longest = connection;
    if (!longest) return false;
    // Set under the mutex before the shutdown: the woken wait() then returns false, and a second
    // call here picks another connection.
    longest->dropped_ = true;
    // Wakes its wait; the socket stays open until its own thread closes it.
    ::shutdown(longest->socket_, SHUT_RDWR);
    return true;
}

void OpenConnections::close_all() {
    std::lock_guard lock(mutex_);
    // wait() checks this flag and sets waiting_ under the same mutex, so a connection is either
    // found waiting below or refuses its next wait. One that is not waiting can still finish sends
    // that do not block.
    closing_ = true;
    for (BoundedConnection* connection : open_)
        if (connection->waiting_) connection->dropped_ = true, ::shutdown(connection->socket_, SHUT_RDWR);
}

BoundedConnection::BoundedConnection(int socket, const RequestBounds& bounds, OpenConnections& open)
    : socket_(socket), bounds_(bounds), open_(open) {
    std::lock_guard lock(open_.mutex_);
    // A list iterator stays valid while other connections come and go, so the destructor can erase
    // its own entry directly.
    entry_ = open_.open_.insert(open_.open_.end(), this);
}

BoundedConnection::~BoundedConnection() {
    bool closing;
    {
        // The entry goes before the socket is closed. Otherwise another thread could shut down a
        // descriptor number already reused for a new connection.
        std::lock_guard lock(open_.mutex_);
        open_.open_.erase(entry_);
        closing = open_.closing_;
    }
    // A peer still sending when the socket closes gets a reset, which can
    // discard the answer before the peer reads it: stop sending, and take
    // what the peer still sends for a moment.
    ::shutdown(socket_, SHUT_WR);
    if (!dropped_ && !closing) {
        // One limit for the whole drain, not for each read, so a peer that keeps sending cannot
        // hold the thread longer.
        const auto until = Clock::now() + std::chrono::milliseconds(200);
        char discard[16384];
        for (auto now = Clock::now(); now < until; now = Clock::now()) {
            pollfd p{socket_, POLLIN, 0};
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count() + 1;
            if (::poll(&p, 1, int(left)) <= 0 || ::recv(socket_, discard, sizeof discard, 0) <= 0) break;
        }
    }
    ::close(socket_);
}

// Bytes of the next request may already lie in the buffer behind the last one. They count as its
// beginning, because poll would not report them. The request's deadline starts only here, so the
// idle pause does not use it up.
bool BoundedConnection::next_request(std::chrono::milliseconds idle) {
    if (ended_ || dropped_) return false;
    begin(Phase::Idle);
    if (taken_ == buffered_ && !wait(POLLIN, Clock::now() + idle)) return false;
    begin(Phase::Head);
    deadline_ = Clock::now() + bounds_.whole_request;
    head_bytes_ = 0;
    in_request_line_ = true;
    body_left_ = 0;
    awaits_continue_ = false;
    return true;
}

void BoundedConnection::head_read(const httplib::Request& request) {
    begin(Phase::Body);
    const std::string& method = request.method;
    // The methods whose body the library reads to its end when no length is given.
    const bool takes_body = method == "POST" || method == "PUT" || method == "PATCH" || method == "PRI";
    // Noted before any refusal or body read, because write() uses it to tell the interim answer
    // from the real one.
    awaits_continue_ = request.get_header_value("Expect") == "100-continue";
    if (request.has_header("Transfer-Encoding") || (takes_body && !request.has_header("Content-Length")))
        return refuse(411, "Length Required", "The bridge takes a request body of a declared Content-Length only");
    if (!request.has_header("Content-Length")) return;
    const std::string length = request.get_header_value("Content-Length");
    std::size_t declared = 0;
    auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), declared);
    // Size is judged before syntax: a number too big for size_t is still 413, while "12abc" parses
    // as 12, stops early and gets 400 below. The shift turns bytes into MiB, so 67108864 becomes
    // 64.
    if (error == std::errc::result_out_of_range || (error == std::errc{} && declared > bounds_.body))
        return refuse(413, "Payload Too Large",
                      "The request is larger than the bridge takes (" + std::to_string(bounds_.body >> 20) + " MiB)");
    if (error != std::errc{} || end != length.data() + length.size() || length.empty())
        return refuse(400, "Bad Request", "The Content-Length is not a number");
    // read() counts this down. If anything is left when the answer begins, write() ends the
    // connection.
    body_left_ = declared;
}

bool BoundedConnection::is_readable() const {
    // Buffered bytes have already left the socket, so they are checked before polling.
    return !refused_ && (taken_ < buffered_ || wait(POLLIN, Clock::now() + bounds_.read_silence));
}

bool BoundedConnection::is_writable() const {
    return !refused_ && wait(POLLOUT, Clock::now() + bounds_.write_silence);
}

ssize_t BoundedConnection::read(char* ptr, size_t size) {
    // Outside a head or a body nothing is handed out, so bytes following the current request stay
    // untouched until next_request() begins the next one.
    if (dropped_ || refused_ || phase_ == Phase::Idle || phase_ == Phase::Answer) return -1;
    if (taken_ == buffered_) {
        if (ssize_t got = fill(); got <= 0) return got;
    }
    std::size_t n = std::min(size, buffered_ - taken_);
    if (phase_ == Phase::Head) {
        // The library reads a head one byte at a time.
        for (std::size_t i = 0; i < n; ++i) {
            // Counted before the copy, so the library never receives the byte that breaks a bound.
            // With a request_line of 8192, a newline as byte 8193 still passes, but another
            // character there is refused with 414.
            ++head_bytes_;
            if (in_request_line_ && buffer_[taken_ + i] == '\n') in_request_line_ = false;
            if (in_request_line_ && head_bytes_ > bounds_.request_line) {
                refuse(414, "URI Too Long", "The request line is longer than the bridge takes");
                return -1;
            }
            if (head_bytes_ > bounds_.head) {
                refuse(431, "Request Header Fields Too Large", "The request's headers are longer than the bridge takes");
                return -1;
            }
        }
    } else {
        // Clamped so that the unsigned count cannot wrap below zero.
        body_left_ -= std::min(body_left_, n);
    }
    std::copy_n(buffer_ + taken_, n, ptr);
    taken_ += n;
    return ssize_t(n);
}

ssize_t BoundedConnection::write(const char* ptr, size_t size) {
    if (dropped_ || refused_) return -1;
    // The library's "100 Continue" goes out before it reads the body.
    if (phase_ == Phase::Body && awaits_continue_) awaits_continue_ = false;
    else if (phase_ != Phase::Answer) {
        // What is left of this request would be read as the next one.
        if (phase_ == Phase::Head || body_left_ > 0) ended_ = true;
        // Entered once per answer; later writes skip this block. Had 400 of 1000 declared bytes
        // been read, the other 600 would have set ended_ above.
        begin(Phase::Answer);
    }
    for (;;) {
        // Tries without blocking and waits only when the socket's buffer is full. MSG_NOSIGNAL
        // turns a closed peer into an error instead of a SIGPIPE. The count may be smaller than
        // size, and the caller sends the rest.
        ssize_t n = ::send(socket_, ptr, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n >= 0) return n;
        if (errno == EINTR) continue;
        if ((errno != EAGAIN && errno != EWOULDBLOCK) || !wait(POLLOUT, Clock::now() + bounds_.write_silence))
            return -1;
    }
}

void BoundedConnection::get_remote_ip_and_port(std::string& ip, int& port) const {
    bounded_connection_address(socket_, ::getpeername, ip, port);
}

void BoundedConnection::get_local_ip_and_port(std::string& ip, int& port) const {
    bounded_connection_address(socket_, ::getsockname, ip, port);
}

ssize_t BoundedConnection::fill() {
    // Called only once every buffered byte has been taken; a failed read leaves the buffer empty.
    taken_ = buffered_ = 0;
    for (;;) {
        ssize_t n = ::recv(socket_, buffer_, sizeof buffer_, MSG_DONTWAIT);
        if (n >= 0) {
            buffered_ = std::size_t(n);
            return n;
        }
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
        const auto now = Clock::now();
        if (now >= deadline_) {
            refuse(408, "Request Timeout", "The request took longer than the bridge waits for one");
            return -1;
        }
        // Waits for the nearer limit. With 2 s of allowed silence and 10 s to the deadline, a
        // silent peer gets -1 after 2 s; with 1.5 s left, the loop runs again and answers 408.
        if (!wait(POLLIN, std::min(deadline_, now + bounds_.read_silence)) && (dropped_ || Clock::now() < deadline_))
            return -1;
    }
}

// The mutex is released during the poll so that other threads can drop this connection, and
// waiting_ is true only for that time.
bool BoundedConnection::wait(short events, Clock::time_point until) const {
    {
        std::lock_guard lock(open_.mutex_);
        if (dropped_ || open_.closing_) return false;
        waiting_ = true;
    }
    pollfd p{socket_, events, 0};
    int ready = 0;
    for (auto now = Clock::now(); now < until; now = Clock::now()) {
        // The cast truncates, so 0.4 ms would become a zero timeout and spin; adding one rounds
        // up.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count() + 1;
        ready = ::poll(&p, 1, int(left));
        if (ready != 0 && !(ready < 0 && errno == EINTR)) break;
    }
    std::lock_guard lock(open_.mutex_);
    waiting_ = false;
    // A shutdown by another thread also makes poll report the socket ready, hence the second look
    // at dropped_.
    return ready > 0 && !dropped_;
}

void BoundedConnection::begin(Phase phase) {
    phase_ = phase;
    // Only phase_since_ needs the lock, since drop_longest_waiting() compares it from other
    // threads; phase_ is used by this connection alone.
    std::lock_guard lock(open_.mutex_);
    phase_since_ = Clock::now();
}

void BoundedConnection::refuse(int status, const char* reason, const std::string& text) {
    std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + reason +
                         "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(text.size()) +
                         "\r\nConnection: close\r\n\r\n" + text;
    // Entering Answer first makes write() send this text directly, without taking it for the
    // interim answer.
    begin(Phase::Answer);
    for (std::size_t sent = 0; sent < answer.size();) {
        ssize_t n = write(answer.data() + sent, answer.size() - sent);
        if (n <= 0) break;
        sent += std::size_t(n);
    }
    // Set only after sending, because write() fails as soon as refused_ is true.
    ended_ = refused_ = true;
}

}  // namespace rk::app
