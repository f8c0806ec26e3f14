// libcurl's multi interface, driven from the main thread: Start adds an easy handle, Poll performs without
// blocking and collects the finished transfers, Abort removes a handle at once (its connection is closed).
#include "engine/net/CurlTransport.h"

#include <curl/curl.h>

#include <mutex>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/net/WebAddress.h"

namespace zb {

namespace {

// Start enters a transfer in both maps and Drop takes it out of both, so between calls running_
// and byRequest_ describe the same transfers. The request is held by a plain pointer and must
// outlive its entry, which WebRequest's destructor ensures by aborting an unfinished transfer.
class CurlTransport final : public WebTransport {
  public:
    CurlTransport() {
        // The flag is static, so a second transport made later skips the process-wide libcurl
        // set-up.
        static std::once_flag globalInit;
        std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi_ = curl_multi_init();
        if (!multi_) LogError("Web requests: the transfer library could not start; every request will fail");
    }

    ~CurlTransport() override {
        for (auto& [easy, transfer] : running_) {
            curl_multi_remove_handle(multi_, easy);
            curl_easy_cleanup(easy);
        }
        if (multi_) curl_multi_cleanup(multi_);
    }

    void Start(WebRequest& request) override {
        WebReply& reply = ReplyOf(request);
        CURL* easy = multi_ ? curl_easy_init() : nullptr;
        if (!easy) {
            reply.done = true;
            reply.error = "the transfer library could not start";
            return;
        }
        auto entry = std::make_unique<Transfer>();
        entry->request = &request;
        // libcurl keeps this address for the callbacks, the error buffer and the private pointer.
        // Moving the unique_ptr into running_ leaves the Transfer where it is, so the address
        // stays valid until the handle is freed.
        Transfer* r = entry.get();
        // Poll takes an empty buffer to mean that libcurl wrote no text of its own.
        r->error[0] = '\0';

        curl_easy_setopt(easy, CURLOPT_URL, request.url().c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, r);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, r->error);
        // Only the schemes the request was let through with; redirects are never followed.
        const bool plain = request.security.allowPlainLoopback && WebAddress::IsPlainLoopback(request.url());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, plain ? "http" : "https");
        // A redirect therefore ends as an ordinary reply: a 302 is below 400, so Poll sets no
        // error and the request counts as succeeded with status 302.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!request.security.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, request.security.caFile.c_str());
        if (!request.reuseConnection) {
            curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
            curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
        }
        // 2.5 seconds become 2500 ms; with 0 or less the option stays unset and libcurl puts no
        // limit on the whole transfer.
        if (request.timeoutSeconds > 0)
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000.0f));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlTransport::OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, r);
        // Progress is off by default in libcurl; without this line OnProgress would not be called.
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &CurlTransport::OnProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, r);
        if (request.method() == WebRequest::Method::Post) {
            const std::string body = request.EncodedForm();
            // The size goes first because COPYPOSTFIELDS copies at once and would otherwise
            // measure the text with strlen. A copy is needed since body dies at the end of this
            // block.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
        }
        if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
            curl_easy_cleanup(easy);
            reply.done = true;
            reply.error = "the transfer could not be started";
            return;
        }
        byRequest_[&request] = easy;
        running_[easy] = std::move(entry);
    }

    void Abort(WebRequest& request) override {
        auto it = byRequest_.find(&request);
        if (it == byRequest_.end()) return;
        Drop(it->second);
    }

    void Poll() override {
        if (!multi_ || running_.empty()) return;
        int still = 0;
        curl_multi_perform(multi_, &still);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // Everything needed from msg is read before Drop, since removing the handle
            // invalidates the message.
            CURL* easy = msg->easy_handle;
            auto it = running_.find(easy);
            if (it == running_.end()) continue;
            Transfer& r = *it->second;
            WebReply& reply = ReplyOf(*r.request);
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            reply.status = status;
            if (msg->data.result != CURLE_OK) {
                // The text is copied into the reply here, because Drop frees the buffer.
                reply.error = r.error[0] ? r.error : curl_easy_strerror(msg->data.result);
            } else if (status >= 400) {
                reply.error = "HTTP " + std::to_string(status);
            }
            reply.done = true;
            Drop(easy);
        }
    }

    void Wait(int maxMs) override {
        // This only waits; a Poll must follow to move the transfers on.
        if (multi_) curl_multi_poll(multi_, nullptr, 0, maxMs, nullptr);
    }

    size_t Running() const override { return running_.size(); }

  private:
    struct Transfer {
        WebRequest* request = nullptr;
        char error[CURL_ERROR_SIZE];
    };

    void Drop(CURL* easy) {
        auto it = running_.find(easy);
        if (it == running_.end()) return;
        // Order matters: the request pointer is read while the Transfer exists, and the handle is
        // freed before the Transfer it points into.
        byRequest_.erase(it->second->request);
        curl_multi_remove_handle(multi_, easy);
        curl_easy_cleanup(easy);
        running_.erase(it);
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* r = static_cast<Transfer*>(user);
        std::vector<uint8_t>& body = ReplyOf(*r->request).body;
        // libcurl may deliver a body in several pieces, so each is appended. Returning a smaller
        // count than was given would make it fail the transfer.
        body.insert(body.end(), reinterpret_cast<uint8_t*>(data), reinterpret_cast<uint8_t*>(data) + size * count);
        return size * count;
    }

    static int OnProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow) {
        auto* r = static_cast<Transfer*>(user);
        WebReply& reply = ReplyOf(*r->request);
        reply.downloadTotal = static_cast<double>(dlTotal);
        reply.downloaded = static_cast<double>(dlNow);
        reply.uploadTotal = static_cast<double>(ulTotal);
        reply.uploaded = static_cast<double>(ulNow);
        // 0 lets the transfer go on; returning 1 would make libcurl abort it.
        return 0;
    }

    CURLM* multi_ = nullptr;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> running_;
    std::unordered_map<WebRequest*, CURL*> byRequest_;
};

}  // namespace

std::shared_ptr<WebTransport> MakeCurlTransport() {
    return std::make_shared<CurlTransport>();
}

}  // namespace zb
