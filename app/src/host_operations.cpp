// The host operations shared by both hosts, and the window-less host.
#include "host_operations.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace rk::app {

Result<void> open_with_system_handler(const std::string& url) {
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ);
    if (rc != 0) return fail("Failed to open " + url + ": " + std::strerror(rc));
    // Some desktops keep xdg-open running until the browser closes: reap it
    // on a thread of its own so no caller waits for that.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return {};
}

MemoryWindowHost::MemoryWindowHost(core::AppHandle& events) : events_(events) {}

Result<int> int_field(const Json& args, const char* key) {
    auto it = args.is_object() ? args.find(key) : args.end();
    if (it == args.end() || !it->is_number()) return fail(std::string("missing field `") + key + "`");
    return static_cast<int>(it->get<double>());
}

Result<Json> MemoryWindowHost::run(std::string_view operation, const Json& args) {
    if (operation.substr(0, 14) == "plugin:dialog|")
        return fail("Native dialogs are not available without the window");
    if (operation == "plugin:opener|open_url") {
        auto url = args.is_object() && args.contains("url") && args["url"].is_string() ? args["url"].get<std::string>() : "";
        auto opened = open_with_system_handler(url);
        if (!opened) return opened.failure();
        return Json(nullptr);
    }
    std::unique_lock lock(mutex_);
    if (operation == "plugin:window|outer_position") return Json{{"x", x_}, {"y", y_}};
    if (operation == "plugin:window|outer_size") return Json{{"width", width_}, {"height", height_}};
    if (operation == "plugin:window|inner_size") return Json{{"width", width_}, {"height", height_}};
    if (operation == "plugin:window|is_maximized") return Json(maximized_);
    if (operation == "plugin:window|maximize" || operation == "plugin:window|unmaximize") {
        maximized_ = operation == "plugin:window|maximize";
        return Json(nullptr);
    }
    if (operation == "plugin:window|set_size") {
        auto w = int_field(args, "width"), h = int_field(args, "height");
        if (!w) return w.failure();
        if (!h) return h.failure();
        width_ = std::max(*w, 800), height_ = std::max(*h, 600);
        Json payload{{"width", width_}, {"height", height_}};
        lock.unlock();
        events_.emit("window:resized", payload);
        return Json(nullptr);
    }
    if (operation == "plugin:window|set_position") {
        auto x = int_field(args, "x"), y = int_field(args, "y");
        if (!x) return x.failure();
        if (!y) return y.failure();
        x_ = *x, y_ = *y;
        Json payload{{"x", x_}, {"y", y_}};
        lock.unlock();
        events_.emit("window:moved", payload);
        return Json(nullptr);
    }
    if (operation == "plugin:window|title") return Json("RK Diverar");
    return Json(nullptr);
}

}  // namespace rk::app
