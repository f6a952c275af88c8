// Runs a module entry point on the game context that a command would open
// from two path texts, answering the context's failure as the command does.
#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/src/result.hpp"
#include "gamefiles/src/game_context_param.hpp"

namespace rk::gamefiles::test {

template <class T> struct ResultValue { using type = T; };
template <class T> struct ResultValue<Result<T>> { using type = T; };

template <class F, class... Args>
auto in_context(std::string install, std::optional<std::string> mod, F&& run, Args&&... args)
    -> Result<typename ResultValue<std::invoke_result_t<F, const GameContext&, Args...>>::type> {
    auto context = GameContextParam{}.finish({std::move(install), std::move(mod)});
    if (!context) return context.failure();
    return run(*context, std::forward<Args>(args)...);
}

}  // namespace rk::gamefiles::test
