// zembrolia-server: the loopback game server on its own, so that a person can play with sync on.
//   zembrolia-server --state DIR --port N [--seconds S] [--tables DIR] [--fault-seed N --fault-rate R
//                    [--faults name,name...]]
// It keeps its users in DIR, writes its throwaway authority's certificate to DIR/ca.pem, prints
// "listening on https://127.0.0.1:<port>/" as its first line, one line per request after it, and stops after S
// seconds (one hour by default).
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/loopback/GameServer.h"

namespace {

// Turns the command line into the server's options, starts the server and blocks until it ends.
// Arguments are checked before anything starts, and a bad one leaves through Usage with status 2,
// while a failed start gives 1. The log callback and main share standard output, so both take the
// same mutex for their lines.
int Usage(const char* problem) {
    std::fprintf(stderr,
                 "zembrolia-server: %s\n"
                 "usage: zembrolia-server --state DIR --port N [--seconds S] [--tables DIR]\n"
                 "                        [--fault-seed N] [--fault-rate R] [--faults name,name...]\n",
                 problem);
    return 2;
}

// True only if the whole text is one decimal number: "80x" fails on the character left over, and
// "" because nothing was consumed. Callers check the range themselves.
bool Number(const char* text, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end && *end == '\0' && end != text;
}

}  // namespace

int main(int argc, char** argv) {
    zb::test::GameServer::Options options;
    options.lifetimeSeconds = 3600;
    std::string tables = ZB_TABLES_DIR;
    bool havePort = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Every option takes a value, so this can be tested before the name is looked at.
        if (i + 1 >= argc) return Usage(("a value is missing after " + arg).c_str());
        const char* value = argv[++i];
        long long n = 0;
        if (arg == "--state") {
            options.stateDir = value;
        } else if (arg == "--port") {
            if (!Number(value, n) || n < 0 || n > 65535) return Usage("--port takes 0 to 65535");
            // The range check above makes the narrowing cast lossless.
            options.port = static_cast<int>(n);
            // Port 0 is a valid request, so a flag, not the number, records that the option was
            // given.
            havePort = true;
        } else if (arg == "--seconds") {
            if (!Number(value, n) || n <= 0 || n > 7 * 24 * 3600) return Usage("--seconds takes 1 to 604800");
            options.lifetimeSeconds = static_cast<int>(n);
        } else if (arg == "--tables") {
            tables = value;
        } else if (arg == "--fault-seed") {
            if (!Number(value, n) || n < 0) return Usage("--fault-seed takes a whole number");
            options.faults.seed = static_cast<uint64_t>(n);
        } else if (arg == "--fault-rate") {
            char* end = nullptr;
            const double rate = std::strtod(value, &end);
            if (!end || *end != '\0' || rate < 0.0 || rate > 1.0) return Usage("--fault-rate takes 0 to 1");
            options.faults.rate = rate;
        } else if (arg == "--faults") {
            std::stringstream list(value);
            std::string name;
            while (std::getline(list, name, ',')) {
                const zb::test::ServerFault fault = zb::test::FaultFromName(name);
                // None doubles as the answer for a name that is not known.
                if (fault == zb::test::ServerFault::None) return Usage(("unknown fault " + name).c_str());
                options.faults.kinds.push_back(fault);
            }
        } else {
            return Usage(("unknown option " + arg).c_str());
        }
    }
    if (options.stateDir.empty()) return Usage("--state DIR is needed");
    if (!havePort) return Usage("--port N is needed (0: a free port)");

    std::string problem;
    // A problem here does not stop the run; it is reported after the start, once the address is
    // printed.
    options.rules = zb::test::RecordRules::FromTables(tables, problem);
    // Static, so the callback can use it without a capture.
    static std::mutex out;
    options.log = [](const std::string& line) {
        std::lock_guard lock(out);
        std::cout << line << std::endl;
    };
    zb::test::GameServer server(std::move(options));
    if (!server.running()) {
        std::fprintf(stderr, "zembrolia-server: the server could not start\n");
        return 1;
    }
    {
        // The block ends the lock before Wait; held any longer, it would stall each request's log
        // line for the whole run.
        std::lock_guard lock(out);
        std::cout << "listening on " << server.Url() << std::endl;
        if (!problem.empty()) std::cout << "tables: built-in values for " << problem << std::endl;
        std::cout << "trust " << server.caFile() << std::endl;
    }
    server.Wait();
    // Declared after the server, so it is released before the server is destroyed.
    std::lock_guard lock(out);
    std::cout << "stopped" << std::endl;
    return 0;
}
