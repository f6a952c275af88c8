// The loopback bridge: access checks, command and host-operation calls,
// Server-Sent Events and the embedded UI files.
#include "bridge.hpp"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <future>
#include <limits>
#include <list>
#include <memory>
#include <random>
#include <thread>

#include "bounded_connection.hpp"
#include "connection_threads.hpp"
#include "core/src/arg_decode.hpp"

namespace rk::app {

namespace {

std::string random_hex(std::size_t bytes) {
    std::ifstream urandom("/dev/urandom", std::ios::binary);
    std::string raw(bytes, '\0');
    urandom.read(raw.data(), static_cast<std::streamsize>(bytes));
    if (!urandom) {
        std::random_device device;
        for (auto& c : raw) c = static_cast<char>(device());
    }
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : raw) out += digits[c >> 4], out += digits[c & 15];
    return out;
}

// Compares secrets without an early exit, so timing tells nothing.
bool same_secret(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

std::string cookie_value(const httplib::Request& req, const std::string& name) {
    auto range = req.headers.equal_range("Cookie");
    for (auto it = range.first; it != range.second; ++it) {
        const std::string& header = it->second;
        std::size_t pos = 0;
        while (pos < header.size()) {
            std::size_t end = header.find(';', pos);
            if (end == std::string::npos) end = header.size();
            std::string part = header.substr(pos, end - pos);
            std::size_t first = part.find_first_not_of(' ');
            if (first != std::string::npos) part.erase(0, first);
            if (part.rfind(name + "=", 0) == 0) return part.substr(name.size() + 1);
            pos = end + 1;
        }
    }
    return {};
}

constexpr const char* kCookieName = "rk_session";
constexpr const char* kJsonAnswer = "application/json; charset=utf-8";
constexpr const char* kImmutablePrefix = "/_app/immutable/";

// Sends the body as it is, from the buffer `owner` keeps alive until the last byte went out or could not.
// httplib compresses a text body for a peer that accepts it, with Brotli at its slowest setting: a second for
// the UI's largest script, seconds for a full-size map's answers, and nothing gained on loopback. A body
// given through a sized provider is sent uncompressed. `written`, when given, runs once the body went out or
// could not.
void set_plain_body(httplib::Response& res, std::shared_ptr<const void> owner, std::string_view body,
                    const std::string& content_type, std::function<void()> written = {}) {
    res.set_content_provider(
        body.size(), content_type,
        [owner = std::move(owner), body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            return sink.write(body.data() + offset, length);
        },
        [written = std::move(written)](bool) {
            if (written) written();
        });
}

void set_plain_body(httplib::Response& res, std::string body, const std::string& content_type,
                    std::function<void()> written = {}) {
    auto shared = std::make_shared<const std::string>(std::move(body));
    std::string_view view = *shared;
    set_plain_body(res, std::move(shared), view, content_type, std::move(written));
}

void set_plain_body(httplib::Response& res, std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                    const std::string& content_type, std::function<void()> written = {}) {
    std::string_view view(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    set_plain_body(res, std::move(bytes), view, content_type, std::move(written));
}

// The library is built with a listen backlog of 5, whatever its header says.
constexpr int kListenBacklog = SOMAXCONN;

const RequestBounds kRequestBounds{
    // Time enough for the largest body at some fifty megabytes a second.
    .whole_request = kWholeRequestTime,
    // A connection silent this long inside a request is dropped.
    .read_silence = std::chrono::seconds(2),
    // A peer that takes nothing for this long is dropped.
    .write_silence = std::chrono::seconds(5),
    // The library's own bound on a request target; the page's are short.
    .request_line = 8192,
    // A browser sends a few hundred bytes of headers.
    .head = 64 * 1024,
    .body = kMaxRequestBody,
};

// The HTTP server with the listen backlog widened after binding, since the
// built library fixes it, and its connections held to the request bounds.
// Should widening fail, the narrow backlog still serves.
class BridgeServer : public httplib::Server {
public:
    void widen_backlog(int backlog) { ::listen(svr_sock_, backlog); }

    OpenConnections connections;

private:
    // The library's own loop over one connection's requests, on a stream that
    // refuses what the bounds do not allow before it is buffered.
    bool process_and_close_socket(socket_t sock) override {
        BoundedConnection connection(sock, kRequestBounds, connections);
        bool served = false;
        for (std::size_t left = keep_alive_max_count_;
             left > 0 && connection.next_request(std::chrono::seconds(keep_alive_timeout_sec_)); --left) {
            bool peer_closes = false;
            served = process_request(connection, left == 1, peer_closes,
                                     [&connection](httplib::Request& req) { connection.head_read(req); });
            if (!served || peer_closes || connection.ended()) break;
        }
        return served;
    }
};

// One open event stream: the messages not yet sent to it.
struct EventStream {
    std::deque<std::string> messages;
    bool ended = false;
};

}  // namespace

struct Bridge::State {
    const AppContext& context;
    InvokeHandler invoke_handler;
    HostOperations* host = nullptr;
    BridgeServer server;
    std::thread server_thread;
    std::string token = random_hex(32);
    std::string session = random_hex(32);
    std::string own_host;    // "127.0.0.1:PORT"
    std::string own_origin;  // "http://127.0.0.1:PORT"

    // Event listeners, oldest first.
    std::mutex events_mutex;
    std::condition_variable events_changed;
    std::list<EventStream> listeners;
    bool stopping = false;

    // Command answers handed to the bridge and not yet written: the server
    // writes no body once it is stopped, so stop() lets them go out first.
    std::mutex answers_mutex;
    std::condition_variable answers_written;
    std::size_t answers_unwritten = 0;

    void answer_written() {
        {
            std::lock_guard lock(answers_mutex);
            --answers_unwritten;
        }
        answers_written.notify_all();
    }

    State(const AppContext& c, InvokeHandler invoke) : context(c), invoke_handler(std::move(invoke)) {}

    bool origin_is_own(const httplib::Request& req) const {
        if (req.get_header_value("Host") != own_host) return false;
        if (req.has_header("Origin") && req.get_header_value("Origin") != own_origin) return false;
        return true;
    }

    bool has_session(const httplib::Request& req) const { return same_secret(cookie_value(req, kCookieName), session); }

    static void refuse(httplib::Response& res, const std::string& why) {
        res.status = 403;
        res.set_content(why, "text/plain");
    }

    void launch(const httplib::Request& req, httplib::Response& res) {
        if (!same_secret(req.get_param_value("token"), token)) return refuse(res, "Invalid launch token");
        res.set_header("Set-Cookie", std::string(kCookieName) + "=" + session + "; HttpOnly; SameSite=Strict; Path=/");
        res.set_redirect("/");
    }

    void invoke(const httplib::Request& req, httplib::Response& res, const std::string& name) {
        res.set_header("Cache-Control", "no-store");
        core::CallArgs args = Json::object();
        if (req.get_header_value("Content-Type").rfind("application/octet-stream", 0) == 0) {
            args = core::BytesPayload{std::vector<std::uint8_t>(req.body.begin(), req.body.end())};
        } else if (!req.body.empty()) {
            try {
                args = Json::parse(req.body);
            } catch (const Json::exception& e) {
                res.status = 400;
                res.set_content(std::string("The call's arguments are not JSON: ") + e.what(), "text/plain");
                return;
            }
        }
        if (name.rfind("plugin:", 0) == 0) return host_operation(res, name, args);

        std::promise<CommandAnswer> answered;
        auto future = answered.get_future();
        CommandRequest request{name, std::move(args), this_app, [this, &answered](CommandAnswer a) {
                                   {
                                       std::lock_guard lock(answers_mutex);
                                       ++answers_unwritten;
                                   }
                                   answered.set_value(std::move(a));
                               }};
        if (!invoke_handler(std::move(request))) {
            res.status = 404;
            res.set_content(command_not_found(name), "text/plain");
            return;
        }
        CommandAnswer answer = future.get();
        if (answer.kind == CommandAnswer::Kind::Error) res.status = 500;
        // Moved or shared, never copied: a full-size map's answers run to tens of megabytes.
        if (answer.kind == CommandAnswer::Kind::Bytes)
            return set_plain_body(res, std::move(answer.bytes), "application/octet-stream", [this] { answer_written(); });
        set_plain_body(res, std::move(answer.body), answer.kind == CommandAnswer::Kind::Json ? kJsonAnswer : "text/plain",
                       [this] { answer_written(); });
    }

    void host_operation(httplib::Response& res, const std::string& name, const core::CallArgs& args) {
        const std::string& label = context.config.windows.front().label;
        if (!context.permissions.allows(label, name)) return refuse(res, "The window may not call " + name);
        const Json empty = Json::object();
        const Json& object = std::holds_alternative<Json>(args) ? std::get<Json>(args) : empty;
        if (name == "plugin:opener|open_url") {
            auto opener = core::decode_arg<OpenUrlArgs>(object);
            if (opener && !opener_url_allowed(opener->url)) return refuse(res, "The opener may not open " + opener->url);
        }
        // Events travel over the event stream; subscribing needs no call.
        if (name.rfind("plugin:event|", 0) == 0) return res.set_content("null", kJsonAnswer);
        if (!host) {
            res.status = 500;
            return res.set_content("No host is running", "text/plain");
        }
        Result<Json> result = host->run(name, object);
        if (!result) {
            res.status = 500;
            return res.set_content(result.error(), "text/plain");
        }
        set_plain_body(res, result->dump(), kJsonAnswer);
    }

    void events(httplib::Response& res) {
        std::list<EventStream>::iterator mine;
        {
            std::lock_guard lock(events_mutex);
            std::size_t open = 0;
            for (const EventStream& stream : listeners) open += !stream.ended;
            for (auto it = listeners.begin(); open >= kMaxEventStreams && it != listeners.end(); ++it)
                if (!it->ended) it->ended = true, --open;
            mine = listeners.emplace(listeners.end());
        }
        events_changed.notify_all();
        res.set_header("Cache-Control", "no-store");
        res.set_chunked_content_provider(
            "text/event-stream",
            [this, mine](std::size_t, httplib::DataSink& sink) {
                std::unique_lock lock(events_mutex);
                events_changed.wait_for(lock, std::chrono::seconds(15),
                                        [&] { return stopping || mine->ended || !mine->messages.empty(); });
                if (stopping || mine->ended) return false;
                // A comment line keeps the stream alive and finds closed peers.
                std::string out = mine->messages.empty() ? ": keep-alive\n\n" : "";
                while (!mine->messages.empty()) out += mine->messages.front(), mine->messages.pop_front();
                lock.unlock();
                return sink.write(out.data(), out.size());
            },
            [this, mine](bool) {
                std::lock_guard lock(events_mutex);
                listeners.erase(mine);
            });
    }

    void asset(const httplib::Request& req, httplib::Response& res) {
        std::string path = req.target.substr(0, req.target.find('?'));
        auto file = resolve_ui_asset(*context.assets, path);
        if (!file) {
            res.status = 500;
            return res.set_content("The embedded UI is damaged", "text/plain");
        }
        // These names carry a hash of their content, so a page loaded again takes them from the browser's
        // cache; the start page and the other files are asked for every time.
        if (path.rfind(kImmutablePrefix, 0) == 0 && context.assets->find(path))
            res.set_header("Cache-Control", "max-age=31536000, immutable");
        set_plain_body(res, std::make_shared<const std::vector<std::uint8_t>>(std::move(file->bytes)), file->content_type);
    }

    core::AppHandle* this_app = nullptr;
};

Bridge::Bridge(const AppContext& context, InvokeHandler invoke)
    : state_(std::make_unique<State>(context, std::move(invoke))) {
    state_->this_app = this;
    auto& s = *state_;
    auto& server = s.server;
    server.new_task_queue = [&server] {
        return new ConnectionThreads(kMaxConnectionThreads, [&server] { server.connections.drop_longest_waiting(); });
    };
    // A response goes out as a header write and a body write; with Nagle's algorithm the body waits for the
    // client's delayed ACK, adding tens of milliseconds to every command the page calls.
    server.set_tcp_nodelay(true);
    // The library closes a connection after its fifth request: every fifth call of the page then waited for a
    // new connection and ran on another thread, a fifth of a small call's time over the bridge. A connection
    // stays open until it is idle past the keep-alive time or has to make room for another.
    server.set_keep_alive_max_count(std::numeric_limits<std::size_t>::max());

    server.set_pre_routing_handler([&s](const httplib::Request& req, httplib::Response& res) {
        // The UI files too: a page of another name resolved to 127.0.0.1 must not read them as its own.
        if (!s.origin_is_own(req)) {
            State::refuse(res, "Forbidden");
            return httplib::Server::HandlerResponse::Handled;
        }
        if (req.path.rfind("/__rk/", 0) != 0 || req.path == "/__rk/launch")
            return httplib::Server::HandlerResponse::Unhandled;
        if (!s.has_session(req)) {
            State::refuse(res, "Forbidden");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server.Get("/__rk/launch", [&s](const httplib::Request& req, httplib::Response& res) { s.launch(req, res); });
    server.Post(R"(/__rk/invoke/(.+))", [&s](const httplib::Request& req, httplib::Response& res) {
        s.invoke(req, res, req.matches[1]);
    });
    server.Get("/__rk/events", [&s](const httplib::Request&, httplib::Response& res) { s.events(res); });
    server.Get(R"(/__rk/.*)", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("Not found", "text/plain");
    });
    server.Get(R"(/.*)", [&s](const httplib::Request& req, httplib::Response& res) { s.asset(req, res); });
}

Bridge::~Bridge() { stop(); }

void Bridge::set_host(HostOperations* host) { state_->host = host; }

Result<std::string> Bridge::start(int port) {
    auto& s = *state_;
    if (port == 0) port = s.server.bind_to_any_port("127.0.0.1");
    else if (!s.server.bind_to_port("127.0.0.1", port)) port = -1;
    if (port < 0) return fail("Failed to listen on 127.0.0.1: the port is not available");
    s.server.widen_backlog(kListenBacklog);
    s.own_host = "127.0.0.1:" + std::to_string(port);
    s.own_origin = "http://" + s.own_host;
    s.server_thread = std::thread([&s] { s.server.listen_after_bind(); });
    return s.own_origin + "/__rk/launch?token=" + s.token;
}

void Bridge::stop() {
    auto& s = *state_;
    {
        std::lock_guard lock(s.events_mutex);
        s.stopping = true;
    }
    s.events_changed.notify_all();
    {
        // Answers already handed over are written first; a peer that takes nothing is dropped after the write
        // bound.
        std::unique_lock lock(s.answers_mutex);
        s.answers_written.wait_for(lock, kRequestBounds.write_silence + std::chrono::seconds(1),
                                   [&s] { return s.answers_unwritten == 0; });
    }
    s.server.connections.close_all();
    s.server.stop();
    if (s.server_thread.joinable()) s.server_thread.join();
}

void Bridge::emit(const std::string& event, const Json& payload) {
    std::string message = "event: " + event + "\ndata: " + payload.dump() + "\n\n";
    {
        std::lock_guard lock(state_->events_mutex);
        for (auto& stream : state_->listeners) stream.messages.push_back(message);
    }
    state_->events_changed.notify_all();
}

}  // namespace rk::app
