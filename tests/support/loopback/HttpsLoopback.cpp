// The loopback server: the throwaway authority and its server certificate (OpenSSL), then cpp-httplib serving on
// 127.0.0.1 from a thread of its own, with a watchdog that stops it at the end of its lifetime.
#include "tests/support/loopback/HttpsLoopback.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace zb::test {

namespace {

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
    void operator()(X509* c) const { X509_free(c); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

bool AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) return false;
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

// A certificate for `key` named `commonName`, signed by `issuerKey` (itself when `issuer` is null), valid for a day.
Cert MakeCert(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, bool authority) {
    Cert cert(X509_new());
    if (!cert) return nullptr;
    X509_set_version(cert.get(), 2);
    unsigned char serial[8];
    RAND_bytes(serial, sizeof serial);
    serial[0] &= 0x7f;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Zembrolia tests"), -1,
                               -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509* signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    bool ok = AddExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    if (authority) {
        ok = ok && AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        ok = ok && AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        ok = ok && AddExtension(cert.get(), signer, NID_authority_key_identifier, "keyid");
        ok = ok && AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        ok = ok && AddExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature");
        ok = ok && AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
        ok = ok && AddExtension(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1");
    }
    if (!ok || X509_sign(cert.get(), issuerKey, EVP_sha256()) <= 0) return nullptr;
    return cert;
}

std::string Decode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out.push_back(' ');
        } else if (text[i] == '%' && i + 2 < text.size()) {
            out.push_back(static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> DecodeForm(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> fields;
    size_t pos = 0;
    while (pos < body.size()) {
        const size_t amp = std::min(body.find('&', pos), body.size());
        const std::string pair = body.substr(pos, amp - pos);
        const size_t eq = pair.find('=');
        fields.emplace_back(Decode(pair.substr(0, eq)), eq == std::string::npos ? "" : Decode(pair.substr(eq + 1)));
        pos = amp + 1;
    }
    return fields;
}

}  // namespace

HttpsLoopback::HttpsLoopback(Options options) : options_(options) {
    // A client that leaves mid-answer must not kill the test process when the server writes to it.
    std::signal(SIGPIPE, SIG_IGN);
    if (options_.plainHttp) {
        server_ = std::make_unique<httplib::Server>();
    } else {
        char pattern[] = "/tmp/zb-loopback-XXXXXX";
        if (!mkdtemp(pattern)) {
            std::perror("loopback: no temporary folder");
            return;
        }
        folder_ = pattern;
        Key caKey(EVP_EC_gen("P-256"));
        Key serverKey(EVP_EC_gen("P-256"));
        Cert ca =
            caKey ? MakeCert(caKey.get(), "Zembrolia throwaway test authority", nullptr, caKey.get(), true) : nullptr;
        Cert leaf = (ca && serverKey) ? MakeCert(serverKey.get(), "127.0.0.1", ca.get(), caKey.get(), false) : nullptr;
        if (!leaf) {
            std::fprintf(stderr, "loopback: the test certificates could not be made\n");
            return;
        }
        caFile_ = folder_ + "/ca.pem";
        FILE* f = std::fopen(caFile_.c_str(), "w");
        if (!f || PEM_write_X509(f, ca.get()) != 1) {
            if (f) std::fclose(f);
            std::fprintf(stderr, "loopback: the authority's file could not be written\n");
            return;
        }
        std::fclose(f);
        server_ = std::make_unique<httplib::SSLServer>(leaf.get(), serverKey.get());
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
    auto handler = [this](const char* method) {
        return [this, method](const httplib::Request& req, httplib::Response& res) { Answer(method, &req, &res); };
    };
    server_->Get(".*", handler("GET"));
    server_->Post(".*", handler("POST"));
    const int port = server_->bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        std::fprintf(stderr, "loopback: no port on 127.0.0.1\n");
        return;
    }
    port_ = port;
    serving_ = std::thread([this] { server_->listen_after_bind(); });
    watchdog_ = std::thread([this] {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(options_.lifetimeSeconds), [this] { return stopping_; });
        stopping_ = true;
        changed_.notify_all();
        lock.unlock();
        server_->stop();
    });
}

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
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

std::string HttpsLoopback::Url(const std::string& pathAndQuery, const std::string& host) const {
    return std::string(options_.plainHttp ? "http://" : "https://") + host + ":" + std::to_string(port_) + pathAndQuery;
}

void HttpsLoopback::Script(const std::string& path, LoopbackReply reply) {
    std::lock_guard lock(mutex_);
    scripts_[path] = std::move(reply);
}

std::vector<LoopbackRequest> HttpsLoopback::Received(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = received_.find(path);
    return it == received_.end() ? std::vector<LoopbackRequest>{} : it->second;
}

size_t HttpsLoopback::Count(const std::string& path) const {
    return Received(path).size();
}

int HttpsLoopback::AbandonedStalls() const {
    std::lock_guard lock(mutex_);
    return abandoned_;
}

bool HttpsLoopback::WaitUntil(const std::function<bool()>& done, int ms) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::milliseconds(10));
    }
    return true;
}

bool HttpsLoopback::Pause(int ms) {
    std::unique_lock lock(mutex_);
    return !changed_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
}

void HttpsLoopback::Answer(const std::string& method, const void* request, void* response) {
    const auto& req = *static_cast<const httplib::Request*>(request);
    auto& res = *static_cast<httplib::Response*>(response);
    LoopbackRequest seen{method, req.path, req.body, {}, {}};
    if (req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0)
        seen.form = DecodeForm(req.body);
    for (const auto& [key, value] : req.params) seen.query.emplace(key, value);

    LoopbackReply reply;
    size_t count = 0;
    bool scripted = false;
    {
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
    if (static_cast<int>(count) <= reply.emptyFirst) {
        res.status = 200;
        res.set_content("", reply.contentType);
        return;
    }
    if (reply.stall) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(options_.stallSeconds);
        res.status = reply.status;
        res.set_chunked_content_provider(reply.contentType, [this, until](size_t, httplib::DataSink& sink) {
            // A byte now and then, so that a client that has gone shows as a failed write.
            while (std::chrono::steady_clock::now() < until) {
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
