// Word wrapping of texts: where the breaks go, what a break swallows, words too wide for a line, and a text mesh
// measured and drawn with the lines it wraps to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/RenderList.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/TextMetrics.h"
#include "tests/support/EngineFixture.h"

namespace zb {
namespace {

std::vector<std::string> linesOf(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t end = s.find('\n', start);
        out.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}

// Width in local units of `s` at font size 10.
float at10(const char* s) {
    return TextMetrics::LineWidthEm(s) * 10.0f;
}

TEST(TextWrap, BreaksAtTheLastSpaceThatKeepsTheLineWithinTheWidth) {
    struct Case {
        const char* text;
        float width;
        const char* want;
    };
    const Case cases[] = {
        // exactly as wide as "one two": it stays on one line
        {"one two three", at10("one two"), "one two\nthree"},
        {"one two three", at10("one two") - 0.01f, "one\ntwo\nthree"},
        {"one two three", at10("one two three"), "one two three"},
        // the spaces at a break go; the writer's own breaks and a leading indent stay
        {"one   two", at10("one"), "one\ntwo"},
        {"  one two", at10("  one"), "  one\ntwo"},
        {"one two\nthree four", at10("one two"), "one two\nthree\nfour"},
        {"one\n\ntwo", at10("one"), "one\n\ntwo"},
        // trailing spaces that no longer fit are dropped rather than starting an empty line
        {"one two   ", at10("one two"), "one two"},
        // no width: no wrapping
        {"one two three", 0.0f, "one two three"},
        {"", 50.0f, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextMetrics::Wrap(c.text, 10, c.width), c.want) << '"' << c.text << "\" in " << c.width;
}

TEST(TextWrap, AWordWiderThanTheLineIsCutBetweenCharactersNeverInsideOne) {
    // "abcdefgh" at a width of three a's: whole characters per line, starting on a line of its own.
    const float w = at10("aaa");
    const std::string wrapped = TextMetrics::Wrap("xy abcdefgh z", 10, w);
    const std::vector<std::string> lines = linesOf(wrapped);
    std::string joined;
    for (const std::string& l : lines) {
        EXPECT_LE(TextMetrics::LineWidthEm(l) * 10.0f, w + 1e-3f) << '"' << l << '"';
        joined += l;
    }
    EXPECT_EQ(lines.front(), "xy");
    EXPECT_EQ(joined, "xyabcdefghz") << wrapped;
    // Characters of several bytes are never split.
    const std::string accents = TextMetrics::Wrap("\xc3\xab\xc3\xab\xc3\xab\xc3\xab", 10, 0.65f * 10 * 2);
    EXPECT_EQ(accents, "\xc3\xab\xc3\xab\n\xc3\xab\xc3\xab");
    // One character wider than the line stands alone rather than being lost or looping.
    EXPECT_EQ(TextMetrics::Wrap("WW", 10, 1.0f), "W\nW");
}

TEST(TextWrap, EveryLineOfALongTextFitsAndNoWordIsLost) {
    const std::string text =
        "Match three pieces of the same type by moving them in a straight line, and watch the pieces above fall in.";
    for (float width : {120.0f, 200.0f, 333.0f, 700.0f}) {
        const std::string wrapped = TextMetrics::Wrap(text, 20, width);
        std::string rejoined;
        for (const std::string& l : linesOf(wrapped)) {
            EXPECT_LE(TextMetrics::LineWidthEm(l) * 20.0f, width + 1e-3f) << '"' << l << "\" in " << width;
            EXPECT_FALSE(l.empty());
            rejoined += (rejoined.empty() ? "" : " ") + l;
        }
        EXPECT_EQ(rejoined, text) << "in " << width;
    }
}

class TextWrapMeshTest : public test::EngineTest {};

TEST_F(TextWrapMeshTest, AWrappedMeshMeasuresAndDrawsTheLinesItBreaksTo) {
    GameObject* g = GameObject::Create("T");
    auto* t = g->AddComponent<TextMesh>();
    t->fontSize = 10;
    t->scale = {2, 2, 1};
    t->setText("one two three");
    // The width is in the measured units, so the scale counts: "one two" at 20 units an em.
    t->wrapWidth = TextMetrics::LineWidthEm("one two") * 20.0f;
    EXPECT_EQ(t->shownText(), "one two\nthree");
    EXPECT_NEAR(t->width(), t->wrapWidth, 1e-3f);
    EXPECT_NEAR(t->height(), 2 * TextMetrics::LineHeightEm() * 20.0f, 1e-3f);
    // The cut to a number of characters comes first, then the wrap.
    t->maxChars = 9;
    EXPECT_EQ(t->shownText(), "one two\nt");
    t->maxChars = 0;
    RenderList list;
    t->Draw(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.items()[0].text, "one two\nthree");
    EXPECT_NEAR(list.items()[0].size.x * 2, t->width(), 1e-3f) << "the drawn quad is the measured one";
    t->wrapWidth = 0;
    EXPECT_EQ(t->shownText(), "one two three");
}

}  // namespace
}  // namespace zb
