// The command parameter that turns a call's "installPath" and optional
// "modPath" into an opened game context, so every command of the game's
// data opens it the same way, once, after all its arguments were checked.
// A command that may first have to create its mod folder (a save) takes the
// installation alone and reads "modPath" as a plain argument.
#pragma once

#include <optional>
#include <string>

#include "core/src/command_table.hpp"
#include "game_context.hpp"

namespace rk::gamefiles {

struct GameContextParam {
    bool reads_mod = true;

    struct Paths {
        std::string install_path;
        std::optional<std::string> mod_path;
    };
    using raw_type = Paths;
    using value_type = GameContext;

    Result<Paths> read(const core::CommandCall& call) const;
    Result<GameContext> finish(Paths&& paths) const;
    std::vector<core::ParamKey> keys() const;
};

inline GameContextParam game_context() { return {true}; }
inline GameContextParam installation_context() { return {false}; }

}  // namespace rk::gamefiles
