// The engine's web requests: a GET or a form POST (fields in order, URL-encoded) that runs without blocking and is
// polled on the main thread, with progress, an error text, the reply's bytes and cancelling. The transfers run on
// one shared transport (libcurl's multi interface by default; tests may install another). TLS verification of the
// peer and of the host name is always on; only the trusted authorities can be chosen, and plain http is refused
// unless the request allows it for the machine itself.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zb {

struct WebFormField {
    std::string key;
    std::string value;
};

// Where a request may go and whom it trusts.
struct WebSecurity {
    // PEM file of the authorities to trust; empty: the system's store.
    std::string caFile;
    // Plain http to a loopback address (127.0.0.0/8, ::1, localhost) is let through; every other plain address is
    // refused. For development builds only.
    bool allowPlainLoopback = false;
};

// What a transfer has produced so far; the transport fills it in.
struct WebReply {
    bool done = false;
    std::string error;   // empty when the request succeeded; the transport's text or "HTTP <status>"
    int64_t status = 0;  // the HTTP status, 0 before an answer
    std::vector<uint8_t> body;
    double uploaded = 0, uploadTotal = 0, downloaded = 0, downloadTotal = 0;
};

class WebTransport;

class WebRequest {
  public:
    enum class Method { Get, Post };

    static std::unique_ptr<WebRequest> Get(std::string url);
    static std::unique_ptr<WebRequest> Post(std::string url, std::vector<WebFormField> form);
    ~WebRequest();  // a running transfer is aborted
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Set before Send.
    WebSecurity security;
    // False: a fresh connection for this request, closed after it.
    bool reuseConnection = true;
    // Above 0: the transport gives up after this many seconds of its own (callers usually keep their own limit).
    float timeoutSeconds = 0.0f;

    // Starts the transfer (once; a second call is ignored). An address the rules refuse finishes at once with an
    // error, without any connection being made.
    void Send();
    // Stops a running transfer: its connection is dropped and the request finishes with the error "aborted".
    void Abort();

    bool isSent() const { return sent_; }
    bool isDone() const { return reply_.done; }
    // The request finished without a transport error and with a status below 400.
    bool succeeded() const { return reply_.done && reply_.error.empty(); }
    const std::string& error() const { return reply_.error; }
    int64_t responseCode() const { return reply_.status; }
    const std::vector<uint8_t>& data() const { return reply_.body; }
    std::string text() const { return std::string(reply_.body.begin(), reply_.body.end()); }
    // 0..1; 1 once done (also when the size was never announced).
    float uploadProgress() const;
    float downloadProgress() const;

    const std::string& url() const { return url_; }
    Method method() const { return method_; }
    const std::vector<WebFormField>& form() const { return form_; }
    // The form as application/x-www-form-urlencoded text, fields in their order.
    std::string EncodedForm() const;

    // ---- The shared transport, driven from the main thread.
    // Advances every running transfer without blocking; finished ones become done. Call once a frame.
    static void PollAll();
    // Blocks until some transfer has news or `maxMs` have passed (benchmarks and tests that wait for the network).
    static void WaitForActivity(int maxMs);
    // Transfers started and neither finished nor aborted.
    static size_t RunningCount();
    // Null restores libcurl's. Set it while no transfer runs: the running ones are polled on the new one only.
    static void SetTransport(std::shared_ptr<WebTransport> transport);

  private:
    friend class WebTransport;
    WebRequest(Method method, std::string url, std::vector<WebFormField> form);

    Method method_;
    std::string url_;
    std::vector<WebFormField> form_;
    bool sent_ = false;
    WebReply reply_;
    std::shared_ptr<WebTransport> transport_;  // the one it runs on, kept alive while it may run
};

// The contract of a transport. All calls come from the main thread.
class WebTransport {
  public:
    virtual ~WebTransport() = default;
    // Begins the transfer of a request whose address the rules allow.
    virtual void Start(WebRequest& request) = 0;
    // Drops a running transfer at once; nothing of it reaches the request afterwards.
    virtual void Abort(WebRequest& request) = 0;
    virtual void Poll() = 0;
    virtual void Wait(int maxMs) = 0;
    virtual size_t Running() const = 0;

  protected:
    static WebReply& ReplyOf(WebRequest& request) { return request.reply_; }
};

}  // namespace zb
