// The helper threads of the fan-outs.
#include "fan_out.hpp"

#include <asio/post.hpp>
#include <asio/thread_pool.hpp>

namespace rk::core {

void run_on_helper(std::function<void()> task) {
    // One fewer than the cores, as each fan-out's own thread works beside
    // them. Never destroyed: a helper may still be finishing its turn while
    // the process ends, and the threads go with it.
    static asio::thread_pool& helpers = *new asio::thread_pool(std::max(2u, std::thread::hardware_concurrency()) - 1);
    asio::post(helpers, std::move(task));
}

}  // namespace rk::core
