// The selection at start-up: the smaller screen side or the phone answer picks the half or the full set, the common
// set follows, a failing resolution set still lets the common set load, and a template without a changer goes
// without effect. Last, the game itself started headless selects and loads both sets from the bundles of its build.
#include "sprites/MTMMaterialSelector.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "core/BuildInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/SpriteCollection.h"
#include "tests/sprites/BundleFixture.h"
#ifdef ZB_GAME_BINARY
#include "tests/support/GameProcess.h"
#endif

namespace zb {
namespace {

// The smaller side is compared with 900, so turning the screen does not alter the answer: 900 x
// 1600 and 1600 x 900 both take the full set, and 899 x 2048 takes the half set despite its long
// side. The limit itself still counts as full. A phone gets the half set at any size in the table,
// even 4000 x 4000.
TEST(MTMMaterialSelectorTest, HalfForPhonesAndForSmallerSidesBelow900) {
    struct Case {
        int32_t w, h;
        bool phone, half;
    };
    const Case cases[] = {
        {1536, 2048, false, false}, {1536, 2048, true, true}, {900, 1600, false, false}, {1600, 900, false, false},
        {899, 2048, false, true},   {2048, 899, false, true}, {720, 1280, false, true},  {4000, 4000, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MTMMaterialSelector::IsHalf(c.w, c.h, c.phone), c.half) << c.w << " x " << c.h << " " << c.phone;
}

// Fixture for whole start-ups: a resolution collection and a common one, a bundle for each of the
// three sets, and templates that tie them together. Prepare builds that state, Start lets a
// selector run on it, and the tests then read which colour reached each atlas and which lines were
// logged.
class MTMMaterialSelectorSetsTest : public test::BundleTest {
  protected:
    void SetUp() override {
        BundleTest::SetUp();
        ProceduralArt::Clear();
        SpriteCollection::ClearRegistry();
        Prepare();
    }
    // Two collections laid out afresh (their atlases procedural again), the three bundles over them and the
    // changer templates; again for each case of a table.
    void Prepare() {
        // The line positions are compared within one case, so lines of an earlier case must not be
        // found again.
        logLines.clear();
        ProceduralArt::RegisterFrame("res", "dot", FrameRecipe::Square(FrameShape::Circle, 60, Color::white()));
        ProceduralArt::RegisterFrame("com", "box", FrameRecipe::Square(FrameShape::Rect, 30, Color::white()));
        // Fetched again in each Prepare, so that ResColor and ComColor look at the collection in
        // use now and not at one from the case before.
        res = SpriteCollection::Find("res");
        com = SpriteCollection::Find("com");
        // The bundle textures take their size from the atlas, since the changer refuses a texture
        // of another shape. The half set halves both sides to keep the ratio.
        const int32_t w = res->textures[0]->width(), h = res->textures[0]->height();
        WriteBundle(MTMMaterialSelector::kFullBundle, {test::FlatEntry("res atlas", w, h, kFull)});
        WriteBundle(MTMMaterialSelector::kHalfBundle, {test::FlatEntry("res atlas", w / 2, h / 2, kHalf)});
        WriteBundle(MTMMaterialSelector::kCommonBundle,
                    {test::FlatEntry("com atlas", com->textures[0]->width(), com->textures[0]->height(), kCommon)});
        // An opened bundle stays open for the run. Without this a later case would be served from
        // the bundle of an earlier one, and damage done to the file would go unnoticed.
        MTMMaterialChanger::ForgetOpenedBundles();
        MTMMaterialSelector::RegisterTemplates({"res"}, {"com"});
    }
    void TearDown() override {
        ProceduralArt::Clear();
        SpriteCollection::ClearRegistry();
        BundleTest::TearDown();
    }
    // A scene object whose selector wakes with the screen handed in, as the start-up scene places it.
    void Start(int32_t w, int32_t h, bool phone, bool editor = false) {
        // The screen values are set while the template builds its object, before the selector acts
        // on them; set after Instantiate they would come too late. Registering the name again
        // replaces the builder, so each call runs with its own values.
        Template::Register("SelectorScene", [=](GameObject& root) {
            auto* s = root.AddComponent<MTMMaterialSelector>();
            s->screenWidth = w;
            s->screenHeight = h;
            s->isCellphone = phone;
            s->inEditor = editor;
        });
        ASSERT_TRUE(Instantiate("SelectorScene"));
    }
    // Each bundle texture is written from one colour, so a single pixel tells which set was
    // applied.
    Color32 ResColor() const { return res->materials[0]->mainTexture()->GetPixel(0, 0); }
    Color32 ComColor() const { return com->materials[0]->mainTexture()->GetPixel(0, 0); }
    // The prefix covers both messages, "Error changing full/half" and "Error changing common".
    bool AnyErrorLine() const { return LineOf("Error changing") >= 0; }

    // All three are opaque, which also sets them apart from the atlas as laid out, whose first
    // pixel reads (0, 0, 0, 0).
    static constexpr Color32 kFull{250, 0, 0, 255}, kHalf{0, 0, 250, 255}, kCommon{0, 250, 0, 255};
    std::shared_ptr<SpriteCollection> res, com;
};

TEST_F(MTMMaterialSelectorSetsTest, TheScreenPicksTheResolutionSetAndTheCommonSetFollows) {
    struct Case {
        int32_t w, h;
        bool phone;
        const char* isHalf;
        const char* instantiated;
        Color32 color;
    };
    const Case cases[] = {
        {1536, 2048, false, "isHalf: false", "Instantiating MTMChangerFull", kFull},
        {1536, 2048, true, "isHalf: true", "Instantiating MTMChangerHalf", kHalf},
        {900, 1600, false, "isHalf: false", "Instantiating MTMChangerFull", kFull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.instantiated);
        // The case before has replaced the atlas textures, so the collections and bundles are made
        // anew.
        Prepare();
        Start(c.w, c.h, c.phone);
        EXPECT_EQ(ResColor(), c.color);
        EXPECT_EQ(ComColor(), kCommon);
        // LineOf gives -1 for a line that was not logged. The chain of comparisons below therefore
        // checks that all three lines are present as well as their order.
        const int selected = LineOf(c.isHalf), resolution = LineOf(c.instantiated),
                  common = LineOf("Instantiating common");
        EXPECT_GE(selected, 0);
        EXPECT_GT(resolution, selected);
        EXPECT_GT(common, resolution) << "the resolution set comes before the common set";
        EXPECT_FALSE(AnyErrorLine());
        EXPECT_FALSE(GameObject::FindGlobal("MTMChangerFull") || GameObject::FindGlobal("MTMChangerHalf") ||
                     GameObject::FindGlobal("MTMChangerCommon"))
            << "the changers are gone once they have run";
    }
}

TEST_F(MTMMaterialSelectorSetsTest, AFailingResolutionSetStillLetsTheCommonSetLoad) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> damage;
        const char* message;
    };
    const Case cases[] = {
        {"no bundle", [](const auto& f) { std::filesystem::remove(f / "MTMBundleFull.bytes"); },
         "No bundle resource MTMBundleFull"},
        {"truncated bundle", [](const auto& f) { std::filesystem::resize_file(f / "MTMBundleFull.bytes", 30); },
         "Bundle MTMBundleFull is truncated"},
        {"corrupted bundle",
         [](const auto& f) {
             // Opened for reading as well as writing because a file stream opened for output alone
             // empties the file. This way one byte changes and the rest stays.
             std::fstream b(f / "MTMBundleFull.bytes", std::ios::in | std::ios::out | std::ios::binary);
             b.seekp(4);
             b.put(7);  // the version
         },
         "Bundle MTMBundleFull has version 7, not 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prepare();
        // The damage has to come after Prepare, which writes the files, and before Start, which
        // reads them.
        c.damage(folder);
        // The smaller side is 1536 and this is no phone, so the full set is chosen, the one whose
        // bundle was damaged.
        Start(2048, 1536, false);
        const int failed = LineOf("Error changing full/half");
        // Stops here if the line is missing, because -1 turned into an index would read far
        // outside the log.
        ASSERT_GE(failed, 0);
        EXPECT_NE(logLines[static_cast<size_t>(failed)].find(c.message), std::string::npos)
            << logLines[static_cast<size_t>(failed)];
        EXPECT_EQ(ResColor(), Color32(0, 0, 0, 0)) << "the resolution set is not applied: the atlas as laid out";
        EXPECT_EQ(ComColor(), kCommon);
        EXPECT_EQ(LineOf("Error changing common"), -1);
    }
}

TEST_F(MTMMaterialSelectorSetsTest, AMissingTemplateFailsItsSet) {
    // Calls the step directly, where the exception reaches the caller; in a start-up the selector
    // catches it and writes it to the log.
    try {
        MTMMaterialSelector::ChangeSet("NeverRegistered");
        ADD_FAILURE() << "a missing template must fail its set";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "No template named NeverRegistered");
    }
}

TEST_F(MTMMaterialSelectorSetsTest, AFailingCommonSetIsLoggedWithItsWords) {
    std::filesystem::remove(folder / "MTMBundleCommon.bytes");
    Start(2048, 1536, false);
    // The resolution set was applied first and is not undone when the common set fails.
    EXPECT_EQ(ResColor(), kFull);
    const int failed = LineOf("Error changing common");
    ASSERT_GE(failed, 0);
    EXPECT_NE(logLines[static_cast<size_t>(failed)].find("No bundle resource MTMBundleCommon"), std::string::npos);
    EXPECT_EQ(LineOf("Error changing full/half"), -1);
}

TEST_F(MTMMaterialSelectorSetsTest, ATemplateWithoutAChangerIsDestroyedWithoutEffect) {
    // Takes the place of the half set's changer template registered by Prepare. The object has a
    // child but no changer, so there is nothing to run.
    Template::Register("MTMChangerHalf", [](GameObject& root) { GameObject::Create("Child", &root); });
    // A smaller side of 720 selects the half set and with it the template just replaced.
    Start(720, 1280, false);
    EXPECT_FALSE(AnyErrorLine());
    EXPECT_EQ(ResColor(), Color32(0, 0, 0, 0));
    EXPECT_EQ(ComColor(), kCommon);
    EXPECT_FALSE(GameObject::FindGlobal("MTMChangerHalf"));
}

TEST_F(MTMMaterialSelectorSetsTest, TheEditorKeepsTheTexturesItHas) {
    Start(2048, 1536, false, true);
    // The choice is still made and logged in the editor; what is left out is the instantiation of
    // the changers, for the common set too.
    EXPECT_GE(LineOf("isHalf: false"), 0);
    EXPECT_EQ(LineOf("Instantiating"), -1);
    EXPECT_EQ(ResColor(), Color32(0, 0, 0, 0));
}

#ifdef ZB_GAME_BINARY
// The game started headless (a portrait screen of 720 pixels: the half set) selects, loads both sets from the
// bundles written at build time and logs no failure.
TEST(MTMMaterialSelectorStartupTest, AHeadlessStartSelectsAndLoadsBothSetsWithoutAnError) {
    // A new data folder keeps files of an earlier run from influencing this one.
    const auto data = test::FreshTempFolder("selector-startup");
    const test::GameRun run = test::RunGame("--headless --frames 30 --seed 1 --data-dir '" + data.string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    // A failing set is an error line in every build; the selection's own lines are the debug log's.
    EXPECT_EQ(run.output.find("Error changing"), std::string::npos) << run.output;
    // Other builds do not write the selection's lines, so for them the exit status and the absence
    // of error lines are the whole test.
    if (!BuildInfo::IS_DEBUG) return;
    const char* lines[] = {"isHalf: true",
                           "Instantiating MTMChangerHalf",
                           "Loading asssetbundle MTMBundleHalf",
                           "Changing main texture to gui atlas: ",
                           "Instantiating common",
                           "Loading asssetbundle MTMBundleCommon",
                           "Changing main texture to loading atlas: "};
    size_t from = 0;
    for (const char* l : lines) {
        // Each search starts where the last line was found, so a line that appears only before its
        // predecessor counts as missing.
        const size_t at = run.output.find(l, from);
        ASSERT_NE(at, std::string::npos) << "missing, or out of order: " << l << "\n" << run.output;
        from = at;
    }
    // Looks for a second occurrence, starting one character after the first. If there is no first
    // one, npos + 1 wraps to 0, the outer search finds nothing either, and the check fails as it
    // should.
    EXPECT_NE(run.output.find("Assetbundle done: ", run.output.find("Assetbundle done: ") + 1), std::string::npos)
        << "both sets done";
}
#endif

}  // namespace
}  // namespace zb
