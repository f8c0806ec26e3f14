// The scene-object, asset and platform helpers of Utils.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/Utils.h"
#include "engine/io/Resources.h"
#include "engine/render/RenderList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace zb {
namespace {

// An empty renderer, used only so that an object counts as having one in the name fragment search.
class Dot : public Renderer {
  public:
    void Draw(RenderList&) override {}
};

// The four pointers stay null until a test calls BuildTree. They are plain pointers and don't
// notice when their object is destroyed, so the destroy test keeps handles next to them.
class UtilsSceneTest : public test::EngineTest {
  protected:
    // R with children A and B; A has a child named X, B is named X as well.
    void BuildTree() {
        // Creation order matters: A becomes the first child and X the second, and the search
        // results below depend on that order.
        r = GameObject::Create("R");
        a = GameObject::Create("A", r);
        b = GameObject::Create("X", r);
        ax = GameObject::Create("X", a);
    }
    GameObject* r = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    GameObject* ax = nullptr;
};

TEST_F(UtilsSceneTest, FindersWalkBreadthFirst) {
    BuildTree();
    // A breadth-first walk looks at R's direct children before any grandchild, so b wins although
    // ax sits under the earlier child. The fragment search in the next test goes depth first and
    // gives ax for the same tree.
    EXPECT_EQ(Utils::GetObjectByName(r, "X"), b);
    EXPECT_EQ(Utils::GetAllChildren(r), (std::vector<GameObject*>{a, b, ax}));
    EXPECT_EQ(Utils::GetDirectChildren(r), (std::vector<GameObject*>{a, b}));
    EXPECT_EQ(Utils::GetObjectByName(r, "x"), nullptr);  // case matters
    EXPECT_EQ(Utils::GetObjectByName(r, "R"), nullptr);  // never the start object
    EXPECT_EQ(Utils::GetObjectByName(a, "X"), ax);
    EXPECT_TRUE(Utils::GetAllChildren(ax).empty());
}

TEST_F(UtilsSceneTest, NameFragmentsMatchOnlyActiveObjectsWithARenderer) {
    BuildTree();
    EXPECT_EQ(Utils::GetObjectByNameFragment(r, "X"), nullptr);  // no renderers yet
    ax->AddComponent<Dot>();
    b->AddComponent<Dot>();
    // Depth first: A's child comes before B.
    EXPECT_EQ(Utils::GetObjectByNameFragment(r, "X"), ax);
    // Switching off A also takes out ax, whose own flag is still on, because the search skips
    // whatever lies under an inactive object. The match then moves on to b.
    a->SetActive(false);
    EXPECT_EQ(Utils::GetObjectByNameFragment(r, "X"), b);
    r->AddComponent<Dot>();
    // An empty fragment matches any name, so the first active object with a renderer is returned.
    // R qualifies only since the line above gave it one.
    EXPECT_EQ(Utils::GetObjectByNameFragment(r, ""), r);  // the start object counts
    EXPECT_EQ(Utils::GetObjectByNameFragment(r, "nothing"), nullptr);
}

TEST_F(UtilsSceneTest, ObjectActiveSetsTheWholeSubtree) {
    BuildTree();
    Utils::ObjectActive(r, false);
    for (GameObject* g : {r, a, b, ax}) EXPECT_FALSE(g->activeSelf()) << g->name();
    // This sets the own flags of A and X only. R's flag stays off, so both remain inactive in the
    // hierarchy until the last call.
    Utils::ObjectActive(a, true);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(ax->activeSelf());
    EXPECT_FALSE(ax->activeInHierarchy());  // its root is still off
    Utils::ObjectActive(r, true);
    EXPECT_TRUE(ax->activeInHierarchy());
}

TEST_F(UtilsSceneTest, DestroyChildrenDefersUnlessImmediate) {
    BuildTree();
    // A handle turns false once its object is gone, which makes it possible to ask about destroyed
    // objects without touching them.
    Handle<GameObject> ha(a), hb(b), hax(ax);
    Utils::DestroyChildren(ax);  // no children: nothing happens
    EXPECT_TRUE(hax);
    Utils::DestroyChildren(r);
    EXPECT_EQ(r->childCount(), 2);  // still there until the frame ends
    Frames(1);
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hb);
    // ax was not a direct child of R; it goes together with its parent A.
    EXPECT_FALSE(hax);
    EXPECT_EQ(r->childCount(), 0);

    GameObject* c = GameObject::Create("C", r);
    GameObject::Create("D", r);
    Handle<GameObject> hc(c);
    // With the flag set the children are gone when the call returns, so no frame has to pass
    // before the checks.
    Utils::DestroyChildren(r, true);
    EXPECT_FALSE(hc);
    EXPECT_EQ(r->childCount(), 0);
}

TEST_F(UtilsSceneTest, PositionHelpersTouchOneCoordinate) {
    GameObject* g = GameObject::Create("G");
    g->setLocalPosition(Vector3(1, 2, 3));
    Utils::SetObjectLocalX(g, 7);
    EXPECT_EQ(g->localPosition(), Vector3(7, 2, 3));
    // Hiding moves y to -30000 and leaves the active flag out of it. The old y is not remembered:
    // showing the object again sets y to 0, not back to 2.
    Utils::ObjectOnscreen(g, false);
    EXPECT_EQ(g->localPosition(), Vector3(7, -30000, 3));
    Utils::ObjectOnscreen(g, true);
    EXPECT_EQ(g->localPosition(), Vector3(7, 0, 3));
}

TEST_F(UtilsSceneTest, AssetsByNameAndMissingOnesEmpty) {
    const std::filesystem::path dir = test::FreshTempFolder("utils-scene");
    {
        // The explicit length and the binary mode keep the bytes exactly as written. Each stream
        // is a temporary that closes at the end of its statement, so both files are complete
        // before they are read.
        std::ofstream(dir / "Constants_TEST.bytes", std::ios::binary) << std::string("\x23\x01", 2);
        std::ofstream(dir / "greeting.txt") << "hello";
    }
    // The resource folder is shared by the whole process, so it is put back at the end for the
    // tests that follow.
    const std::filesystem::path previous = Resources::Folder();
    Resources::SetFolder(dir);
    // Assets are asked for without their extension: the bytes file and the txt file are both found
    // by bare name.
    EXPECT_EQ(Utils::GetBinaryAsset("Constants_TEST"), (std::vector<uint8_t>{0x23, 0x01}));
    EXPECT_EQ(Utils::GetTextAsset("greeting"), "hello");
    EXPECT_TRUE(Utils::GetBinaryAsset("Constants_NONE").empty());
    EXPECT_EQ(Utils::GetTextAsset("none"), "");
    Resources::SetFolder(previous);
    std::filesystem::remove_all(dir);
}

TEST(UtilsPlatform, TheDesktopPlayerIsNeitherEditorNorPhone) {
    EXPECT_FALSE(Utils::IsEditor());
    EXPECT_FALSE(Utils::IsMobile());
}

}  // namespace
}  // namespace zb
