// The small hand-made installation of testdata/, opened for the map tests.
#pragma once

#include <optional>

#include <gtest/gtest.h>

#include "gamefiles/src/game_context.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::map::test {

inline gamefiles::GameContext testdata_install() {
    Result<gamefiles::GameContext> context =
        gamefiles::open_game_context((gamefiles::test::testdata_root() / "install").string(), std::nullopt);
    EXPECT_TRUE(context.ok()) << (context.ok() ? "" : context.error());
    return *context;
}

}  // namespace rk::map::test
