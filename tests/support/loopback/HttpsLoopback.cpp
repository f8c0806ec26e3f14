// The loopback server: the throwaway authority (LoopbackAuthority) and its server certificate, then cpp-httplib serving
// on 127.0.0.1 from a thread of its own, with a watchdog that stops it at the end of its lifetime.
#include "tests/support/loopback/HttpsLoopback.h"

#include "tests/support/loopback/LoopbackAuthority.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace zb::test {

namespace {

// Undoes the encoding of one name or value: '+' becomes a space and "%20" becomes the character
// 0x20. A '%' with fewer than two characters after it is copied as it stands, so "5%" stays "5%".
std::string DecodeFormPart(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out.push_back(' ');
        } else if (text[i] == '%' && i + 2 < text.size()) {
            out.push_back(static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16)));
            // Skips the two digits just read; the loop's own step passes the '%'.
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

}  // namespace

// Splits on '&' and '=' before decoding, so an escaped "%26" inside a value does not start a new
// field. "a=1&b" gives ("a", "1") and ("b", ""), and "&&" gives a field whose name and value are
// both empty.
std::vector<std::pair<std::string, std::string>> DecodeForm(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> fields;
    size_t pos = 0;
    while (pos < body.size()) {
        // The last field has no '&' after it; find then gives npos, and the minimum turns that
        // into the end of the body.
        const size_t amp = std::min(body.find('&', pos), body.size());
        const std::string pair = body.substr(pos, amp - pos);
        const size_t eq = pair.find('=');
        fields.emplace_back(DecodeFormPart(pair.substr(0, eq)),
                            eq == std::string::npos ? "" : DecodeFormPart(pair.substr(eq + 1)));
        pos = amp + 1;
    }
    return fields;
}

// Each early return leaves port_ at 0, so running() is false, and starts no thread. The destructor
// copes with whatever was made by then, including the temporary folder.
HttpsLoopback::HttpsLoopback(Options options) : options_(options) {
    // A client that leaves mid-answer must not kill the test process when the server writes to it.
    std::signal(SIGPIPE, SIG_IGN);
    if (options_.plainHttp) {
        server_ = std::make_unique<httplib::Server>();
    } else {
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/zb-loopback-XXXXXX";
        if (!mkdtemp(pattern)) {
            std::perror("loopback: no temporary folder");
            return;
        }
        folder_ = pattern;
        caFile_ = folder_ + "/ca.pem";
        // The server keeps its own references to the certificate and key; the authority goes with this scope.
        const LoopbackAuthority authority(caFile_);
        if (!authority.ok()) {
            std::fprintf(stderr, "loopback: the test certificates or the authority's file could not be made\n");
            return;
        }
        server_ = std::make_unique<httplib::SSLServer>(authority.serverCert(), authority.serverKey());
    }
    if (!server_->is_valid()) {
        std::fprintf(stderr, "loopback: the server could not be set up\n");
        return;
    }
    // Idle connections close soon, so that a server stops within a second of being told to.
    server_->set_keep_alive_max_count(100000);
    server_->set_keep_alive_timeout(1);
    // Replies go out in several writes; without this each round trip waits on a delayed acknowledgement.
    server_->set_tcp_nodelay(true);
    server_->set_read_timeout(5, 0);
    server_->set_write_timeout(5, 0);
    // Makes one handler per method. They run on httplib's worker threads, several at a time, which
    // is why Answer takes mutex_ for the shared maps.
    auto handler = [this](const char* method) {
        return [this, method](const httplib::Request& req, httplib::Response& res) { Answer(method, &req, &res); };
    };
    // The pattern matches whatever path is asked for; Answer looks up the script itself and so can
    // also record requests for paths that have none.
    server_->Get(".*", handler("GET"));
    server_->Post(".*", handler("POST"));
    // The system picks the port, and it is known before the serving thread starts, so Url() works
    // as soon as the constructor returns.
    const int port = server_->bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        std::fprintf(stderr, "loopback: no port on 127.0.0.1\n");
        return;
    }
    // Written before the threads start and not changed afterwards, so port() and Url() read it
    // without the lock.
    port_ = port;
    serving_ = std::thread([this] { server_->listen_after_bind(); });
    watchdog_ = std::thread([this] {
        std::unique_lock lock(mutex_);
        // changed_ is also notified for each recorded request, so the predicate is needed to keep
        // such a wake-up from ending the server early.
        changed_.wait_for(lock, std::chrono::seconds(options_.lifetimeSeconds), [this] { return stopping_; });
        // Set at the end of the lifetime as well, so that handlers waiting in Pause return at
        // once.
        stopping_ = true;
        changed_.notify_all();
        // Handlers need mutex_ to finish, so it is not held while the server is being stopped.
        lock.unlock();
        server_->stop();
    });
}

// The order matters: wake the watchdog and the paused handlers, join both threads, and only then
// destroy server_, which both threads use through `this`.
HttpsLoopback::~HttpsLoopback() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (watchdog_.joinable()) watchdog_.join();
    if (server_) server_->stop();
    if (serving_.joinable()) serving_.join();
    server_.reset();
    if (!folder_.empty()) {
        // The overload with an error code reports a failure without throwing, which a destructor
        // must not do.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

std::string HttpsLoopback::Url(const std::string& pathAndQuery, const std::string& host) const {
    return std::string(options_.plainHttp ? "http://" : "https://") + host + ":" + std::to_string(port_) + pathAndQuery;
}

// Replaces an earlier script for the path. The requests already received still count, so
// emptyFirst is measured from the path's first request and not from this call. The path is given
// without its query.
void HttpsLoopback::Script(const std::string& path, LoopbackReply reply) {
    std::lock_guard lock(mutex_);
    scripts_[path] = std::move(reply);
}

// Returns a copy made under the lock, so the caller can go through it while handlers add more
// requests.
std::vector<LoopbackRequest> HttpsLoopback::Received(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = received_.find(path);
    return it == received_.end() ? std::vector<LoopbackRequest>{} : it->second;
}

// Received takes mutex_, which is not recursive, so it must not be held here.
size_t HttpsLoopback::Count(const std::string& path) const {
    return Received(path).size();
}

int HttpsLoopback::AbandonedStalls() const {
    std::lock_guard lock(mutex_);
    return abandoned_;
}

// Calls `done` without holding mutex_, because a condition that uses Count, Received or
// AbandonedStalls locks it itself. `done` is asked at least once, even when ms is 0.
bool HttpsLoopback::WaitUntil(const std::function<bool()>& done, int ms) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::unique_lock lock(mutex_);
        // A notification that falls between the check and this wait is missed; the 10 ms limit
        // means the condition is still looked at again soon.
        changed_.wait_for(lock, std::chrono::milliseconds(10));
    }
    return true;
}

// wait_for returns the predicate's value, so the result is true when the whole time passed and
// false when stopping_ was set.
bool HttpsLoopback::Pause(int ms) {
    std::unique_lock lock(mutex_);
    return !changed_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
}

// Records the request first and answers afterwards, so a test that has its reply finds the request
// in Received. The void pointers keep httplib's types out of the header.
void HttpsLoopback::Answer(const std::string& method, const void* request, void* response) {
    const auto& req = *static_cast<const httplib::Request*>(request);
    auto& res = *static_cast<httplib::Response*>(response);
    LoopbackRequest seen{method, req.path, req.body, {}, {}};
    // A prefix test, so a content type followed by "; charset=UTF-8" is still read as a form.
    if (req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0)
        seen.form = DecodeForm(req.body);
    for (const auto& [key, value] : req.params) seen.query.emplace(key, value);

    LoopbackReply reply;
    size_t count = 0;
    bool scripted = false;
    {
        // The list, its size and the script are taken under one lock, so two requests to the same
        // path get different counts. The reply is copied, and Script may replace it while this
        // answer is still waiting.
        std::lock_guard lock(mutex_);
        auto& list = received_[req.path];
        list.push_back(std::move(seen));
        count = list.size();
        if (auto it = scripts_.find(req.path); it != scripts_.end()) {
            reply = it->second;
            scripted = true;
        }
    }
    changed_.notify_all();
    if (!scripted) {
        res.status = 404;
        res.set_content("no script for this path", "text/plain");
        return;
    }
    if (reply.delayMs > 0 && !Pause(reply.delayMs)) {
        res.status = 503;
        return;
    }
    // The count includes this request: with emptyFirst 2, requests 1 and 2 are empty and request 3
    // goes on to the scripted answer.
    if (static_cast<int>(count) <= reply.emptyFirst) {
        res.status = 200;
        res.set_content("", reply.contentType);
        return;
    }
    if (reply.stall) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(options_.stallSeconds);
        res.status = reply.status;
        // httplib calls this provider after Answer has returned, so `until` is captured by value.
        // Returning false without sink.done() breaks the answer off, so the client does not get a
        // complete body.
        res.set_chunked_content_provider(reply.contentType, [this, until](size_t, httplib::DataSink& sink) {
            // A byte now and then, so that a client that has gone shows as a failed write.
            while (std::chrono::steady_clock::now() < until) {
                // A stop of the server also ends the stall, but is not counted as abandoned; only
                // a failed write is.
                if (!Pause(20)) return false;
                if (!sink.write(" ", 1)) {
                    {
                        std::lock_guard lock(mutex_);
                        ++abandoned_;
                    }
                    changed_.notify_all();
                    return false;
                }
            }
            return false;
        });
        return;
    }
    res.status = reply.status;
    res.set_content(reply.body, reply.contentType);
}

int HttpsLoopback::RefusedPort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one, which getsockname then reads back. If a step
    // fails, the result stays 0.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    int port = 0;
    if (s >= 0 && bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    if (s >= 0) close(s);
    return port;  // bound but never listened on, and closed: a connection there is refused
}

}  // namespace zb::test
