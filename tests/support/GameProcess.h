// The game executable run as a player would start it, for the tests of its start-up: its exit status and what it
// wrote to stdout and stderr. The test program is given the executable's path as ZB_GAME_BINARY.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace zb::test {

struct GameRun {
    int status = -1;  // the exit status; -1 when the game did not exit normally
    std::string output;
};

// `arguments` and `environment` (assignments such as "DISPLAY=:9", or "-u NAME") go to the shell as written.
inline GameRun RunGame(const std::string& arguments, const std::string& environment = {}) {
    GameRun run;
    const std::string command = "env " + environment + " '" + ZB_GAME_BINARY + "' " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    if (status != -1 && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    return run;
}

}  // namespace zb::test
