/*
 * Picks the failure, if there is one, that the loopback server plays for a request. Next locks the
 * shared state, draws twice from the generator, then takes the front of the scripted queue when
 * that fault fits the request's kind, or else may pick a random one from the configured kinds; the
 * result, None included, goes into the record that Given copies out. The name table serves both
 * directions of the text conversion and also supplies the default set of kinds.
 */
#include "tests/support/loopback/FaultSchedule.h"

namespace zb::test {

namespace {

constexpr std::pair<ServerFault, const char*> kNames[] = {
    {ServerFault::None, "none"},
    {ServerFault::Refuse, "refuse"},
    {ServerFault::Stall, "stall"},
    {ServerFault::ServerError, "server-error"},
    {ServerFault::EmptyBody, "empty"},
    {ServerFault::Truncated, "truncated"},
    {ServerFault::Malformed, "malformed"},
    {ServerFault::OtherResult, "other-result"},
    {ServerFault::NoResponses, "no-responses"},
    {ServerFault::PartialAck, "partial-ack"},
    {ServerFault::Duplicated, "duplicated"},
    {ServerFault::Replayed, "replayed"},
    {ServerFault::InvalidData, "invalid-data"},
    {ServerFault::Resynchronize, "resynchronize"},
};

}  // namespace

const char* FaultName(ServerFault fault) {
    for (const auto& [f, name] : kNames)
        if (f == fault) return name;
    return "none";
}

ServerFault FaultFromName(const std::string& name) {
    for (const auto& [f, n] : kNames)
        if (name == n) return f;
    return ServerFault::None;
}

FaultSchedule::FaultSchedule(Options options) : options_(std::move(options)), random_(options_.seed) {
    // An empty list becomes every row of the table but None, 13 faults, so a row added to kNames
    // also joins the default draw.
    if (options_.kinds.empty()) {
        for (const auto& [f, name] : kNames)
            if (f != ServerFault::None) options_.kinds.push_back(f);
    }
}

bool FaultSchedule::Fits(ServerFault fault, RequestKind kind) {
    const bool sync = kind == RequestKind::Register || kind == RequestKind::Synchronize;
    switch (fault) {
        case ServerFault::None:
        case ServerFault::Refuse:
        case ServerFault::Stall:
        case ServerFault::ServerError:
        case ServerFault::EmptyBody:
        case ServerFault::Truncated:
        case ServerFault::Malformed:
            return true;
        case ServerFault::OtherResult:
            return sync || kind == RequestKind::Batch;
        case ServerFault::InvalidData:
            return sync;
        case ServerFault::NoResponses:
        case ServerFault::PartialAck:
        case ServerFault::Duplicated:
        case ServerFault::Replayed:
        case ServerFault::Resynchronize:
            return kind == RequestKind::Batch;
    }
    return false;
}

void FaultSchedule::Reset(Options options) {
    // Built before the lock is taken: the constructor fills in the default kinds and seeds the
    // generator.
    FaultSchedule fresh(std::move(options));
    std::lock_guard lock(mutex_);
    options_ = std::move(fresh.options_);
    random_ = fresh.random_;
    scripted_.clear();
    given_.clear();
}

void FaultSchedule::Then(ServerFault fault) {
    std::lock_guard lock(mutex_);
    scripted_.push_back(fault);
}

ServerFault FaultSchedule::Next(RequestKind kind) {
    std::lock_guard lock(mutex_);
    // The draws come first and always, so that a scripted fault does not shift the seeded sequence.
    const double u = std::uniform_real_distribution<double>(0.0, 1.0)(random_);
    const uint64_t pick = random_();
    ServerFault fault = ServerFault::None;
    // A scripted fault that does not fit stays at the front and holds back those behind it: with
    // PartialAck queued, a ping passes and the next batch gets it.
    if (!scripted_.empty() && Fits(scripted_.front(), kind)) {
        fault = scripted_.front();
        scripted_.pop_front();
    } else if (u < options_.rate) {
        // Reached only when u is below the rate, so a rate of 0 never draws.
        std::vector<ServerFault> fitting;
        for (ServerFault f : options_.kinds)
            if (Fits(f, kind)) fitting.push_back(f);
        // With three fitting kinds and a pick of 10 the index is 10 % 3 = 1; with none fitting the
        // fault stays None.
        if (!fitting.empty()) fault = fitting[pick % fitting.size()];
    }
    given_.push_back(fault);
    return fault;
}

std::vector<ServerFault> FaultSchedule::Given() const {
    std::lock_guard lock(mutex_);
    return given_;
}

}  // namespace zb::test
