/*
 * Takes a web request from creation to its finished reply. Send checks the address and hands the
 * request to a shared transport, made on first use, which writes into the reply and marks it done.
 * With the libcurl transport, a started request advances only while PollAll is being called.
 */
#include "engine/net/WebRequest.h"

#include <algorithm>
#include <cctype>

#include "engine/net/CurlTransport.h"
#include "engine/net/WebAddress.h"

namespace zb {

namespace {

// Returned by reference so that SetTransport can replace the pointer itself.
std::shared_ptr<WebTransport>& CurrentTransport() {
    static std::shared_ptr<WebTransport> transport;
    if (!transport) transport = MakeCurlTransport();
    return transport;
}

void AppendEncoded(std::string& out, const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    // Unsigned bytes keep isalnum and the hex indexes in range above 127. '&' (0x26) becomes %26.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
}

float Fraction(double now, double total, bool done) {
    // Tested first, so failed, aborted and refused requests also report 1.
    if (done) return 1.0f;
    if (total <= 0) return 0.0f;
    return static_cast<float>(std::clamp(now / total, 0.0, 1.0));
}

}  // namespace

WebRequest::WebRequest(Method method, std::string url, std::vector<WebFormField> form)
    : method_(method), url_(std::move(url)), form_(std::move(form)) {}

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::unique_ptr<WebRequest>(new WebRequest(Method::Get, std::move(url), {}));
}

std::unique_ptr<WebRequest> WebRequest::Post(std::string url, std::vector<WebFormField> form) {
    return std::unique_ptr<WebRequest>(new WebRequest(Method::Post, std::move(url), std::move(form)));
}

WebRequest::~WebRequest() {
    // The libcurl transport holds a plain pointer to this request and must let go of it before the
    // memory is freed.
    if (transport_ && !reply_.done) transport_->Abort(*this);
}

std::string WebRequest::EncodedForm() const {
    std::string out;
    for (const WebFormField& f : form_) {
        // After the first field out holds at least '=', even for an empty key and value, so no
        // separator is missed.
        if (!out.empty()) out.push_back('&');
        AppendEncoded(out, f.key);
        out.push_back('=');
        AppendEncoded(out, f.value);
    }
    return out;
}

void WebRequest::Send() {
    if (sent_) return;
    // Set before the address check, so a refused request cannot be sent again.
    sent_ = true;
    // Verification is never switched off, so the only address without TLS is the machine itself, when allowed.
    if (!WebAddress::IsHttps(url_) && !(security.allowPlainLoopback && WebAddress::IsPlainLoopback(url_))) {
        reply_.done = true;
        reply_.error = WebAddress::Scheme(url_) == "http" ? "refused: plain http address (https required)"
                                                          : "refused: not an https address";
        return;
    }
    transport_ = CurrentTransport();
    transport_->Start(*this);
}

void WebRequest::Abort() {
    if (!sent_ || reply_.done) return;
    if (transport_) transport_->Abort(*this);
    reply_.done = true;
    reply_.error = "aborted";
}

float WebRequest::uploadProgress() const {
    return Fraction(reply_.uploaded, reply_.uploadTotal, reply_.done);
}

float WebRequest::downloadProgress() const {
    return Fraction(reply_.downloaded, reply_.downloadTotal, reply_.done);
}

void WebRequest::PollAll() {
    CurrentTransport()->Poll();
}

void WebRequest::WaitForActivity(int maxMs) {
    CurrentTransport()->Wait(maxMs);
}

size_t WebRequest::RunningCount() {
    return CurrentTransport()->Running();
}

void WebRequest::SetTransport(std::shared_ptr<WebTransport> transport) {
    // Requests already started hold their own pointer to the old transport, so it lives on and
    // their Abort still reaches it.
    CurrentTransport() = transport ? std::move(transport) : MakeCurlTransport();
}

}  // namespace zb
