/*
 * Hands a web address to an external program. Open first reaps openers that have ended, then
 * checks the address, and only then spawns the program and keeps its pid for a later reap. The pid
 * list is shared by all calls and has no lock, so calls belong on one thread.
 */
#include "gui/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/base/Log.h"

extern char** environ;

namespace zb {
namespace {

// Only `s` is lowered, so `prefix` must be given in lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Openers that have not ended yet; reaped without waiting on later calls, so none lingers as a zombie.
std::vector<pid_t>& running() {
    static std::vector<pid_t> pids;
    return pids;
}

void reap() {
    // waitpid gives 0 while the child still runs, which keeps its pid; an ended child or an error
    // drops it.
    std::erase_if(running(), [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace

std::string& UrlOpener::program() {
    static std::string name = "xdg-open";
    return name;
}

bool UrlOpener::IsAllowed(std::string_view url) {
    std::string_view rest;
    if (startsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (startsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    if (rest.empty()) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

bool UrlOpener::Open(std::string_view url) {
    reap();
    if (!IsAllowed(url)) {
        LogWarning("Refusing to open url \"" + std::string(url) + "\": only http and https addresses are opened");
        return false;
    }
    std::string prog = program();
    std::string arg(url);
    // The arguments must be writable and end with a null, hence the local copies of both strings.
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        LogWarning("Could not start " + prog + " to open " + arg);
        return false;
    }
    running().push_back(pid);
    return true;
}

}  // namespace zb
