// The bridge over real HTTP on loopback: who it answers, and how commands,
// host operations, bytes and events travel.
#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>
#include <vector>

#include "app/src/bridge.hpp"
#include "core/src/json_base64.hpp"

namespace rk::app {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A loopback connection that sends exactly what it is told, when it is told:
// the clients a library client never imitates.
class RawConnection {
public:
    // The constructor reports nothing itself: a failed connect only leaves connected_ false, and
    // send() then returns false, which the tests assert on. Port and address go through htons and
    // htonl because sockaddr_in holds them in network byte order.
    explicit RawConnection(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() { ::close(fd_); }
    // The object owns its descriptor and the destructor closes it, so a copy would close the same
    // number twice, perhaps after another socket had been given it.
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // True only when the kernel took the whole text in one blocking call. MSG_NOSIGNAL turns a
    // write to a closed peer into an error return; without it SIGPIPE would end the whole test
    // process.
    bool send(const std::string& text) {
        return connected_ && ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL) == ssize_t(text.size());
    }

    // Reads until `marker` has arrived, the peer has closed or `deadline` has
    // passed; what arrived meanwhile is kept in received().
    void read_until(const std::string& marker, Clock::time_point deadline) {
        // The search covers everything received since the connection was made, so a marker split
        // over two reads is still found, and one that is already there returns without waiting.
        while (received_.find(marker) == std::string::npos && read_more(deadline)) {
        }
    }

    // Whether the peer closes the connection before `deadline`.
    bool closed_by(Clock::time_point deadline) {
        // read_more() gives false both on closing and at the deadline; closed_ tells the two
        // apart. Bytes that arrive meanwhile are kept, so a test can still look at the answer
        // afterwards.
        while (read_more(deadline)) {
        }
        return closed_;
    }

    // Sends `filler` over and over, up to `most` bytes, until the peer
    // answers, closes or stops taking them, or `deadline` passes; the bytes sent.
    std::size_t flood(const std::string& filler, std::size_t most, Clock::time_point deadline) {
        std::size_t sent = 0;
        while (connected_ && sent < most && Clock::now() < deadline) {
            pollfd p{fd_, POLLIN | POLLOUT, 0};
            // Waiting in slices of 100 ms lets the loop look at its deadline again while the peer
            // takes nothing.
            if (::poll(&p, 1, 100) <= 0) continue;
            // Looked at before each send, so that flooding ends as soon as an answer is waiting.
            // The answer is left unread here for a later read_until().
            if (p.revents & (POLLIN | POLLHUP | POLLERR)) break;
            // POLLOUT promises room for some bytes, not for all of them, so a blocking send of a
            // large filler could hang past the deadline. The min keeps the total at `most`. After
            // a partial send the next round starts again at the filler's first byte.
            ssize_t n = ::send(fd_, filler.data(), std::min(filler.size(), most - sent), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n <= 0 && errno != EAGAIN) break;
            if (n > 0) sent += std::size_t(n);
        }
        return sent;
    }

    // Reads until `count` bytes in all have arrived, the peer has closed or
    // `deadline` has passed.
    void read_bytes(std::size_t count, Clock::time_point deadline) {
        // The count takes in all bytes since the connection was made, the response head included,
        // so callers add the head's length. One read may bring more than was asked for.
        while (received_.size() < count && read_more(deadline)) {
        }
    }

    const std::string& received() const { return received_; }

private:
    // Waits for bytes until `deadline`; false once closed or past it.
    bool read_more(Clock::time_point deadline) {
        if (closed_ || Clock::now() >= deadline) return false;
        pollfd p{fd_, POLLIN, 0};
        // The cast drops fractions, so 0.4 ms left becomes 0, and the 1 added below makes poll
        // wait 1 ms instead of spinning. The max covers a deadline that passes between the check
        // above and this line, since a negative timeout would make poll wait without end.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // A timeout or an interrupted poll is not a closing: true while time remains, so the
        // callers' loops simply try again.
        if (::poll(&p, 1, int(std::max<long>(left, 0)) + 1) <= 0) return Clock::now() < deadline;
        char buffer[4096];
        ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        // Zero is an orderly close and a negative result a broken connection, such as a reset;
        // both count as closed by the peer.
        if (n <= 0) closed_ = true;
        else received_.append(buffer, std::size_t(n));
        return !closed_;
    }

    int fd_;
    bool connected_ = false;
    // Set by read_more() and never cleared. A closing is noticed only by reading, so it stays
    // false until some method reads up to the end.
    bool closed_ = false;
    std::string received_;
};

// Gives each test a bridge of its own on a real port, with an in-memory window host and a few
// commands whose answers are known. The member order matters: members are destroyed from last to
// first, so the dispatcher outlives the bridge whose callback uses it.
struct BridgeFixture : ::testing::Test {
    core::CommandTable table;
    AppContext context = app_context(embedded_ui_assets());
    std::unique_ptr<Dispatcher> dispatcher;
    std::unique_ptr<Bridge> bridge;
    std::unique_ptr<MemoryWindowHost> host;
    std::string launch_url, origin, cookie;
    int port = 0;
    // What get_cached_test answers, as a cache would hold it.
    std::shared_ptr<const std::vector<std::uint8_t>> cached = std::make_shared<const std::vector<std::uint8_t>>();

    // Builds from the inside out: commands, dispatcher, bridge, host, and only then start(), so
    // that the first request finds everything in place. Last it opens the launch URL as the page
    // would, to obtain the session cookie. A failed ASSERT here skips the test's body, but
    // TearDown still runs.
    void SetUp() override {
        core::add_command(table, "invalidate_caches", []() -> Result<void> { return {}; });
        // The bytes include a zero, one above 0x7f and a line break, so an answer treated as text
        // on its way would arrive changed.
        core::add_command(table, "get_sprite_test", []() -> Result<core::BinaryResponse> {
            return core::BinaryResponse{{0x89, 'P', 'N', 'G', 0x00, 0xff, 0x0a, 0x0d}};
        });
        // Reads `cached` at the time of the call, through the fixture, so a test can put other
        // bytes there after SetUp and the command answers with those.
        core::add_command(table, "get_cached_test",
                          [this]() -> Result<core::BinaryResponse> { return core::BinaryResponse{cached}; });
        core::add_command(table, "module_error", []() -> Result<Json> { return fail("Failed to read x: gone"); });
        core::add_command(table, "get_byte_fields_test", []() -> Result<core::JsonText> {
            std::string out = "{";
            for (const auto& [name, bytes] : byte_fields()) {
                // The text starts as a lone brace, so a size above 1 means a field has been
                // written and a comma is due before the next one.
                if (out.size() > 1) out += ",";
                out += "\"" + name + "\":";
                core::write_json_base64(bytes, out);
            }
            return core::JsonText{out + "}"};
        });
        dispatcher = std::make_unique<Dispatcher>(table, 4);
        bridge = std::make_unique<Bridge>(context, [this](CommandRequest&& r) { return dispatcher->dispatch(std::move(r)); });
        host = std::make_unique<MemoryWindowHost>(*bridge);
        // The host is built from the bridge, so it can only be handed over afterwards; that is
        // done before start(), while no request can arrive yet.
        bridge->set_host(host.get());
        auto url = bridge->start(0);
        ASSERT_TRUE(url) << url.error();
        launch_url = *url;
        // Port 0 was asked for, so the real one is read back from the URL. One that ends in
        // :40000/__rk/launch?token=ab is cut before /__rk/, and the digits after the last colon
        // give port 40000.
        origin = launch_url.substr(0, launch_url.find("/__rk/"));
        port = std::stoi(origin.substr(origin.rfind(':') + 1));
        auto res = client().Get(launch_url.substr(origin.size()));
        ASSERT_TRUE(res);
        std::string set_cookie = res->get_header_value("Set-Cookie");
        // Keeps the name and value, which is what a browser sends back, and drops the attributes:
        // "rk_session=1f; HttpOnly" becomes "rk_session=1f".
        cookie = set_cookie.substr(0, set_cookie.find(';'));
    }
    // Ends the bridge's serving while the dispatcher, the host and the commands' captured fixture
    // still exist.
    void TearDown() override { bridge->stop(); }

    // A new client each time, and so a new connection for each request. It does not follow
    // redirects, which is why the launch answer can be looked at as the 302 it is.
    httplib::Client client() { return httplib::Client("127.0.0.1", port); }

    // Byte fields of a JSON answer: every padding, and every base64 digit in order.
    static std::vector<std::pair<std::string, std::vector<std::uint8_t>>> byte_fields() {
        return {{"none", {}},
                {"one", {0x00}},
                {"two", {0xff, 0xff}},
                {"three", {0x89, 'P', 'N'}},
                {"digits", {0x00, 0x10, 0x83, 0x10, 0x51, 0x87, 0x20, 0x92, 0x8b, 0x30, 0xd3, 0x8f, 0x41, 0x14, 0x93, 0x51,
                            0x55, 0x97, 0x61, 0x96, 0x9b, 0x71, 0xd7, 0x9f, 0x82, 0x18, 0xa3, 0x92, 0x59, 0xa7, 0xa2, 0x9a,
                            0xab, 0xb2, 0xdb, 0xaf, 0xc3, 0x1c, 0xb3, 0xd3, 0x5d, 0xb7, 0xe3, 0x9e, 0xbb, 0xf3, 0xdf, 0xbf}}};
    }

    std::string own_host() const { return origin.substr(7); }

    // The name goes into the path as it stands, so callers pass it percent-encoded:
    // "plugin%3Awindow%7Cclose" for "plugin:window|close". The session cookie is added beside the
    // given headers, not in place of a Cookie among them, so a test with a cookie of its own
    // passes false for with_cookie.
    httplib::Result invoke(const std::string& encoded_name, const std::string& body = "{}",
                           httplib::Headers headers = {}, bool with_cookie = true) {
        if (with_cookie) headers.emplace("Cookie", cookie);
        return client().Post(("/__rk/invoke/" + encoded_name).c_str(), headers, body, "application/json");
    }
};

TEST_F(BridgeFixture, launch_sets_a_strict_http_only_cookie_and_redirects_home) {
    // SetUp has opened this URL once already, so the test also relies on the token being accepted
    // a second time.
    auto res = client().Get(launch_url.substr(origin.size()));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 302);
    EXPECT_EQ(res->get_header_value("Location"), "/");
    std::string set_cookie = res->get_header_value("Set-Cookie");
    EXPECT_NE(set_cookie.find("HttpOnly"), std::string::npos);
    EXPECT_NE(set_cookie.find("SameSite=Strict"), std::string::npos);
    EXPECT_EQ(set_cookie.find(launch_url.substr(launch_url.find("token=") + 6)), std::string::npos)
        << "the cookie must not be the token";

    // A wrong token must be refused and must also leave no cookie behind, since the cookie alone
    // opens the invoke path.
    auto wrong = client().Get("/__rk/launch?token=0000");
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->status, 403);
    EXPECT_FALSE(wrong->has_header("Set-Cookie"));
}

TEST_F(BridgeFixture, refuses_calls_that_are_not_from_its_own_page) {
    struct Case {
        const char* what;
        httplib::Headers headers;
        bool with_cookie;
        int status;
    } cases[] = {
        {"with cookie", {}, true, 200},
        {"without cookie", {}, false, 403},
        {"forged cookie", {{"Cookie", "rk_session=abc"}}, false, 403},
        {"foreign Host", {{"Host", "evil.example:80"}}, true, 403},
        {"own Host by name", {{"Host", "localhost"}}, true, 403},
        {"foreign Origin", {{"Origin", "http://evil.example"}}, true, 403},
        {"own Origin", {{"Origin", ""}}, true, 200},
    };
    for (auto& c : cases) {
        // The origin contains the port, which is known only at run time, so the table leaves that
        // value blank and it is filled in here. Both loops go by reference, so the change reaches
        // the headers sent below.
        for (auto& h : c.headers)
            if (h.first == "Origin" && h.second.empty()) h.second = origin;
        auto res = invoke("invalidate_caches", "{}", c.headers, c.with_cookie);
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->status, c.status) << c.what;
    }
    // The event stream has a path of its own, so its refusal without the cookie is checked apart
    // from the invoke cases.
    auto events = client().Get("/__rk/events");
    ASSERT_TRUE(events);
    EXPECT_EQ(events->status, 403);
}

TEST_F(BridgeFixture, answers_values_bytes_and_errors_by_kind) {
    // A browser accepts Brotli; answers travel over the loopback, where compressing them only costs time.
    auto value = invoke("invalidate_caches", "{}", {{"Accept-Encoding", "gzip, deflate, br"}});
    EXPECT_EQ(value->status, 200);
    EXPECT_EQ(value->body, "null");
    EXPECT_EQ(value->get_header_value("Content-Type"), "application/json; charset=utf-8");
    EXPECT_FALSE(value->has_header("Content-Encoding"));

    auto bytes = invoke("get_sprite_test");
    EXPECT_EQ(bytes->status, 200);
    EXPECT_EQ(bytes->get_header_value("Content-Type"), "application/octet-stream");
    // The length is given because the literal holds a zero byte; without it the string would end
    // after "PNG" and the comparison would miss the last four bytes.
    EXPECT_EQ(bytes->body, std::string("\x89PNG\x00\xff\x0a\x0d", 8));

    auto unknown = invoke("no_such_command");
    EXPECT_EQ(unknown->status, 404);
    EXPECT_EQ(unknown->body, "Command no_such_command not found");

    auto failed = invoke("module_error");
    EXPECT_EQ(failed->status, 500);
    EXPECT_EQ(failed->body, "Failed to read x: gone");
}

TEST_F(BridgeFixture, a_binary_answer_outlives_its_cache_while_it_is_written) {
    // Far more than the socket buffers take, so the bridge is still writing when the cache lets the bytes go.
    std::vector<std::uint8_t> pattern(16 << 20);
    // The first term alone repeats every 256 bytes, which would hide blocks swapped or sent twice.
    // The shift adds one for every 4096 bytes: index 0 gives 0, while index 4096 gives 1.
    for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<std::uint8_t>(i * 131 + (i >> 12));
    // The cache gets a copy, so `pattern` stays here to compare with once the cached bytes are
    // gone.
    cached = std::make_shared<const std::vector<std::uint8_t>>(pattern);
    // Watches the shared bytes without keeping them alive; a shared_ptr here would make both
    // expiry checks below meaningless.
    const std::weak_ptr<const std::vector<std::uint8_t>> answered = cached;

    RawConnection peer(port);
    ASSERT_TRUE(peer.send("POST /__rk/invoke/get_cached_test HTTP/1.1\r\nHost: " + own_host() + "\r\nCookie: " +
                          cookie + "\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}"));
    // Reads little more than the head. With the rest left unread the socket buffers fill up, and
    // the bridge is held in the middle of its answer.
    peer.read_until("\r\n\r\n", Clock::now() + 5s);
    const std::size_t head = peer.received().find("\r\n\r\n");
    ASSERT_NE(head, std::string::npos) << peer.received();
    ASSERT_EQ(peer.received().rfind("HTTP/1.1 200", 0), 0u) << peer.received().substr(0, head);
    // Makes sure the test's premise holds: part of the body must still be outstanding. The 4 is
    // the length of the blank line that ends the head.
    ASSERT_LT(peer.received().size() - head - 4, pattern.size()) << "the whole answer went out at once";
    // Drops the fixture's reference, so from here on only the answer being written can keep the
    // bytes alive.
    cached.reset();
    // Whatever the freed bytes held, or a fault writing them, would show here.
    EXPECT_FALSE(answered.expired()) << "the answer is not the bytes the cache held";
    peer.read_bytes(head + 4 + pattern.size(), Clock::now() + 10s);
    ASSERT_EQ(peer.received().size(), head + 4 + pattern.size());
    EXPECT_TRUE(std::equal(pattern.begin(), pattern.end(),
                           reinterpret_cast<const std::uint8_t*>(peer.received().data() + head + 4)));
    // Written out, the answer is let go.
    for (auto until = Clock::now() + 2s; !answered.expired() && Clock::now() < until;) std::this_thread::sleep_for(5ms);
    EXPECT_TRUE(answered.expired()) << "the written answer is still held";
}

TEST_F(BridgeFixture, byte_fields_of_json_answers_arrive_as_base64) {
    // As lists of numbers they took three to four characters a byte.
    auto res = invoke("get_byte_fields_test");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), "application/json; charset=utf-8");
    // One byte encodes with two padding signs, two bytes with one and three with none; the 48
    // bytes of the last field make 64 digits without padding. The exact comparison also fixes the
    // order of the fields and the absence of spaces.
    EXPECT_EQ(res->body,
              R"({"none":"","one":"AA==","two":"//8=","three":"iVBO",)"
              R"("digits":"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"})");
}

TEST_F(BridgeFixture, host_operations_outside_the_permission_set_change_nothing) {
    const char* refused[] = {"plugin%3Awindow%7Cset_fullscreen", "plugin%3Awindow%7Cclose",
                             "plugin%3Awindow%7Cset_title", "plugin%3Ashell%7Cexecute"};
    for (const char* op : refused) {
        // The body carries arguments that would suit the window setters, so a refusal cannot come
        // from a missing field.
        auto res = invoke(op, R"({"value":true,"title":"x"})");
        ASSERT_TRUE(res) << op;
        EXPECT_EQ(res->status, 403) << op;
    }
    // The host still has its starting size, so none of the refused calls reached it. The granted
    // set_size that follows shows that the same reading does change when an operation is carried
    // out.
    EXPECT_EQ(invoke("plugin%3Awindow%7Couter_size")->body, R"({"width":1200,"height":800})");
    EXPECT_EQ(invoke("plugin%3Awindow%7Cset_size", R"({"width":1000,"height":700})")->status, 200);
    EXPECT_EQ(invoke("plugin%3Awindow%7Couter_size")->body, R"({"width":1000,"height":700})");

    // Here the operation itself is granted and the URL's scheme is what gets refused: 403, where a
    // missing `url` answers 500.
    auto file_url = invoke("plugin%3Aopener%7Copen_url", R"({"url":"file:///etc/passwd"})");
    EXPECT_EQ(file_url->status, 403);
}

TEST_F(BridgeFixture, host_operations_answer_what_the_window_less_host_does) {
    struct Case {
        const char* operation;
        const char* args;
        int status;
        const char* body;
    } cases[] = {
        // What the UI's host client calls.
        {"plugin%3Awindow%7Cset_position", R"({"x":-3,"y":20})", 200, "null"},
        {"plugin%3Awindow%7Couter_position", "{}", 200, R"({"x":-3,"y":20})"},
        {"plugin%3Awindow%7Cis_maximized", "{}", 200, "true"},
        {"plugin%3Awindow%7Cunmaximize", "{}", 200, "null"},
        {"plugin%3Awindow%7Cis_maximized", "{}", 200, "false"},
        {"plugin%3Awindow%7Cmaximize", "{}", 200, "null"},
        {"plugin%3Aevent%7Clisten", R"({"event":"window:moved"})", 200, "null"},
        {"plugin%3Adialog%7Copen", "{}", 500, "Native dialogs are not available without the window"},
        // Arguments the reader rejects.
        {"plugin%3Awindow%7Cset_size", R"({"width":1000})", 500, "missing field `height`"},
        {"plugin%3Awindow%7Cset_position", R"({"x":"3","y":1})", 500, R"(invalid type: string "3", expected i32)"},
        {"plugin%3Aopener%7Copen_url", "{}", 500, "missing field `url`"},
        // Granted, but not carried out here: a failure, never a silent null.
        {"plugin%3Awindow%7Ctoggle_maximize", "{}", 500, "Host operation plugin:window|toggle_maximize is not available"},
        {"plugin%3Awindow%7Ccurrent_monitor", "{}", 500, "Host operation plugin:window|current_monitor is not available"},
        {"plugin%3Aapp%7Cversion", "{}", 500, "Host operation plugin:app|version is not available"},
        {"plugin%3Aopener%7Creveal_item_in_dir", R"({"path":"/tmp"})", 500,
         "Host operation plugin:opener|reveal_item_in_dir is not available"},
    };
    // The rows run in order against one host and build on each other: the position set in the
    // first is read back in the second, and is_maximized turns from true to false after
    // unmaximize. Moving a row can change what others answer.
    for (const auto& c : cases) {
        auto res = invoke(c.operation, c.args);
        ASSERT_TRUE(res) << c.operation;
        EXPECT_EQ(res->status, c.status) << c.operation << " " << c.args;
        EXPECT_EQ(res->body, c.body) << c.operation << " " << c.args;
    }
}

TEST_F(BridgeFixture, events_reach_every_listener) {
    // The flag is atomic because both threads use it while the listener runs. `received` needs no
    // lock: the listener alone writes it, and this thread reads it only after the join.
    std::atomic<bool> got{false};
    std::string received;
    std::thread listener([&] {
        httplib::Client c("127.0.0.1", port);
        c.Get("/__rk/events", {{"Cookie", cookie}}, [&](const char* data, std::size_t n) {
            received.append(data, n);
            // A blank line ends an event, so the listener waits for one besides the name.
            // Returning false then makes the client leave the otherwise endless stream.
            if (received.find("\n\n") != std::string::npos && received.find("fork-progress") != std::string::npos) {
                got = true;
                return false;
            }
            return true;
        });
    });
    // An event sent before the listener is connected may not reach it, so the same one is sent
    // again every 20 ms, up to 100 times or about 2 s.
    for (int i = 0; i < 100 && !got; ++i) {
        bridge->emit("fork-progress", Json{{"copiedBytes", 1}, {"totalBytes", 2}, {"currentFile", "a.txt"}});
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    listener.join();
    EXPECT_TRUE(got.load());
    EXPECT_NE(received.find("event: fork-progress\ndata: {\"copiedBytes\":1,\"totalBytes\":2,\"currentFile\":\"a.txt\"}\n\n"),
              std::string::npos)
        << received;
}

TEST_F(BridgeFixture, slow_clients_neither_hold_up_the_page_nor_stay_connected) {
    // Clients that begin a request and send a header line every 3 s.
    std::vector<std::unique_ptr<RawConnection>> slow;
    // Taken before the first connection, so the limit of 2.9 s below counts for every client from
    // the earliest possible start.
    auto sent = Clock::now();
    for (int i = 0; i < 64; ++i) {
        slow.push_back(std::make_unique<RawConnection>(port));
        // The blank line that would end the headers is left out, so the bridge has to wait for the
        // rest of each request.
        ASSERT_TRUE(slow.back()->send("POST /__rk/invoke/invalidate_caches HTTP/1.1\r\nHost: " +
                                      origin.substr(7) + "\r\n"))
            << i;
    }
    httplib::Client page("127.0.0.1", port);
    // Short timeouts turn a page that is held up into an empty result, and so into a failed
    // assertion, rather than a long wait.
    page.set_connection_timeout(2s);
    page.set_read_timeout(2s);
    auto asked = Clock::now();
    auto res = page.Post("/__rk/invoke/invalidate_caches", {{"Cookie", cookie}}, "{}", "application/json");
    auto answered = Clock::now();
    ASSERT_TRUE(res) << "the page's call was not answered under 64 slow clients";
    EXPECT_EQ(res->status, 200);
    std::cout << "invoke under 64 slow clients answered in "
              << std::chrono::duration_cast<std::chrono::microseconds>(answered - asked).count() << " us\n";

    // Their next line would come at 3 s; by then the bridge has given up on
    // their requests.
    for (std::size_t i = 0; i < slow.size(); ++i) {
        slow[i]->read_until("\r\n\r\n", sent + 2900ms);
        EXPECT_EQ(slow[i]->received().rfind("HTTP/1.1 400", 0), 0u) << i << ": " << slow[i]->received();
    }
}

TEST_F(BridgeFixture, event_streams_beyond_the_bound_end_the_oldest_and_calls_still_answer) {
    std::vector<std::unique_ptr<RawConnection>> streams;
    for (int i = 0; i < 64; ++i) {
        streams.push_back(std::make_unique<RawConnection>(port));
        auto& stream = *streams.back();
        ASSERT_TRUE(stream.send("GET /__rk/events HTTP/1.1\r\nHost: " + origin.substr(7) + "\r\nCookie: " + cookie +
                                "\r\n\r\n"));
        // Waiting for each stream's head before the next is opened makes the order in which the
        // bridge accepts them the order of the vector, on which the split into oldest and newest
        // below depends.
        stream.read_until("\r\n\r\n", Clock::now() + 2s);
        ASSERT_EQ(stream.received().rfind("HTTP/1.1 200", 0), 0u) << i << ": " << stream.received();
    }
    httplib::Client page("127.0.0.1", port);
    page.set_read_timeout(2s);
    auto res = page.Post("/__rk/invoke/invalidate_caches", {{"Cookie", cookie}}, "{}", "application/json");
    ASSERT_TRUE(res) << "the page's call was not answered under 64 event streams";
    EXPECT_EQ(res->status, 200);

    bridge->emit("fork-progress", Json{{"copiedBytes", 1}});
    auto deadline = Clock::now() + 2s;
    // The index of the first stream that must survive. With a bound of 16, for example, 64 - 16 =
    // 48: streams 0 to 47 must be closed, and 48 to 63 must receive the event.
    std::size_t oldest_open = streams.size() - kMaxEventStreams;
    for (std::size_t i = 0; i < oldest_open; ++i) EXPECT_TRUE(streams[i]->closed_by(deadline)) << i;
    for (std::size_t i = oldest_open; i < streams.size(); ++i) {
        streams[i]->read_until("event: fork-progress", deadline);
        EXPECT_NE(streams[i]->received().find("event: fork-progress"), std::string::npos) << i;
    }
}

TEST_F(BridgeFixture, ui_files_reach_a_browser_as_they_are) {
    // A browser accepts Brotli; compressing the UI's scripts again on every load cost seconds a page.
    httplib::Client browser = client();
    // Keeps the library from unpacking the body, so finding plain text in it shows that it
    // travelled uncompressed.
    browser.set_decompress(false);
    auto res = browser.Get("/kit", {{"Accept-Encoding", "gzip, deflate, br"}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_FALSE(res->has_header("Content-Encoding"));
    EXPECT_NE(res->body.find("RK Diverar"), std::string::npos);
}

TEST_F(BridgeFixture, ui_files_are_served_without_a_policy_header) {
    auto res = client().Get("/kit");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), "text/html");
    EXPECT_FALSE(res->has_header("Content-Security-Policy"));
    EXPECT_NE(res->body.find("RK Diverar"), std::string::npos);
}

TEST_F(BridgeFixture, only_files_named_by_their_content_are_kept_by_the_browser) {
    const UiAssetTable& assets = *context.assets;
    std::string hashed;
    // The names contain a hash that changes with the content, so the test takes the first such
    // file from the embedded table instead of naming one.
    for (std::size_t i = 0; i < assets.count && hashed.empty(); ++i)
        if (std::string_view(assets.entries[i].path).rfind("/_app/immutable/", 0) == 0) hashed = assets.entries[i].path;
    ASSERT_FALSE(hashed.empty());
    struct Case {
        std::string path;
        std::string cache_control;
    };
    const Case cases[] = {
        {hashed, "max-age=31536000, immutable"},
        {"/", ""},
        {"/index.html", ""},
        {"/_app/version.json", ""},
        // Answered with the start page, which a later build may replace by a file of that name.
        {"/_app/immutable/chunks/missing.js", ""},
    };
    for (const Case& c : cases) {
        auto res = client().Get(c.path);
        ASSERT_TRUE(res) << c.path;
        // The missing script answers 200 as well, with the start page, so the status cannot tell
        // it from a real file. Keeping that answer for a year under the script's path would hide
        // the real file once it exists.
        EXPECT_EQ(res->status, 200) << c.path;
        EXPECT_EQ(res->get_header_value("Cache-Control"), c.cache_control) << c.path;
    }
}

TEST_F(BridgeFixture, ui_files_answer_only_the_bridges_own_host) {
    // A page of another name that resolves to 127.0.0.1 must not read the UI as its own.
    struct Case {
        const char* what;
        const char* path;
        httplib::Headers headers;
        int status;
    } cases[] = {
        {"own Host", "/", {}, 200},
        {"own Host, a script's path", "/kit", {}, 200},
        {"foreign Host", "/", {{"Host", "evil.example:80"}}, 403},
        {"foreign Host, another path", "/kit", {{"Host", "evil.example"}}, 403},
        {"own address by name", "/", {{"Host", "localhost"}}, 403},
        {"own Host, foreign Origin", "/", {{"Origin", "http://evil.example"}}, 403},
    };
    for (const auto& c : cases) {
        // No cookie is sent: the UI's files need none, and the Host and Origin headers alone
        // decide these cases.
        auto res = client().Get(c.path, c.headers);
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->status, c.status) << c.what;
        if (c.status == 403 && res->status == 403) {
            EXPECT_EQ(res->body, "Forbidden") << c.what;
        }
    }
}

TEST_F(BridgeFixture, one_connection_carries_call_after_call) {
    // A new connection for every few calls costs each of them its set-up and a thread of its own.
    RawConnection page(port);
    const std::string call = "POST /__rk/invoke/invalidate_caches HTTP/1.1\r\nHost: " + own_host() + "\r\nCookie: " +
                             cookie + "\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}";
    // Counts the answers whose body has arrived: a status line counts only if a blank line and
    // "null" follow it somewhere. A head still waiting for its body is therefore left out.
    auto answered = [&page] {
        std::size_t count = 0;
        for (std::size_t at = page.received().find("200 OK"); at != std::string::npos;
             at = page.received().find("200 OK", at + 1))
            count += page.received().find("\r\n\r\nnull", at) != std::string::npos;
        return count;
    };
    constexpr std::size_t kCalls = 20;
    for (std::size_t i = 1; i <= kCalls; ++i) {
        ASSERT_TRUE(page.send(call)) << "call " << i;
        const auto deadline = Clock::now() + 5s;
        while (answered() < i && Clock::now() < deadline) page.read_bytes(page.received().size() + 1, deadline);
        // The next call goes out only after this answer is complete, so the calls follow one
        // another on the connection and are never sent ahead in a batch.
        ASSERT_EQ(answered(), i) << page.received();
    }
    EXPECT_EQ(page.received().find("Connection: close"), std::string::npos) << page.received();
    // A server may close without announcing it in a header, so the connection is also watched for
    // 100 ms after the last answer.
    EXPECT_FALSE(page.closed_by(Clock::now() + 100ms));
}

TEST_F(BridgeFixture, trickling_peers_are_dropped_and_never_hold_up_the_page) {
    // As many peers as there are connection threads, each sending its request a
    // byte every 1.5 s: never silent for the 2 s that drops a silent one.
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (std::size_t i = 0; i < kMaxConnectionThreads; ++i) {
        slow.push_back(std::make_unique<RawConnection>(port));
        ASSERT_TRUE(slow.back()->send("POST /__rk/invoke/invalidate_caches HTTP/1.1\r\nHost: " + own_host() +
                                      "\r\nX-Slow: "))
            << i;
    }
    const auto began = Clock::now();
    std::atomic<bool> done{false};
    std::thread trickle([&] {
        // Sends at 1.5 s, 3 s and so on after `began`, and goes on past the deadline used below,
        // so no peer falls silent before it is checked. The short sleeps let `done` end the thread
        // quickly.
        for (auto next = began + 1500ms; !done && next < began + kWholeRequestTime + 3s; next += 1500ms) {
            while (!done && Clock::now() < next) std::this_thread::sleep_for(10ms);
            // Runs while the main thread reads from the same connections. That needs no lock,
            // because send() uses only the descriptor and connected_, which stay fixed after
            // construction, while the reading side changes the other fields. Sends to peers
            // already dropped fail and are ignored.
            for (auto& connection : slow) connection->send("a");
        }
    });

    // A new connection of the page finds every thread taken while they trickle.
    for (auto at : {500ms, 2000ms, 3500ms}) {
        // The moments are counted from `began`, so a slow answer to one call does not push the
        // later ones back.
        std::this_thread::sleep_until(began + at);
        httplib::Client page("127.0.0.1", port);
        page.set_connection_timeout(2s);
        page.set_read_timeout(2s);
        auto res = page.Post("/__rk/invoke/invalidate_caches", {{"Cookie", cookie}}, "{}", "application/json");
        EXPECT_TRUE(res && res->status == 200) << "the page's call was not answered " << at.count()
                                               << " ms into the trickle";
    }

    // Past the bound on a whole request every one of them is gone: dropped for
    // the page's connection, or answered 408.
    const auto deadline = began + kWholeRequestTime + 1500ms;
    std::size_t timed_out = 0;
    for (std::size_t i = 0; i < slow.size(); ++i) {
        EXPECT_TRUE(slow[i]->closed_by(deadline)) << i;
        const std::string& answer = slow[i]->received();
        EXPECT_TRUE(answer.empty() || answer.rfind("HTTP/1.1 408", 0) == 0) << i << ": " << answer;
        timed_out += !answer.empty();
    }
    // If every peer had been dropped to make room for the page, the time bound on a whole request
    // would not have been shown to work; at least one must have run into it.
    EXPECT_GT(timed_out, 0u) << "no trickling peer was answered 408";
    // Set before the join, which would otherwise wait until the trickle's own end time.
    done = true;
    trickle.join();
    EXPECT_EQ(invoke("invalidate_caches")->status, 200);
}

// The process's peak resident memory in KiB, read from /proc/self/status.
long bridge_test_peak_kib() {
    // The line looks like "VmHWM:   20480 kB". The 6 skips the label, and stol passes over the
    // blanks and stops at the unit, giving 20480. Without such a line the result is -1.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

TEST_F(BridgeFixture, oversized_requests_are_refused_before_they_are_buffered) {
    // Each head is followed by up to 256 MiB of filler; the library alone
    // buffers a line, or a body with the session cookie, however long.
    struct Case {
        const char* what;
        std::string head;
        const char* status;
    } cases[] = {
        {"a request line without an end", "GET /", "HTTP/1.1 414"},
        {"a header line without an end", "GET / HTTP/1.1\r\nHost: " + own_host() + "\r\nX-Long: ", "HTTP/1.1 431"},
        {"a body of 1 GiB with the session cookie",
         "POST /__rk/invoke/invalidate_caches HTTP/1.1\r\nHost: " + own_host() + "\r\nCookie: " + cookie +
             "\r\nContent-Type: application/octet-stream\r\nContent-Length: 1073741824\r\n\r\n",
         "HTTP/1.1 413"},
        {"a body one byte over the bound",
         "POST /__rk/invoke/invalidate_caches HTTP/1.1\r\nHost: " + own_host() + "\r\nCookie: " + cookie +
             "\r\nContent-Length: " + std::to_string(kMaxRequestBody + 1) + "\r\n\r\n",
         "HTTP/1.1 413"},
        {"a chunked body with the session cookie",
         "POST /__rk/invoke/invalidate_caches HTTP/1.1\r\nHost: " + own_host() + "\r\nCookie: " + cookie +
             "\r\nTransfer-Encoding: chunked\r\n\r\n10000000\r\n",
         "HTTP/1.1 411"},
    };
    // 1 MiB without a line break, so it never ends the open request line or header line. In the
    // chunked case it is the chunk's data, whose hexadecimal size 10000000 is 256 MiB.
    const std::string filler(1 << 20, 'a');
    for (const auto& c : cases) {
        // Peak memory starts again from what is resident now.
        std::ofstream("/proc/self/clear_refs") << "5";
        // The bridge runs inside the test's own process, so this process's peak includes whatever
        // the bridge buffers.
        const long peak_before = bridge_test_peak_kib();
        RawConnection peer(port);
        ASSERT_TRUE(peer.send(c.head)) << c.what;
        // Stops early once the bridge answers or closes, so the whole 256 MiB goes out only if
        // nothing refuses it. The number sent appears in the failure message.
        const std::size_t sent = peer.flood(filler, std::size_t{256} << 20, Clock::now() + 10s);
        peer.read_until("\r\n\r\n", Clock::now() + 2s);
        EXPECT_EQ(peer.received().rfind(c.status, 0), 0u) << c.what << ": " << peer.received();
        // The connection has to end as well, since the filler still on its way could otherwise be
        // taken for the start of a next request.
        EXPECT_TRUE(peer.closed_by(Clock::now() + 2s)) << c.what;
        const long grown_kib = bridge_test_peak_kib() - peak_before;
        // The bound is 32 MiB, an eighth of the filler on offer: enough for ordinary working
        // memory, but far too little for a bridge that collects the input before refusing it.
        EXPECT_LT(grown_kib, 32 * 1024) << c.what << ": the peak grew by " << grown_kib << " KiB after " << sent
                                        << " bytes";
        // A refusal must not cost the bridge its service, so an ordinary call on a new connection
        // is made after each case.
        EXPECT_EQ(invoke("invalidate_caches")->status, 200) << "after " << c.what;
    }
}

}  // namespace
}  // namespace rk::app
