// Reading web addresses for the rules that decide where requests may go, and their log form. Header-only, so that
// the settings can apply the same rule as the transport without linking it.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace zb {

class WebAddress {
  public:
    // The scheme in lower case ("https", "http"), or empty when the text has none.
    static std::string Scheme(std::string_view url) {
        const size_t colon = url.find("://");
        if (colon == std::string_view::npos || colon == 0) return {};
        std::string scheme(url.substr(0, colon));
        for (char c : scheme)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
        std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return scheme;
    }

    // The host without port, user or brackets, in lower case; empty when there is none.
    static std::string Host(std::string_view url) {
        const size_t colon = url.find("://");
        if (colon == std::string_view::npos) return {};
        std::string_view rest = url.substr(colon + 3);
        rest = rest.substr(0, rest.find_first_of("/?#"));
        if (const size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
        std::string host;
        if (!rest.empty() && rest.front() == '[') {
            const size_t close = rest.find(']');
            if (close == std::string_view::npos) return {};
            host = std::string(rest.substr(1, close - 1));
        } else {
            host = std::string(rest.substr(0, rest.find(':')));
        }
        std::transform(host.begin(), host.end(), host.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return host;
    }

    // The machine itself: "localhost", IPv4 127.0.0.0/8 written as four decimal numbers, or IPv6 "::1".
    static bool IsLoopbackHost(std::string_view host) {
        if (host == "localhost" || host == "::1") return true;
        int parts = 0;
        size_t pos = 0;
        while (pos <= host.size()) {
            const size_t dot = std::min(host.find('.', pos), host.size());
            const std::string_view part = host.substr(pos, dot - pos);
            if (part.empty() || part.size() > 3) return false;
            int value = 0;
            for (char c : part) {
                if (c < '0' || c > '9') return false;
                value = value * 10 + (c - '0');
            }
            if (value > 255 || (parts == 0 && value != 127)) return false;
            ++parts;
            pos = dot + 1;
        }
        return parts == 4;
    }

    static bool IsHttps(std::string_view url) { return Scheme(url) == "https" && !Host(url).empty(); }
    static bool IsPlainLoopback(std::string_view url) { return Scheme(url) == "http" && IsLoopbackHost(Host(url)); }

    // The address for a log line: every query value and any user part replaced by "***", the fragment dropped, so
    // that ids and tokens carried in an address never reach a log.
    static std::string Masked(std::string_view url) {
        url = url.substr(0, url.find('#'));
        std::string out;
        const size_t q = url.find('?');
        std::string_view head = url.substr(0, q);
        if (const size_t scheme = head.find("://"); scheme != std::string_view::npos) {
            const size_t hostStart = scheme + 3;
            const size_t hostEnd = std::min(head.find('/', hostStart), head.size());
            const size_t at = head.substr(0, hostEnd).rfind('@');
            if (at != std::string_view::npos && at >= hostStart) {
                out.append(head.substr(0, hostStart));
                out.append("***");
                head = head.substr(at);
            }
        }
        out.append(head);
        if (q == std::string_view::npos) return out;
        out.push_back('?');
        std::string_view query = url.substr(q + 1);
        bool first = true;
        while (!query.empty() || first) {
            const size_t amp = query.find('&');
            const std::string_view pair = query.substr(0, amp);
            if (!first) out.push_back('&');
            first = false;
            const size_t eq = pair.find('=');
            out.append(pair.substr(0, eq));
            if (eq != std::string_view::npos) out.append("=***");
            if (amp == std::string_view::npos) break;
            query = query.substr(amp + 1);
        }
        return out;
    }
};

}  // namespace zb
