/*
 * Finds an Xvfb binary, starts it as a child process on an unused display number and points
 * DISPLAY at it for the window tests. Ensure does this work once and keeps its outcome in
 * file-level variables, which later calls and problem() read. Stop ends the server whose process
 * id Ensure recorded, and a static object calls it at normal program exit.
 */
#include "tests/sdl/XvfbDisplay.h"

#include "engine/sdl/SystemLeaks.h"
#include "tests/support/Numbered.h"

#include <dlfcn.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace zb::test {
namespace {

// Above 0 only while a started server is owned here; Stop resets it, so a second Stop does
// nothing.
pid_t g_pid = 0;
bool g_tried = false, g_ok = false;
std::string g_problem;

std::string findXvfb() {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        std::string p = std::string(dir) + "/Xvfb";
        if (access(p.c_str(), X_OK) == 0) return p;
    }
    return {};
}

// Either file alone marks the number as taken, so leftovers of a dead server are skipped as well.
bool displayInUse(int n) {
    const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
    const std::string sock = "/tmp/.X11-unix/X" + std::to_string(n);
    return std::filesystem::exists(lock) || std::filesystem::exists(sock);
}

struct StopAtExit {
    ~StopAtExit() { XvfbDisplay::Stop(); }
} g_stopAtExit;

}  // namespace

bool XvfbDisplay::Ensure() {
    // A failure is remembered too: later calls neither search nor fork again.
    if (g_tried) return g_ok;
    g_tried = true;
    PinSystemLibraries();
    const std::string xvfb = findXvfb();
    if (xvfb.empty()) {
        g_problem = "Xvfb is not installed (package xvfb); the window tests are skipped";
        return false;
    }
    // Start from a number derived from the process id, so parallel test programs rarely race for one display.
    const int base = 100 + static_cast<int>(getpid() % 300);
    // Process id 1234 gives base 134, so displays 134 to 173 are tried.
    for (int attempt = 0; attempt < 40; ++attempt) {
        const int n = base + attempt;
        if (displayInUse(n)) continue;
        const std::string display = Numbered(":", n);
        pid_t pid = fork();
        if (pid == 0) {
            // Quiet child: the server's chatter is not the test's output.
            freopen("/dev/null", "w", stdout);
            freopen("/dev/null", "w", stderr);
            execl(xvfb.c_str(), "Xvfb", display.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            // Reached only when execl fails; _exit skips the static destructors inherited from the
            // parent.
            _exit(127);
        }
        if (pid < 0) break;
        const std::string sock = "/tmp/.X11-unix/X" + std::to_string(n);
        for (int i = 0; i < 100; ++i) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                // Zero also keeps the kill below from running, since kill(0) would signal the
                // whole process group.
                pid = 0;  // it gave up (the number was taken after all): try the next one
                break;
            }
            // The socket's appearance is the sign of readiness, polled for about five seconds (100
            // waits of 50 ms).
            if (std::filesystem::exists(sock)) {
                g_pid = pid;
                setenv("DISPLAY", display.c_str(), 1);
                g_ok = true;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    g_problem = "Xvfb did not start on any free display";
    return false;
}

const std::string& XvfbDisplay::problem() {
    return g_problem;
}

void XvfbDisplay::Stop() {
    if (g_pid > 0) {
        kill(g_pid, SIGTERM);
        waitpid(g_pid, nullptr, 0);
        g_pid = 0;
    }
}

}  // namespace zb::test
