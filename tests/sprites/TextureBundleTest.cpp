// The texture archive: what is written reads back pixel for pixel, every damaged archive is refused with its fault
// before anything is read past its end, and the half-size textures are the means of their 2 × 2 blocks.
#include "sprites/TextureBundle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/SpriteCollection.h"
#include "tests/sprites/BundleFixture.h"

namespace zb {
namespace {

// The damage tests patch this archive at fixed offsets, so the first entry's name length and place
// must stay in step with the constants below.
std::vector<uint8_t> twoEntries() {
    TextureBundle::Entry a = test::FlatEntry("gui atlas", 4, 2, Color32(200, 10, 20, 255));
    // In a texture 4 wide, row 1, column 1 is index 1 * 4 + 1 = 5. Its four channels all differ,
    // so a mix-up of rows, columns or channels shows when it is read back.
    a.pixels[5] = Color32(1, 2, 3, 4);  // x 1, y 1: rows from the top
    return TextureBundle::Write({a, test::FlatEntry("alpha", 2, 2, Color32(9, 0, 0, 128))});
}

// Turns a load into its error text, with an empty string for an archive that was accepted. The
// bytes come by value, so a caller's own vector survives the call; an exception of another type
// passes through and fails the test.
std::string refusal(std::vector<uint8_t> bytes) {
    try {
        TextureBundle::LoadFromMemory(std::move(bytes), "damaged");
    } catch (const TextureBundleError& e) {
        return e.what();
    }
    return "";
}

// Overwrites four bytes, lowest first: put32(b, 4, 2) leaves 2, 0, 0, 0 at offsets 4 to 7. The
// vector is not grown, so at + 4 must not exceed its size.
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// Offsets in twoEntries(): header 12 bytes, then the first entry's name length (2), name (9), width, height, count.
constexpr size_t kFirstName = 14;
constexpr size_t kFirstWidth = kFirstName + 9;
// 14 + 9 + 8 = 31: width and height take four bytes each before the byte count of the pixels.
constexpr size_t kFirstCount = kFirstWidth + 8;

TEST(TextureBundleTest, WrittenTexturesReadBackInOrderAndAreSharedOnceLoaded) {
    auto bundle = TextureBundle::LoadFromMemory(twoEntries(), "set");
    EXPECT_EQ(bundle->Names(), (std::vector<std::string>{"gui atlas", "alpha"}));
    auto t = bundle->LoadTexture("gui atlas");
    EXPECT_EQ(t->name(), "gui atlas");
    EXPECT_EQ(t->width(), 4);
    EXPECT_EQ(t->height(), 2);
    EXPECT_EQ(t->GetPixel(0, 0), Color32(200, 10, 20, 255));
    EXPECT_EQ(t->GetPixel(1, 1), Color32(1, 2, 3, 4));
    // Compares pointers, not pixels: the second load must return the very object of the first.
    EXPECT_EQ(bundle->LoadTexture("gui atlas"), t);
    EXPECT_EQ(bundle->LoadTexture("alpha")->GetPixel(1, 1), Color32(9, 0, 0, 128));
    try {
        bundle->LoadTexture("Gui atlas");
        // Reached when nothing was thrown; without it a lookup that ignores case would pass
        // unnoticed.
        ADD_FAILURE() << "a name in another case is another texture";
    } catch (const TextureBundleError& e) {
        // The label given to LoadFromMemory is the bundle's name in its errors.
        EXPECT_STREQ(e.what(), "Bundle set holds no texture Gui atlas");
    }
}

// Every prefix of a good archive is refused as truncated; run under the address sanitizer this shows that no
// length in the archive makes the reader step past its bytes.
TEST(TextureBundleTest, EveryTruncationIsRefused) {
    const std::vector<uint8_t> good = twoEntries();
    // Stops one byte short of the full size, since the whole archive is valid.
    for (size_t n = 0; n < good.size(); ++n) {
        const std::string why = refusal(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(n)));
        ASSERT_FALSE(why.empty()) << "a prefix of " << n << " bytes was accepted";
        // Below 12 bytes even the header is incomplete, and there any refusal will do, whatever
        // its words.
        if (n >= 12) {
            EXPECT_NE(why.find("truncated"), std::string::npos) << n << ": " << why;
        }
    }
}

TEST(TextureBundleTest, DamagedArchivesAreRefusedWithTheirFault) {
    // The damage edits a good archive in place or replaces it altogether; the fault is a fragment
    // that the error text must contain.
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* fault;
    };
    // Each fault names the check that has to catch it. With the count raised to 3, both real
    // entries still parse and the third runs out of bytes. With the width raised to 8, 8 * 2
    // pixels of 4 bytes need 64, but 32 are stored.
    const Case cases[] = {
        {"other magic", [](std::vector<uint8_t>& b) { b[0] = 'P'; }, "is no texture archive"},
        {"newer version", [](std::vector<uint8_t>& b) { put32(b, 4, 2); }, "has version 2, not 1"},
        {"entry count beyond the bytes", [](std::vector<uint8_t>& b) { put32(b, 8, 0xFFFFFFFFu); },
         "entries cannot fit"},
        {"one entry more than written", [](std::vector<uint8_t>& b) { put32(b, 8, 3); }, "truncated"},
        {"oversized width", [](std::vector<uint8_t>& b) { put32(b, kFirstWidth, 100000); }, "outside 1 to 8192"},
        {"zero height", [](std::vector<uint8_t>& b) { put32(b, kFirstWidth + 4, 0); }, "is 4 x 0"},
        {"sides that need more pixels than stored", [](std::vector<uint8_t>& b) { put32(b, kFirstWidth, 8); },
         "has 32 bytes of pixels, 8 x 2 needs 64"},
        {"byte count past the end", [](std::vector<uint8_t>& b) { put32(b, kFirstCount, 0x7FFFFFF0u); },
         "has 2147483632 bytes of pixels"},
        {"control character in a name", [](std::vector<uint8_t>& b) { b[kFirstName + 3] = '\n'; }, "bad name"},
        {"empty name",
         [](std::vector<uint8_t>& b) {
             // Clearing both length bytes makes the old name's letters stand where the width is
             // read, so the name has to be refused before the sizes are reported.
             b[12] = 0;
             b[13] = 0;
         },
         "bad name"},
        {"the same name twice",
         [](std::vector<uint8_t>& b) {
             // Relies on Write accepting a repeated name: the duplicate is the loader's to find,
             // and a throw here would escape the test.
             b = TextureBundle::Write({test::FlatEntry("a", 1, 1, {}), test::FlatEntry("a", 1, 1, {})});
         },
         "texture a is there twice"},
        {"bytes after the last entry", [](std::vector<uint8_t>& b) { b.push_back(0); },
         "has 1 bytes after its last entry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh archive for each case, so that no damage carries over to the next.
        std::vector<uint8_t> b = twoEntries();
        c.damage(b);
        const std::string why = refusal(b);
        // An accepted archive gives an empty text, which holds none of the fragments, so it fails
        // here too.
        EXPECT_NE(why.find(c.fault), std::string::npos) << why;
    }
}

TEST(TextureBundleTest, WriteRefusesEntriesItCouldNotReadBack) {
    // In turn: an empty name, a name of 256 characters, 3 pixels where 2 x 2 needs 4, and a side
    // one past the limit.
    const TextureBundle::Entry bad[] = {
        test::FlatEntry("", 1, 1, {}),
        test::FlatEntry(std::string(256, 'n'), 1, 1, {}),
        {"short", 2, 2, std::vector<Color32>(3)},
        test::FlatEntry("huge", TextureBundle::kMaxSide + 1, 1, {}),
    };
    for (const auto& e : bad) {
        SCOPED_TRACE(e.name.substr(0, 10));
        // Written alone, so the refusal can come from no other entry.
        EXPECT_THROW(TextureBundle::Write({e}), TextureBundleError);
    }
}

TEST(TextureBundleTest, HalfSizeTexturesAreTheMeansOfTheirBlocks) {
    Texture src("t", 5, 3);  // odd sides: the last column and row are dropped
    src.SetPixel(0, 0, {0, 0, 0, 0});
    src.SetPixel(1, 0, {100, 100, 100, 100});
    src.SetPixel(0, 1, {200, 200, 200, 200});
    src.SetPixel(1, 1, {255, 255, 255, 255});
    src.SetPixel(2, 0, {10, 20, 30, 40});
    auto half = HalfSizeTexture(src);
    EXPECT_EQ(half->width(), 2);
    EXPECT_EQ(half->height(), 1);
    EXPECT_EQ(half->name(), "t");
    EXPECT_EQ(half->GetPixel(0, 0), Color32(139, 139, 139, 139));  // (0 + 100 + 200 + 255) / 4, rounded
    // The other three pixels of this block were not set and count as zero: 10 / 4 = 2.5 gives 3
    // and 30 / 4 = 7.5 gives 8, so halves round up.
    EXPECT_EQ(half->GetPixel(1, 0), Color32(3, 5, 8, 10));
    // Halving a side of 1 would give 0; the result must keep at least one pixel.
    auto one = HalfSizeTexture(Texture("one", 1, 1));
    EXPECT_EQ(one->width(), 1);
    EXPECT_EQ(one->height(), 1);
}

// Recipes and collections live in static registries that outlast a test, so they are emptied on
// both sides of it, inside the engine's own set-up and tear-down.
class TextureBundleAtlasTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        ProceduralArt::Clear();
        SpriteCollection::ClearRegistry();
    }
    void TearDown() override {
        ProceduralArt::Clear();
        SpriteCollection::ClearRegistry();
        EngineTest::TearDown();
    }
};

TEST_F(TextureBundleAtlasTest, AtlasEntriesArePaintedAtFullOrHalfSizeAndRefuseWords) {
    ProceduralArt::SetPaintOnDemand("art", true);  // painted for the archive even so
    ProceduralArt::RegisterFrame("art", "dot", FrameRecipe::Square(FrameShape::Circle, 60, Color::white()));
    const auto full = TextureBundle::AtlasEntries({"art"}, false);
    const auto half = TextureBundle::AtlasEntries({"art"}, true);
    ASSERT_EQ(full.size(), 1u);
    ASSERT_EQ(half.size(), 1u);
    EXPECT_EQ(full[0].name, "art atlas");
    EXPECT_EQ(half[0].name, "art atlas");
    EXPECT_EQ(half[0].width * 2, full[0].width);
    EXPECT_EQ(half[0].height * 2, full[0].height);
    int opaque = 0;
    // Adds 1 for each fully opaque pixel. A disc 60 across covers about 2800, so the bound of 1000
    // leaves ample room for soft edges.
    for (const Color32& p : full[0].pixels) opaque += p.a == 255;
    EXPECT_GT(opaque, 1000) << "the circle is painted";

    // One text frame is enough to have its collection refused, as is a collection name without any
    // frames.
    ProceduralArt::RegisterFrame("words", "w", FrameRecipe::Square(FrameShape::Text, 60, Color::white(), "Go"));
    EXPECT_THROW(TextureBundle::AtlasEntries({"words"}, false), TextureBundleError);
    EXPECT_THROW(TextureBundle::AtlasEntries({"nothing"}, false), TextureBundleError);
}

}  // namespace
}  // namespace zb
