// The changer: each listed material gets its shader and its textures in the list's order, an empty alpha name
// fills only the colour slot, frames drawn with a changed material draw the loaded texture, and a missing or damaged
// bundle, material or texture fails the change with its reason.
#include "sprites/MTMMaterialChanger.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/SpriteCollection.h"
#include "tests/sprites/BundleFixture.h"

namespace zb {
namespace {

// Fixture with a small bundle named Set on disk and helpers that build a changer, describe one
// material entry and turn a failed change into its message. Creating a changer does not run it: a
// test calls Change itself, or Failure, which calls it and catches what it throws.
class MTMMaterialChangerTest : public test::BundleTest {
  protected:
    void SetUp() override {
        BundleTest::SetUp();
        // The entries can be told apart by size or by first pixel: a and a_alpha are both 4 x 2
        // but start with red 255 and 9, and b is 8 x 8.
        WriteBundle("Set",
                    {test::FlatEntry("a", 4, 2, {255, 0, 0, 255}), test::FlatEntry("a_alpha", 4, 2, {9, 0, 0, 255}),
                     test::FlatEntry("b", 8, 8, {0, 255, 0, 255})});
    }
    // Puts the changer on a new object of its own, so several changers in one test share nothing
    // but the bundles already opened.
    MTMMaterialChanger* Changer(std::vector<MTMMaterialChangerMaterialInfo> infos, std::string bundle = "Set") {
        auto* c = GameObject::Create("Changer")->AddComponent<MTMMaterialChanger>();
        c->bundleName = std::move(bundle);
        c->materials = std::move(infos);
        return c;
    }
    // An empty shader leaves the material's shader as it is, and an empty alpha name leaves the
    // alpha slot unfilled. The additional material and shader are not set here; a test that needs
    // them fills them in afterwards.
    static MTMMaterialChangerMaterialInfo Info(std::shared_ptr<Material> m, std::string shader, std::string color,
                                               std::string alpha = {}) {
        MTMMaterialChangerMaterialInfo i;
        i.originalMaterial = std::move(m);
        i.shader = std::move(shader);
        i.colorTextureName = std::move(color);
        i.alphaTextureName = std::move(alpha);
        return i;
    }
    // Returns an empty string when Change succeeds. A search for a non-empty cause then finds
    // nothing, so a change that should have failed but did not also fails the test.
    std::string Failure(MTMMaterialChanger* c) {
        try {
            c->Change();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(MTMMaterialChangerTest, FillsEachMaterialWithItsShaderAndTexturesInTheListsOrder) {
    auto first = std::make_shared<Material>("first");
    auto extra = std::make_shared<Material>("extra");
    auto second = std::make_shared<Material>("second");
    auto info = Info(first, "Unlit/Texture", "a", "a_alpha");
    // The additional material belongs to the same entry: it takes the same two textures but has a
    // shader of its own.
    info.additionalMaterial = extra;
    info.additionalShader = "Sprite";
    MTMMaterialChanger* c = Changer({info, Info(second, "", "b")});
    c->Change();

    EXPECT_EQ(first->shader(), "Unlit/Texture");
    EXPECT_EQ(first->blend(), BlendMode::Opaque);
    EXPECT_EQ(extra->shader(), "Sprite");
    EXPECT_EQ(second->shader(), "Sprite") << "no shader named: the material keeps its own";
    ASSERT_TRUE(first->mainTexture());
    EXPECT_EQ(first->mainTexture()->GetPixel(0, 0), Color32(255, 0, 0, 255));
    EXPECT_EQ(first->alphaTexture()->name(), "a_alpha");
    // Compares pointers, not pixels. The colour is logged as loaded twice, once for each material,
    // yet both must hold the same texture object.
    EXPECT_EQ(extra->mainTexture(), first->mainTexture()) << "one texture of the bundle, shared";
    EXPECT_EQ(extra->alphaTexture(), first->alphaTexture());
    EXPECT_EQ(second->mainTexture()->width(), 8);
    EXPECT_FALSE(second->HasProperty("_AlphaTex")) << "an empty alpha name fills only the colour slot";

    // The log follows the list: the original material, its additional one, then the next entry.
    const std::vector<std::string> order = {"Loading asssetbundle Set",
                                            "Loading color a",
                                            "Changing main texture to a: 4 x 2",
                                            "Loading alpha a_alpha",
                                            "Changing alpha texture to a_alpha: 4 x 2",
                                            "Loading color a",
                                            "Changing main texture to a: 4 x 2",
                                            "Loading alpha a_alpha",
                                            "Changing main texture to b: 8 x 8",
                                            "Assetbundle done: "};
    // Matches the expected lines as a subsequence: the index moves on when a log line begins with
    // the entry it waits for, and other lines are passed over. A missing or misplaced line leaves
    // the index short of the end, and the message then names the entry it was waiting for.
    size_t at = 0;
    for (const std::string& line : logLines)
        if (at < order.size() && line.find(order[at]) == 0) ++at;
    EXPECT_EQ(at, order.size()) << "stopped before: " << (at < order.size() ? order[at] : "");
    // The second entry has no alpha name, so no attempt to load one may show in the log.
    EXPECT_EQ(LineOf("Loading alpha b"), -1);
}

TEST_F(MTMMaterialChangerTest, FramesDrawnWithAChangedMaterialDrawTheLoadedTexture) {
    auto col = std::make_shared<SpriteCollection>("col");
    // At 16 x 8 the atlas has the same 2:1 shape as the bundle's 4 x 2 texture, which the change
    // requires before it replaces one.
    auto atlas = std::make_shared<Texture>("a", 16, 8);
    col->textures.push_back(atlas);
    col->AddDefinition("one", atlas, {0, 0, 0.5f, 1}, {8, 8});
    col->AddDefinition("two", atlas, {0.5f, 0, 0.5f, 1}, {8, 8});
    auto other = std::make_shared<Texture>("other", 4, 4);
    col->AddDefinition("three", other, {0, 0, 1, 1}, {4, 4});
    SpriteCollection::Register(col);

    Changer({Info(col->materials[0], "", "a")})->Change();
    const auto loaded = col->materials[0]->mainTexture();
    EXPECT_NE(loaded, atlas);
    // Frames hold a texture pointer of their own beside the material's. The change has to update
    // both, or the frames would go on pointing at the old atlas.
    EXPECT_EQ(col->Get(0)->texture, loaded);
    EXPECT_EQ(col->Get(1)->texture, loaded);
    EXPECT_EQ(col->Get(2)->texture, other) << "a frame of another material keeps its texture";
    EXPECT_EQ(col->textures[0], loaded);
    // The rectangle is in fractions of the texture, so it stays valid although the new texture is
    // 4 x 2 instead of 16 x 8.
    EXPECT_EQ(col->Get(0)->uvRect, (Rect{0, 0, 0.5f, 1})) << "the frames keep their place on the atlas";
}

TEST_F(MTMMaterialChangerTest, FailuresNameTheirCauseAndLeaveTheLaterMaterialsAlone) {
    WriteBytes("Truncated", [] {
        auto b = TextureBundle::Write({test::FlatEntry("a", 4, 2, {})});
        // The pixels start at byte 27 and take 4 x 2 x 4 = 32 bytes, so a file cut to 40 bytes
        // keeps 13 of them, the numbers the expected message gives.
        b.resize(40);  // inside the pixels
        return b;
    }());
    WriteBytes("Corrupt", [] {
        auto b = TextureBundle::Write({test::FlatEntry("a", 4, 2, {})});
        // This is the low byte of the width, so 4 becomes 64. The entry then needs 64 x 2 x 4 =
        // 512 bytes but still declares 32.
        b[15] = 0x40;  // the width: 64 x 2 would need more pixels than stored
        return b;
    }());
    struct Case {
        const char* what;
        std::string bundle;
        std::vector<std::string> textures;  // one material each; "" leaves the entry without a material
        std::string cause;
        // Entries are filled in list order and the first failure ends the change. With a, nope, b
        // the count is 1: a is filled, nope fails and b is never reached.
        size_t changed;  // materials filled before the failure
    };
    const Case cases[] = {
        {"no such resource", "Absent", {"a"}, "No bundle resource Absent", 0},
        {"truncated archive",
         "Truncated",
         {"a"},
         "Bundle Truncated is truncated: 32 bytes for the pixels at 27, 13 left",
         0},
        {"corrupted entry", "Corrupt", {"a"}, "has 32 bytes of pixels, 64 x 2 needs 512", 0},
        {"missing texture", "Set", {"a", "nope", "b"}, "Bundle Set holds no texture nope", 1},
        {"missing material", "Set", {"a", "", "b"}, "has no material", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::shared_ptr<Material>> mats;
        std::vector<MTMMaterialChangerMaterialInfo> infos;
        for (const std::string& t : c.textures) {
            mats.push_back(t.empty() ? nullptr : std::make_shared<Material>(t));
            // An entry without a material still names the existing texture a, so the missing
            // material is the one thing that can fail it.
            infos.push_back(Info(mats.back(), "", t.empty() ? "a" : t));
        }
        const std::string why = Failure(Changer(infos, c.bundle));
        EXPECT_NE(why.find(c.cause), std::string::npos) << why;
        for (size_t i = 0; i < mats.size(); ++i) {
            if (mats[i]) {
                // The materials start without a texture, so having one afterwards proves that the
                // change reached them. For a count of 1, index 0 must have a texture and index 2
                // must not.
                EXPECT_EQ(mats[i]->mainTexture() != nullptr, i < c.changed) << "material " << i;
            }
        }
    }
}

TEST_F(MTMMaterialChangerTest, ATextureOfAnotherShapeThanTheAtlasItReplacesIsRefused) {
    auto m = std::make_shared<Material>("m");
    m->setMainTexture(std::make_shared<Texture>("old", 16, 16));  // square; "a" is 4 x 2
    // The shape is compared with the texture the material holds already. A material without one,
    // as in the other tests, accepts a texture of any shape.
    EXPECT_NE(Failure(Changer({Info(m, "", "a")})).find("Texture a is 4 x 2, the shape of old (16 x 16) differs"),
              std::string::npos);
    // The refusal comes before the assignment, so the material keeps its old texture.
    EXPECT_EQ(m->mainTexture()->name(), "old");
    // 8 / 4 and 4 / 2 are both 2, so the ratio decides and not the size. That is what lets a
    // half-size atlas stand in for a full one.
    m->setMainTexture(std::make_shared<Texture>("old", 8, 4));  // half the size, same shape: accepted
    Changer({Info(m, "", "a")})->Change();
    EXPECT_EQ(m->mainTexture()->width(), 4);
}

TEST_F(MTMMaterialChangerTest, AnOpenedBundleStaysOpenForTheRun) {
    GameObject* g = GameObject::Create("Changer");
    auto* c = g->AddComponent<MTMMaterialChanger>();
    c->bundleName = "Set";
    c->materials = {Info(std::make_shared<Material>("m"), "", "a")};
    c->Change();
    auto opened = MTMMaterialChanger::OpenedBundle("Set");
    ASSERT_TRUE(opened);
    // Destroying the changer and then deleting the file leaves the opened bundle as the only
    // source for the second change, so the bundle cannot belong to the changer that opened it.
    DestroyImmediate(g);
    std::filesystem::remove(folder / "Set.bytes");
    auto m = std::make_shared<Material>("later");
    Changer({Info(m, "", "b")})->Change();
    EXPECT_EQ(m->mainTexture()->width(), 8) << "read from the bundle opened before";
    // The same pointer as before shows that the second change reused the bundle and did not open
    // another.
    EXPECT_EQ(MTMMaterialChanger::OpenedBundle("Set"), opened);
}

// Adds a clean start for the procedural art and the collection registry. Both are global, so they
// are cleared before a test as well as after it; otherwise a collection left by another test could
// answer to a name used here.
class MTMMaterialChangerTemplateTest : public MTMMaterialChangerTest {
  protected:
    void SetUp() override {
        MTMMaterialChangerTest::SetUp();
        ProceduralArt::Clear();
        SpriteCollection::ClearRegistry();
    }
    void TearDown() override {
        ProceduralArt::Clear();
        SpriteCollection::ClearRegistry();
        MTMMaterialChangerTest::TearDown();
    }
};

TEST_F(MTMMaterialChangerTemplateTest, ATemplateListsEveryAtlasOfItsCollectionsAndMarksMissingOnes) {
    ProceduralArt::RegisterFrame("art", "dot", FrameRecipe::Square(FrameShape::Circle, 60, Color::white()));
    // The second name has no collection behind it. Registering the template must accept that and
    // leave the failure to the moment the set changes.
    MTMMaterialChanger::RegisterTemplate("ChangerOfArt", "Set", {"art", "absent"});
    GameObject* g = Instantiate("ChangerOfArt");
    ASSERT_TRUE(g);
    auto* changer = g->GetComponent<MTMMaterialChanger>();
    ASSERT_TRUE(changer);
    EXPECT_EQ(changer->bundleName, "Set");
    auto art = SpriteCollection::Registered("art");
    ASSERT_TRUE(art);
    // One entry for the single atlas of art and one marker for absent. The marker has no material,
    // the state that makes Change fail with "has no material".
    ASSERT_EQ(changer->materials.size(), 2u);
    // The entry must point at the collection's own material; with a copy the change would not
    // reach the frames that draw with it.
    EXPECT_EQ(changer->materials[0].originalMaterial, art->materials[0]);
    EXPECT_EQ(changer->materials[0].colorTextureName, "art atlas");
    EXPECT_EQ(changer->materials[0].shader, art->materials[0]->shader());
    EXPECT_TRUE(changer->materials[0].alphaTextureName.empty());
    EXPECT_FALSE(changer->materials[1].originalMaterial) << "a missing collection fails the set when it changes";
}

}  // namespace
}  // namespace zb
