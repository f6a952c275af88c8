// Start-up in its fixed order, and the context thread.
#include "startup.hpp"

#include <pthread.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <thread>

#include "command_registry.hpp"
#include "platform/src/allocator_setting.hpp"

namespace rk::app {

namespace {

struct ContextJob {
    std::optional<AppContext> context;
    std::string fault;
};

void* build_context(void* raw) {
    auto* job = static_cast<ContextJob*>(raw);
    try {
        job->context = app_context(embedded_ui_assets());
    } catch (const std::exception& e) {
        job->fault = e.what();
    } catch (...) {
        job->fault = "unknown fault";
    }
    return nullptr;
}

// The context is built on a thread with a fixed 8 MiB stack, whatever the
// environment's default, and handed back whole.
AppContext app_context_on_thread() {
    ContextJob job;
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    int rc = pthread_attr_setstacksize(&attr, kContextThreadStack);
    pthread_t thread{};
    if (rc == 0) rc = pthread_create(&thread, &attr, build_context, &job);
    pthread_attr_destroy(&attr);
    if (rc != 0) {
        std::cerr << "unable to create thread with 8MiB stack: " << std::strerror(rc) << std::endl;
        std::exit(101);
    }
    pthread_setname_np(thread, "app-context");
    pthread_join(thread, nullptr);
    if (!job.context) {
        std::cerr << "thread 'app-context' failed: " << job.fault << "\n"
                  << "failed to create the application context" << std::endl;
        std::exit(101);
    }
    return std::move(*job.context);
}

}  // namespace

Startup start_up() {
    platform::use_own_mappings_for_large_buffers();
    Startup s;
    // 1. the builder with its defaults; 2. the opener with click handling;
    // 3. the dialogs; 4. the command handler in place of the default one.
    s.builder.facilities.push_back("opener");
    s.builder.opener_handles_clicks = true;
    s.builder.facilities.push_back("dialog");
    s.dispatcher = std::make_unique<Dispatcher>(command_table(), std::max(4u, std::thread::hardware_concurrency()));
    // Each call counts as heap work, so what it freed goes back to the system once the calls pause. The
    // dispatcher runs and answers a call before it returns, so the work ends when dispatch does.
    s.builder.invoke = [d = s.dispatcher.get()](CommandRequest&& request) {
        struct HeapWork {
            HeapWork() { platform::heap_work_began(); }
            ~HeapWork() { platform::heap_work_ended(); }
            HeapWork(const HeapWork&) = delete;
            HeapWork& operator=(const HeapWork&) = delete;
        } work;
        return d->dispatch(std::move(request));
    };
    // 5. the application context.
    s.context = app_context_on_thread();
    return s;
}

void exit_run_failed(const std::string& error) {
    std::cerr << "error while running the application: " << error << std::endl;
    std::exit(101);
}

}  // namespace rk::app
