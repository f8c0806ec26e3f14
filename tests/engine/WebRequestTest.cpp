// The engine's web requests against the HTTPS loopback: GET and ordered form POSTs over verified TLS, the refusals
// (plain addresses, unknown authorities, a wrong host name), transport and status errors, aborting mid-transfer;
// the address rules and log masking; and reading fetched pictures.
#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/PngWriter.h"
#include "engine/net/WebAddress.h"
#include "engine/net/WebPicture.h"
#include "engine/net/WebRequest.h"
#include "tests/support/loopback/HttpsLoopback.h"

namespace zb {
namespace {

using test::HttpsLoopback;
using test::LoopbackReply;

// Polls the transport until the request is done (or a few seconds pass): what a frame loop would do.
bool Finish(WebRequest& r, int maxMs = 8000) {
    // A steady clock keeps the time limit right even if the system time is changed during the
    // test. Running out of time is no failure here: the result is just isDone(), so callers assert
    // on it before they look at the reply.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    while (!r.isDone() && std::chrono::steady_clock::now() < until) {
        WebRequest::WaitForActivity(20);
        WebRequest::PollAll();
    }
    return r.isDone();
}

// Takes the request over and hands the same object back, so it can wrap Get or Post in one
// expression. The authority file has to be set before Send(), as every caller does. Tests about
// refused connections skip this helper and set the security fields themselves.
std::unique_ptr<WebRequest> Trusting(std::unique_ptr<WebRequest> r, const HttpsLoopback& server) {
    r->security.caFile = server.caFile();
    return r;
}

// Googletest builds a new fixture for each test, so scripts and request counts start afresh with a
// new server. A failed assertion in SetUp() also keeps the test body from running against a server
// that is not up.
class WebRequestTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(server.running()); }
    HttpsLoopback server;
};

TEST_F(WebRequestTest, GetAndOrderedFormPostOverVerifiedTls) {
    // Replies are scripted and counted by path alone: the request below asks for this path with a
    // query and is still answered and counted under it.
    server.Script("/hello", {.body = "hi there"});
    server.Script("/form", {.body = "{\"result\":1}"});

    auto get = Trusting(WebRequest::Get(server.Url("/hello?x=1")), server);
    get->Send();
    // Send() only starts the transfer. The request must still be under way here, since completion
    // is expected to come from the polling in Finish().
    EXPECT_TRUE(get->isSent());
    EXPECT_FALSE(get->isDone());
    ASSERT_TRUE(Finish(*get));
    EXPECT_TRUE(get->succeeded()) << get->error();
    EXPECT_EQ(get->responseCode(), 200);
    EXPECT_EQ(get->text(), "hi there");
    EXPECT_FLOAT_EQ(get->downloadProgress(), 1.0f);
    ASSERT_EQ(server.Count("/hello"), 1u);
    EXPECT_EQ(server.Received("/hello")[0].method, "GET");

    // Order, repeated keys, empty values and characters that need encoding all arrive as they were given.
    const std::vector<WebFormField> fields = {{"zeta", "1"},
                                              {"alpha", "a b&c=d+e%"},
                                              {"actions", "[{\"t\":7,\"s\":\"\xC3\xA9\xF0\x9F\x90\xB6\"}]"},
                                              {"alpha", ""},
                                              {"", "no key"}};
    auto post = Trusting(WebRequest::Post(server.Url("/form"), fields), server);
    post->Send();
    ASSERT_TRUE(Finish(*post));
    EXPECT_TRUE(post->succeeded()) << post->error();
    EXPECT_EQ(post->text(), "{\"result\":1}");
    EXPECT_FLOAT_EQ(post->uploadProgress(), 1.0f);
    const auto seen = server.Received("/form");
    // Fatal, because seen[0] is read right after. One entry also shows that the form was posted
    // once, with no repeat.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    // A container that merged repeated keys would yield four fields instead of five, as "alpha"
    // occurs twice. The check is fatal so that the loop cannot index past the received list.
    ASSERT_EQ(seen[0].form.size(), fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(seen[0].form[i].first, fields[i].key) << i;
        EXPECT_EQ(seen[0].form[i].second, fields[i].value) << i;
    }
    // Both request objects are still alive here, so the count follows running transfers and not
    // existing objects. A finished one has to leave it without being destroyed.
    EXPECT_EQ(WebRequest::RunningCount(), 0u);
}

TEST_F(WebRequestTest, StatusCodesAndDeadServersAreErrors) {
    server.Script("/boom", {.status = 500, .body = "broken"});
    server.Script("/gone", {.status = 404, .body = "nothing"});
    // errorPart is the piece of the message that must appear. Rows with an HTTP status pin its
    // number; the dead port gets no HTTP reply, so its wording is left open and only the check for
    // a non-empty error applies.
    struct Case {
        std::string url;
        std::string errorPart;
    } cases[] = {
        {server.Url("/boom"), "HTTP 500"},
        {server.Url("/gone"), "HTTP 404"},
        {server.Url("/unscripted"), "HTTP 404"},
        {"https://127.0.0.1:" + std::to_string(HttpsLoopback::RefusedPort()) + "/x", ""},
    };
    for (const Case& c : cases) {
        auto r = Trusting(WebRequest::Get(c.url), server);
        r->Send();
        // A 500 or 404 still completes the transfer, so isDone() becomes true while succeeded()
        // stays false. Callers need both.
        ASSERT_TRUE(Finish(*r)) << c.url;
        EXPECT_FALSE(r->succeeded()) << c.url;
        EXPECT_FALSE(r->error().empty()) << c.url;
        EXPECT_NE(r->error().find(c.errorPart), std::string::npos) << c.url << ": " << r->error();
    }
}

TEST_F(WebRequestTest, PeerAndHostAreAlwaysVerified) {
    server.Script("/x", {.body = "secret"});
    // A second server with a certificate of its own. It is just as reachable and scripts the same
    // path, so only the certificate check can tell the two apart.
    HttpsLoopback stranger;
    ASSERT_TRUE(stranger.running());
    stranger.Script("/x", {.body = "secret"});
    struct Case {
        const char* what;
        std::string url;
        std::string caFile;
    } cases[] = {
        {"a certificate from another authority", stranger.Url("/x"), server.caFile()},
        {"a host name the certificate does not carry", server.Url("/x", "localhost"), server.caFile()},
        {"the system's authorities, which do not know the throwaway one", server.Url("/x"), ""},
    };
    for (const Case& c : cases) {
        // Trusting() is left out on purpose: each row brings its own authority file, and the row
        // for the system's authorities must not get the test server's.
        auto r = WebRequest::Get(c.url);
        r->security.caFile = c.caFile;
        r->Send();
        ASSERT_TRUE(Finish(*r)) << c.what;
        EXPECT_FALSE(r->succeeded()) << c.what;
        // A failed check must not hand over any of the scripted body, not merely flag an error
        // next to it.
        EXPECT_TRUE(r->data().empty()) << c.what;
    }
    // The handshake fails before any request is read.
    EXPECT_EQ(stranger.Count("/x"), 0u);
    // This server is tried twice, once under the wrong name and once without its authority, and
    // neither attempt may get as far as a request.
    EXPECT_EQ(server.Count("/x"), 0u);
}

TEST_F(WebRequestTest, PlainAddressesAreRefusedUnlessLoopbackIsAllowed) {
    HttpsLoopback plain({.plainHttp = true});
    ASSERT_TRUE(plain.running());
    plain.Script("/dev", {.body = "dev"});
    // The first two rows use the same address and differ only in the flag, so it is the flag that
    // opens plain loopback. The later rows keep it on and must still be refused: a private network
    // address, a host name that merely begins like a loopback address, another scheme, and text
    // with no scheme.
    struct Case {
        std::string url;
        bool allowLoopback;
        bool reaches;
    } cases[] = {
        {plain.Url("/dev"), false, false},
        {plain.Url("/dev"), true, true},
        {"http://10.0.0.5:" + std::to_string(plain.port()) + "/dev", true, false},
        {"http://127.0.0.1.example/dev", true, false},
        {"ftp://127.0.0.1/dev", true, false},
        {"127.0.0.1/dev", true, false},
        {"", true, false},
    };
    for (const Case& c : cases) {
        // One server serves all rows, so its count carries over: it goes from 0 to 1 in the second
        // row and has to stay at 1 through the remaining ones. Comparing with the value before
        // each row keeps the rows independent of their order.
        const size_t before = plain.Count("/dev");
        auto r = WebRequest::Post(c.url, {{"k", "v"}});
        r->security.allowPlainLoopback = c.allowLoopback;
        r->Send();
        // Finish() is not called in this branch. The request must already be done when Send()
        // returns, which a poll would hide.
        if (!c.reaches) {
            // Refused on the spot, with no connection made.
            EXPECT_TRUE(r->isDone()) << c.url;
            EXPECT_NE(r->error().find("refused"), std::string::npos) << c.url << ": " << r->error();
            EXPECT_EQ(WebRequest::RunningCount(), 0u);
        } else {
            ASSERT_TRUE(Finish(*r)) << c.url;
            EXPECT_TRUE(r->succeeded()) << r->error();
            EXPECT_EQ(r->text(), "dev");
        }
        EXPECT_EQ(plain.Count("/dev"), before + (c.reaches ? 1 : 0)) << c.url;
    }
}

TEST_F(WebRequestTest, AbortedOrDestroyedRequestsDropTheirTransfer) {
    server.Script("/stall", {.stall = true});
    auto started = [&](size_t n) { return server.WaitUntil([&] { return server.Count("/stall") >= n; }, 5000); };
    // Drives the client while it waits for the server to have seen n requests, in at most 200
    // rounds. The lambda started, above, only waits on the server and does not poll the client, so
    // it comes second.
    auto pollWhile = [&](size_t n) {
        for (int i = 0; i < 200 && server.Count("/stall") < n; ++i) {
            WebRequest::WaitForActivity(10);
            WebRequest::PollAll();
        }
        return server.Count("/stall") >= n;
    };

    auto aborted = Trusting(WebRequest::Get(server.Url("/stall")), server);
    aborted->Send();
    ASSERT_TRUE(pollWhile(1));
    ASSERT_TRUE(started(1));
    // Some bytes of the stall arrive, but the reply never completes.
    for (int i = 0; i < 10; ++i) {
        WebRequest::WaitForActivity(10);
        WebRequest::PollAll();
    }
    // Shows that the transfer is really under way; otherwise Abort() would be tried on a request
    // that had already ended.
    EXPECT_FALSE(aborted->isDone());
    EXPECT_EQ(WebRequest::RunningCount(), 1u);
    aborted->Abort();
    EXPECT_TRUE(aborted->isDone());
    EXPECT_EQ(aborted->error(), "aborted");
    EXPECT_EQ(WebRequest::RunningCount(), 0u);
    // The server notices the dropped connection in its own time, so this waits instead of reading
    // the count once. It proves that the connection was closed and not just forgotten on the
    // client side.
    EXPECT_TRUE(server.WaitUntil([&] { return server.AbandonedStalls() >= 1; }, 5000));

    {
        // The closing brace destroys the request while its transfer runs, with no Abort() call.
        // Destruction alone has to take it out of the running set.
        auto destroyed = Trusting(WebRequest::Get(server.Url("/stall")), server);
        destroyed->Send();
        // The count on the server is cumulative: the aborted request was the first, so this one is
        // the second. The abandoned stalls below add up in the same way.
        ASSERT_TRUE(pollWhile(2));
        EXPECT_EQ(WebRequest::RunningCount(), 1u);
    }
    EXPECT_EQ(WebRequest::RunningCount(), 0u);
    EXPECT_TRUE(server.WaitUntil([&] { return server.AbandonedStalls() >= 2; }, 5000));
    // Polling afterwards leaves the aborted request as it was.
    WebRequest::PollAll();
    EXPECT_EQ(aborted->error(), "aborted");
}

TEST(WebAddressTest, ReadsSchemeHostAndLoopback) {
    struct Case {
        const char* url;
        const char* scheme;
        const char* host;
        bool https;
        bool plainLoopback;
    } cases[] = {
        {"https://game.test/m3s/", "https", "game.test", true, false},
        {"HTTPS://Game.Test:8443/a?b=c", "https", "game.test", true, false},
        {"http://127.0.0.1:8080/m3s/", "http", "127.0.0.1", false, true},
        {"http://127.8.9.10/", "http", "127.8.9.10", false, true},
        {"http://localhost/x", "http", "localhost", false, true},
        {"http://[::1]:9000/x", "http", "::1", false, true},
        {"http://user:pw@127.0.0.1/x", "http", "127.0.0.1", false, true},
        {"http://127.0.0.1@evil.test/x", "http", "evil.test", false, false},
        {"http://127.0.0.1.evil.test/", "http", "127.0.0.1.evil.test", false, false},
        {"http://128.0.0.1/", "http", "128.0.0.1", false, false},
        {"http://127.0.0.256/", "http", "127.0.0.256", false, false},
        {"http://127.1/", "http", "127.1", false, false},
        {"http://192.168.1.20:8080/m3s/", "http", "192.168.1.20", false, false},
        {"https:///nohost", "https", "", false, false},
        {"game.test/m3s/", "", "", false, false},
        {"", "", "", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WebAddress::Scheme(c.url), c.scheme) << c.url;
        EXPECT_EQ(WebAddress::Host(c.url), c.host) << c.url;
        EXPECT_EQ(WebAddress::IsHttps(c.url), c.https) << c.url;
        EXPECT_EQ(WebAddress::IsPlainLoopback(c.url), c.plainLoopback) << c.url;
    }
}

// Parameter names stay readable while their values become "***". A name without "=" has no value
// and is kept, the fragment is dropped, and a user part is replaced as a whole, name and password
// together.
TEST(WebAddressTest, MaskedAddressKeepsNoQueryValueOrUser) {
    struct Case {
        const char* url;
        const char* masked;
    } cases[] = {
        {"https://g.test/actions.php?sid=SID123&gd_sid=GD456", "https://g.test/actions.php?sid=***&gd_sid=***"},
        {"https://g.test/a?flag&k=v#frag", "https://g.test/a?flag&k=***"},
        {"https://user:pw@g.test/a", "https://***@g.test/a"},
        {"https://g.test/synchronize.php", "https://g.test/synchronize.php"},
        {"https://g.test/a?", "https://g.test/a?"},
    };
    for (const Case& c : cases) EXPECT_EQ(WebAddress::Masked(c.url), c.masked) << c.url;
}

// ---- Pictures

std::vector<uint8_t> Chunk(const char* type, const std::vector<uint8_t>& data) {
    // A PNG chunk is length, type, data and checksum. The length counts the data alone, while the
    // checksum covers type and data, which is why these two are joined in body first.
    std::vector<uint8_t> out;
    auto put32 = [&](uint32_t v) {
        // Most significant byte first, as PNG wants: a length of 13 is written as 0, 0, 0, 13.
        for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
    };
    put32(static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    put32(static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
    return out;
}

// A 3x4 RGB picture whose rows use the filters Sub, Up, Average and Paeth, as encoders write them.
std::vector<uint8_t> FilteredRgbPng(const std::vector<uint8_t>& rgb) {
    const int w = 3, h = 4, bpp = 3, stride = w * bpp;
    std::vector<uint8_t> raw;
    const uint8_t filters[h] = {1, 2, 3, 4};
    // Neighbours left of the row or above the picture count as 0, the rule a PNG decoder applies
    // too. Without it the first pixel of each row would read outside the array.
    auto px = [&](int y, int i) -> int { return (y < 0 || i < 0) ? 0 : rgb[static_cast<size_t>(y * stride + i)]; };
    for (int y = 0; y < h; ++y) {
        raw.push_back(filters[y]);
        for (int i = 0; i < stride; ++i) {
            // a is the same channel one pixel to the left, hence the step of bpp bytes and not
            // one; b is the byte above and c the one above a.
            const int a = px(y, i - bpp), b = px(y - 1, i), c = px(y - 1, i - bpp);
            int pred = 0;
            if (filters[y] == 1) pred = a;
            if (filters[y] == 2) pred = b;
            // The sum is taken in int, so 200 and 100 give 150; in 8 bits the sum would wrap
            // first.
            if (filters[y] == 3) pred = (a + b) / 2;
            if (filters[y] == 4) {
                // Paeth picks the neighbour closest to a + b - c, and ties go to a, then b. With a
                // = 10, b = 20, c = 15 the estimate is 15, the distances are 5, 5 and 0, and c is
                // taken. A decoder with another tie order would restore wrong pixels.
                const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                pred = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
            }
            // Differences wrap modulo 256. With the test's colours, byte 7 is 14 and its left
            // neighbour 159: -145 is stored as 111, and the decoder gets 159 + 111 = 270, which is
            // 14 again.
            raw.push_back(static_cast<uint8_t>(px(y, i) - pred));
        }
    }
    // compressBound() gives room for the worst case, and compress() puts the real length into
    // zsize. Without the resize below, unused bytes would end up in the IDAT chunk.
    std::vector<uint8_t> z(compressBound(static_cast<uLong>(raw.size())));
    uLongf zsize = static_cast<uLongf>(z.size());
    compress(z.data(), &zsize, raw.data(), static_cast<uLong>(raw.size()));
    z.resize(zsize);
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Width and height take four bytes each, followed by 8 bits per channel, colour type 2 for
    // RGB, and zeros for compression, filter method and no interlacing. Only the low byte of w and
    // h is filled in, so this works for sizes up to 255.
    const std::vector<uint8_t> ihdr = {0, 0, 0, w, 0, 0, 0, h, 8, 2, 0, 0, 0};
    for (const auto& part : {Chunk("IHDR", ihdr), Chunk("IDAT", z), Chunk("IEND", {})})
        png.insert(png.end(), part.begin(), part.end());
    return png;
}

TEST(WebPictureTest, DecodesPicturesAsWrittenWithAndWithoutFilters) {
    const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40};
    auto stored = WebPicture::Decode(PngWriter::Encode(2, 2, rgba), "stored");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->width(), 2);
    EXPECT_EQ(stored->height(), 2);
    // Pixel (1, 0) is bytes 4 to 7 of the input and (0, 1) is bytes 8 to 11, so y counts down from
    // the first row written. The fully transparent pixel must keep its blue.
    EXPECT_EQ(stored->GetPixel(1, 0), Color32(0, 255, 0, 128));
    EXPECT_EQ(stored->GetPixel(0, 1), Color32(0, 0, 255, 0));
    EXPECT_EQ(stored->GetPixel(1, 1), Color32(10, 20, 30, 40));

    std::vector<uint8_t> rgb;
    // 36 bytes are 3 x 4 pixels of three channels. Steps of 37 modulo 256 make neighbours differ
    // and sometimes wrap, so a filter undone wrongly shows up.
    for (int i = 0; i < 36; ++i) rgb.push_back(static_cast<uint8_t>((i * 37 + 11) % 256));
    auto filtered = WebPicture::Decode(FilteredRgbPng(rgb), "filtered");
    ASSERT_NE(filtered, nullptr);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x) {
            const size_t i = static_cast<size_t>((y * 3 + x) * 3);
            EXPECT_EQ(filtered->GetPixel(x, y), Color32(rgb[i], rgb[i + 1], rgb[i + 2])) << x << "," << y;
        }
}

TEST(WebPictureTest, DamagedOrForeignBytesGiveNoPictureAndAReason) {
    const std::vector<uint8_t> good = PngWriter::Encode(4, 4, std::vector<uint8_t>(64, 200));
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    std::vector<uint8_t> huge = good;
    // Offset 16 follows the 8-byte signature and the chunk's length and type, so it is the top
    // byte of the width: 4 becomes 0x7f000004, over two thousand million. The chunk's checksum is
    // not renewed, so a decoder may object to either; the test only asks for some reason.
    huge[16] = 0x7f;  // width far above the limit
    std::vector<uint8_t> sixteenBit = good;
    // The bit depth follows the width and height, at 16 + 4 + 4 = 24.
    sixteenBit[24] = 16;
    std::vector<uint8_t> badPixels = good;
    // The empty IEND chunk takes the last 12 bytes and the checksum of the chunk before it another
    // 4, so 20 from the end falls within that chunk's data.
    badPixels[good.size() - 20] ^= 0xff;  // inside the deflate data
    std::vector<uint8_t> html = {'<', 'h', 't', 'm', 'l', '>', 'o', 'o', 'p', 's'};
    for (const std::vector<uint8_t>* bytes : {&cut, &huge, &sixteenBit, &badPixels, &html}) {
        std::string why;
        EXPECT_EQ(WebPicture::Decode(*bytes, "bad", &why), nullptr);
        EXPECT_FALSE(why.empty());
    }
    // The reason argument is optional: failing without it must simply return null.
    EXPECT_EQ(WebPicture::Decode({}, "empty"), nullptr);
}

}  // namespace
}  // namespace zb
