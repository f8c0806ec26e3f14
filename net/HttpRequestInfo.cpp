#include "net/HttpRequestInfo.h"

#include "core/Utils.h"
#include "engine/base/Time.h"
#include "engine/net/WebAddress.h"

namespace zb {

std::string HttpRequestInfo::LogText() const {
    // Field values carry the auth hash, tokens and player messages, so only the names are logged.
    std::string text = WebAddress::Masked(url);
    text += " ||| ";
    if (requestParams) {
        for (const HttpRequestParam& p : *requestParams) {
            text += p.key;
            text += "=***&";
        }
    }
    return text;
}

void HttpRequestInfo::Init() {
    if (requestParams) {
        std::vector<WebFormField> form;
        form.reserve(requestParams->size());
        for (const HttpRequestParam& p : *requestParams) form.push_back({p.key, p.val});
        www = WebRequest::Post(url, std::move(form));
    } else {
        www = WebRequest::Get(url);
    }
    www->security = security;
    std::string line = "Request started: ";
    line += LogText();
    Utils::DebugLog(line);
    --triesLeft;
    startTime = Time::realtimeSinceStartup();
    www->Send();
}

void HttpRequestInfo::Abort() {
    removed = true;
    if (www) www->Abort();
    www.reset();
}

}  // namespace zb
