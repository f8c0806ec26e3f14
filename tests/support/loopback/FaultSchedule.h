// The loopback game server's faults: which request goes wrong, and how. A schedule gives the scripted faults first,
// in order, then draws from a seeded generator, so the same seed over the same requests gives the same faults.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace zb::test {

enum class ServerFault {
    None,
    Refuse,        // the connection is cut before any answer, and the port refuses connections for a while
    Stall,         // applied, then the answer waits past the client's time limit
    ServerError,   // HTTP 500, nothing applied
    EmptyBody,     // applied, answered with an empty body
    Truncated,     // applied, the answer cut in half
    Malformed,     // applied, the answer is not JSON
    OtherResult,   // nothing applied, a result code other than OK
    NoResponses,   // batch: applied, the answer has no "responses"
    PartialAck,    // batch: all applied, only the first half acknowledged
    Duplicated,    // batch: every response given twice
    Replayed,      // batch: applied, answered with the previous batch answer
    InvalidData,   // register or synchronize: the "data" record cannot be read
    Resynchronize  // batch: a social login action is answered with a switch to the same account
};

const char* FaultName(ServerFault fault);
// The fault named so (as FaultName gives it); None for an unknown name.
ServerFault FaultFromName(const std::string& name);

enum class RequestKind { Ping, Register, Synchronize, Batch, Support };

class FaultSchedule {
  public:
    struct Options {
        uint64_t seed = 1;
        // The share of requests that draw a fault (0: only scripted ones).
        double rate = 0.0;
        // The faults to draw from; empty: every one.
        std::vector<ServerFault> kinds;
    };
    FaultSchedule() : FaultSchedule(Options{}) {}
    explicit FaultSchedule(Options options);

    // Starts again with new options, as a new schedule would: the scripted faults and the record of faults given
    // are forgotten (a long-running server serves one schedule after another).
    void Reset(Options options);
    // The next request of a kind the fault fits gets it, before any drawn fault.
    void Then(ServerFault fault);
    // The fault of the next request; every request takes the same two draws, whatever fits it.
    ServerFault Next(RequestKind kind);
    // Every fault handed out so far (None included), in order.
    std::vector<ServerFault> Given() const;

    static bool Fits(ServerFault fault, RequestKind kind);

  private:
    Options options_;
    mutable std::mutex mutex_;
    std::mt19937_64 random_;
    std::deque<ServerFault> scripted_;
    std::vector<ServerFault> given_;
};

}  // namespace zb::test
