// A small HTTPS server on 127.0.0.1 for the network tests and benchmarks: it answers each path with a scripted
// reply (a body, an empty body a number of times first, a delay, a status code, or a stall that never finishes)
// and records what it was sent. Its certificate comes from a throwaway authority made when it starts, whose PEM
// file the client is told to trust. It is bounded: it stops by itself after its lifetime, and a stall ends after a
// few seconds or as soon as its client leaves.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace zb::test {

// The fields of a form body or a query ("a=1&b=x%20y"), decoded, in their order.
std::vector<std::pair<std::string, std::string>> DecodeForm(const std::string& body);

struct LoopbackReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    // This many requests get an empty body (status 200) before `body` is given.
    int emptyFirst = 0;
    // Every answer (the empty ones too) waits this long before it is sent.
    int delayMs = 0;
    // The answer's headers and then a trickle of bytes that never completes, until the client leaves.
    bool stall = false;
};

// One request as the server read it.
struct LoopbackRequest {
    std::string method;
    std::string path;
    std::string body;
    std::vector<std::pair<std::string, std::string>> form;  // a form body's fields, decoded, in order
    std::multimap<std::string, std::string> query;
};

class HttpsLoopback {
  public:
    struct Options {
        int lifetimeSeconds = 120;
        int stallSeconds = 15;
        // Plain http instead of TLS (for the development-build exception only).
        bool plainHttp = false;
    };
    HttpsLoopback() : HttpsLoopback(Options{}) {}
    explicit HttpsLoopback(Options options);
    ~HttpsLoopback();
    HttpsLoopback(const HttpsLoopback&) = delete;
    HttpsLoopback& operator=(const HttpsLoopback&) = delete;

    // False when the server could not start (the reason was printed).
    bool running() const { return port_ > 0; }
    int port() const { return port_; }
    // "https://127.0.0.1:<port>" + pathAndQuery; another host name (as "localhost") for the host-name check.
    std::string Url(const std::string& pathAndQuery, const std::string& host = "127.0.0.1") const;
    // The throwaway authority's certificate (PEM); empty for a plain server.
    const std::string& caFile() const { return caFile_; }

    // Paths without a script are answered 404.
    void Script(const std::string& path, LoopbackReply reply);
    std::vector<LoopbackRequest> Received(const std::string& path) const;
    size_t Count(const std::string& path) const;
    // Stalled answers whose client went away before the stall ended.
    int AbandonedStalls() const;
    // Waits (at most `ms`) until `done` holds, checking it whenever the server records something; its last value.
    bool WaitUntil(const std::function<bool()>& done, int ms) const;

    // A port on 127.0.0.1 where nothing listens.
    static int RefusedPort();

  private:
    void Answer(const std::string& method, const void* request, void* response);
    bool Pause(int ms);  // false when the server stops meanwhile

    Options options_;
    std::string folder_, caFile_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::thread serving_, watchdog_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool stopping_ = false;
    std::map<std::string, LoopbackReply> scripts_;
    std::map<std::string, std::vector<LoopbackRequest>> received_;
    int abandoned_ = 0;
};

}  // namespace zb::test
