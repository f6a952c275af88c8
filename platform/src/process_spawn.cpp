// posix_spawn of a detached program.
#include "process_spawn.hpp"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>

extern char** environ;

namespace rk::platform {

Result<void> spawn_detached(const std::filesystem::path& executable, const std::filesystem::path& working_folder) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (int e = posix_spawn_file_actions_init(&actions)) return fail(std::strerror(e));
    if (int e = posix_spawnattr_init(&attributes)) {
        posix_spawn_file_actions_destroy(&actions);
        return fail(std::strerror(e));
    }
    // Its own session, so closing the program's terminal does not end the
    // game; an empty signal mask and default SIGPIPE, since the program's
    // threads may block or ignore signals the game expects.
    sigset_t empty_mask;
    sigemptyset(&empty_mask);
    sigset_t default_signals;
    sigemptyset(&default_signals);
    sigaddset(&default_signals, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &empty_mask);
    posix_spawnattr_setsigdefault(&attributes, &default_signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    int error = posix_spawn_file_actions_addchdir_np(&actions, working_folder.c_str());
    pid_t pid = 0;
    // The child changes folder before it runs the program, so a relative
    // path would be looked up from the wrong place.
    std::string program = std::filesystem::absolute(executable).string();
    char* argv[] = {program.data(), nullptr};
    if (error == 0) error = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) return fail(std::strerror(error));

    // Nobody waits for the game, but a finished child stays a zombie until
    // reaped, and a zombie named rk4.exe would read as a running game.
    try {
        std::thread([pid] {
            while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // Without a reaper the zombie is left until the program ends.
    }
    return {};
}

}  // namespace rk::platform
