// The frame every own sprite class shares: anchor origins on whole source pixels, rebuilding only on a real change
// and committing only the arrays a change touched, the full build when arrays are missing, the colliders, the resize
// by handles and the upgrade of legacy data.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Destroy.h"
#include "sprites/EdgesSprite.h"
#include "sprites/ReverseSlicedSprite.h"
#include "sprites/SlicedRepeatSprite.h"
#include "sprites/SlicedSpriteEdge.h"
#include "tests/sprites/SpriteFixture.h"

namespace zb {
namespace {

using C = MeshChannel;
using Commits = std::vector<MeshChannel>;
// The arrays a full build hands to the mesh, in order. The commit lists are compared as whole
// vectors, so the order counts as much as the content, and a full build can be told from an update
// that touches the same six arrays in another order.
const Commits kFullBuild = {C::Positions, C::Colors, C::Uvs, C::Normals, C::Tangents, C::Triangles};

class OwnMeshSpriteTest : public test::SpriteTest {};

TEST_F(OwnMeshSpriteTest, TheAnchorOriginFallsOnWholeSourcePixels) {
    struct Case {
        Vector2 size;
        int32_t anchor;
        Vector2 texel, origin;
    };
    // The anchors count in rows of three from the lower left: the remainder by 3 picks the column
    // and the quotient the row. The offset is cut to whole source pixels before the texel size is
    // applied. For a size of 51 x 49, anchor 4 would sit at 25.5 and 24.5 and uses 25 and 24;
    // anchor 6 with texels of 2 x 3 gives 49 x 3 = 147 downwards. Values outside 0 to 8 get the
    // origin (0, 0).
    const Case cases[] = {
        {{51, 50}, 4, {1, 1}, {-25, -25}},       {{51, 49}, 8, {1, 1}, {-51, -49}},
        {{51, 49}, 1, {1, 1}, {-25, 0}},         {{51, 49}, 3, {1, 1}, {0, -24}},
        {{50.9f, 49.9f}, 5, {1, 1}, {-50, -24}}, {{51, 49}, 7, {0.01f, 0.01f}, {-0.25f, -0.49f}},
        {{51, 49}, 0, {1, 1}, {0, 0}},           {{51, 49}, 9, {1, 1}, {0, 0}},
        {{51, 49}, -1, {1, 1}, {0, 0}},          {{51, 49}, 6, {2, 3}, {0, -147}},
    };
    for (const Case& c : cases) {
        const Vector2 o = sprite_geometry::AnchorOrigin(c.size, c.anchor, c.texel);
        EXPECT_NEAR(o.x, c.origin.x, 1e-6f) << "anchor " << c.anchor;
        EXPECT_NEAR(o.y, c.origin.y, 1e-6f) << "anchor " << c.anchor;
    }
}

// What each setter hands to the mesh, by class: nothing below the tolerance or for an unchanged value.
TEST_F(OwnMeshSpriteTest, EachChangeCommitsOnlyItsOwnArraysInTheClassOrder) {
    // One row of the table: how to make a sprite, the one change to apply to it, and the arrays
    // that change may commit. An empty list means that the mesh must not be touched at all.
    struct Case {
        const char* what;
        std::function<Component*(test::SpriteTest&)> make;
        std::function<void(Component*)> change;
        Commits expected;
    };
    auto repeat = [this](test::SpriteTest&) -> Component* {
        return Make<SlicedRepeatSprite>(test::SourceCollection());
    };
    auto edge = [this](test::SpriteTest&) -> Component* { return Make<SlicedSpriteEdge>(test::SourceCollection()); };
    auto reverse = [this](test::SpriteTest&) -> Component* {
        return Make<ReverseSlicedSprite>(test::SourceCollection());
    };
    auto edges = [this](test::SpriteTest&) -> Component* { return Make<EdgesSprite>(test::SourceCollection()); };
    // Works on a plain Component because the table mixes classes. The size setter is reached
    // through two different types, so both casts are tried and one that does not fit is skipped.
    auto dims = [](Vector2 d) {
        return [d](Component* c) {
            if (auto* s = dynamic_cast<SlicedMeshSprite*>(c)) s->setDimensions(d);
            if (auto* s = dynamic_cast<ReverseSlicedSprite*>(c)) s->setDimensions(d);
        };
    };
    auto color = [](Component* c) { static_cast<BaseSprite*>(c)->setColor({1, 0, 0, 1}); };
    auto borderOnly = [](Component* c) { static_cast<SlicedMeshSprite*>(c)->setBorderOnly(true); };
    // Varies the first border and keeps the other three at 0.2, the value the edge sprite starts
    // with. So 0.2 changes nothing there, and 0.3 changes exactly one border.
    auto border = [](float l) {
        return [l](Component* c) { static_cast<BorderedMeshSprite*>(c)->SetBorder(l, 0.2f, 0.2f, 0.2f); };
    };
    const Commits none;
    // Floats near 50 lie about 0.0000038 apart, so 50.000005 is stored as a number other than 50
    // and the second row really tests the tolerance. The edge, reverse and edges rows commit no
    // colours on a size, border or anchor change, as their vertex count stays the same; the last
    // two classes leave their triangles alone as well.
    const Case cases[] = {
        {"repeat: same size", repeat, dims({50, 50}), none},
        {"repeat: below the tolerance", repeat, dims({50.000005f, 50}), none},
        // More tiles: the colours follow the new vertex count at once, so the mesh never lacks any.
        {"repeat: size",
         repeat,
         dims({120, 50}),
         {C::Positions, C::Uvs, C::Triangles, C::Normals, C::Tangents, C::Colors}},
        {"repeat: anchor",
         repeat,
         [](Component* c) { static_cast<AnchoredMeshSprite*>(c)->setAnchor(SpriteAnchor::UpperRight); },
         {C::Positions, C::Uvs, C::Triangles, C::Normals, C::Tangents}},
        {"repeat: colour", repeat, color, {C::Colors}},
        {"repeat: border-only", repeat, borderOnly, {C::Triangles}},
        {"edge: same size", edge, dims({50, 50}), none},
        {"edge: size", edge, dims({60, 50}), {C::Positions, C::Uvs, C::Normals, C::Tangents, C::Triangles}},
        {"edge: colour", edge, color, {C::Colors}},
        {"edge: border-only", edge, borderOnly, {C::Triangles}},
        {"edge: unchanged borders", edge, border(0.2f), none},
        {"edge: one border", edge, border(0.3f), {C::Positions, C::Uvs, C::Normals, C::Tangents, C::Triangles}},
        {"reverse: size", reverse, dims({60, 60}), {C::Positions, C::Uvs, C::Normals, C::Tangents}},
        {"reverse: colour", reverse, color, {C::Colors}},
        {"edges: one border", edges, border(0.1f), {C::Positions, C::Uvs, C::Normals, C::Tangents}},
        {"edges: anchor",
         edges,
         [](Component* c) { static_cast<AnchoredMeshSprite*>(c)->setAnchor(SpriteAnchor::MiddleCenter); },
         {C::Positions, C::Uvs, C::Normals, C::Tangents}},
    };
    for (const Case& c : cases) {
        Component* s = c.make(*this);
        // The reference is kept across the change, so the sprite has to update the mesh it has.
        // Commits made to a new mesh would not appear here.
        Mesh& m = MeshOf(s);
        EXPECT_EQ(m.commits(), kFullBuild) << c.what << ": the build";
        // Drops the record of the initial build, so that what is compared next comes from the
        // change alone.
        m.ClearCommits();
        c.change(s);
        EXPECT_EQ(m.commits(), c.expected) << c.what;
    }
}

TEST_F(OwnMeshSpriteTest, AnUpdateThatFindsItsArraysMissingBuildsInFull) {
    auto* edge = Make<SlicedSpriteEdge>(test::SourceCollection());
    auto* repeat = Make<SlicedRepeatSprite>(test::SourceCollection());
    for (SlicedMeshSprite* s : {static_cast<SlicedMeshSprite*>(edge), static_cast<SlicedMeshSprite*>(repeat)}) {
        // Empties the sprite's own array while the mesh keeps its data, the state an update must
        // notice before it writes into an array by index.
        s->meshVertices.clear();
        MeshOf(s).ClearCommits();
        s->setDimensions({80, 60});
        // An ordinary size change commits in another order, so this equality shows that the full
        // build ran and not the update.
        EXPECT_EQ(MeshOf(s).commits(), kFullBuild);
        EXPECT_FALSE(s->meshVertices.empty());
        // The full build above has filled the arrays again. This time the colours are missing, and
        // a colour change, which otherwise commits one array, must build everything.
        s->meshColors.clear();
        MeshOf(s).ClearCommits();
        s->setColor({0, 1, 0, 1});
        EXPECT_EQ(MeshOf(s).commits(), kFullBuild);
    }
}

TEST_F(OwnMeshSpriteTest, ColliderIsFittedOnlyWhenAskedAndOnlyOfTheDefinitionsKind) {
    auto coll = test::SourceCollection();
    GameObject* g = GameObject::Create("Boxed");
    auto* box = g->AddComponent<BoxCollider>();
    // The depth of 4 is unlike any size the sprite would produce, so it shows whether fitting
    // keeps the collider's own depth.
    box->size = {1, 1, 4};
    auto* box2 = g->AddComponent<BoxCollider2D>();
    auto* s = g->AddComponent<SlicedSpriteEdge>();
    s->SetSprite(coll, 0);
    s->setDimensions({80, 40});
    EXPECT_EQ(box->size, Vector3(1, 1, 4)) << "off: untouched";
    // Switching it on fits the box at once, without waiting for a size change. The ring adds 50 on
    // each side: 80 + 100 = 180 and 40 + 100 = 140.
    s->setCreateBoxCollider(true);
    // The edge sprite's bounds take its ring (50 by default) and the collider's depth.
    EXPECT_EQ(box->size, Vector3(180, 140, 4));
    EXPECT_EQ(box->center, Vector3(40, 20, 0));
    EXPECT_EQ(box2->size, Vector2::one()) << "a 3D definition leaves the 2D box alone";
    // A border change moves no bound, so the collider keeps its size.
    s->SetBorder(0.1f, 0.1f, 0.1f, 0.1f);
    EXPECT_EQ(box->size, Vector3(180, 140, 4));

    // Changes the definition through the shared collection, which does not notify the sprite. The
    // size change on the next line is what makes it fit a collider again, now the 2D one: 60 + 100
    // = 160 wide.
    coll->spriteDefinitions[0].physicsEngine = 1;
    s->setDimensions({60, 40});
    EXPECT_EQ(box2->size, Vector2(160, 140));
    EXPECT_EQ(box2->offset, Vector2(30, 20));
    EXPECT_EQ(box->size, Vector3(180, 140, 4)) << "a 2D definition leaves the 3D box alone";
}

TEST_F(OwnMeshSpriteTest, SpriteDrawsThroughItsMeshRendererWithTheDefinitionsMaterial) {
    auto* s = Make<SlicedRepeatSprite>(test::SourceCollection());
    auto* r = s->gameObject()->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sharedMaterial, s->CurrentSprite()->material);
    s->setSortingOrder(3);
    EXPECT_EQ(r->sortingOrder, 3);
    // The renderer is a separate component, so the sprite has to pass its enabled state on;
    // otherwise a disabled sprite would still be drawn.
    s->setEnabled(false);
    EXPECT_FALSE(r->enabled());
    s->setEnabled(true);
    EXPECT_TRUE(r->enabled());
    // Fetched while the sprite still exists, because the pointer to it must not be used after it
    // is destroyed.
    GameObject* g = s->gameObject();
    Destroy(s);
    // Destroy takes effect with the frame, so one has to pass before the result can be checked.
    // The mesh filter stays on the object, but the sprite's mesh is gone from it.
    Frames(1);
    EXPECT_EQ(g->GetComponent<MeshFilter>()->mesh, nullptr);
}

TEST_F(OwnMeshSpriteTest, WithoutACollectionNothingIsBuiltUntilOneIsGiven) {
    auto* s = Make<SlicedSpriteEdge>(nullptr);
    // Changing the size without a collection must be harmless: there is no frame to build from, so
    // the mesh stays empty.
    s->setDimensions({70, 70});
    EXPECT_TRUE(MeshOf(s).vertices.empty());
    s->SetSprite(test::SourceCollection(), 5);  // out of range: no frame, nothing drawn
    EXPECT_TRUE(MeshOf(s).vertices.empty());
    // A valid id is enough to trigger the build; the collection given in the call before was kept
    // although its id led to no frame.
    s->setSpriteId(0);
    EXPECT_EQ(MeshOf(s).vertices.size(), 32u);
}

TEST_F(OwnMeshSpriteTest, ResizeByHandlesKeepsTheOppositeCornerAndAThinAxisItsSize) {
    auto* s = Make<SlicedRepeatSprite>(test::SourceCollection());
    s->setDimensions({100, 50});
    auto near = [](Vector2 a, Vector2 b) { return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f; };
    // The first argument moves the lower left corner and the second the upper right one. The size
    // grows by their difference: 100 + 20 and 50 + 10.
    s->ReshapeBounds({0, 0, 0}, {20, 10, 0});
    EXPECT_TRUE(near(s->dimensions(), {120, 60}));
    EXPECT_EQ(s->gameObject()->position(), Vector3::zero());
    // The left side moves by -30, so the width becomes 120 + 30 = 150. With the anchor at the
    // lower left the object has to move by the same -30 to leave the right side where it was.
    s->ReshapeBounds({-30, 0, 0}, {0, 0, 0});
    EXPECT_TRUE(near(s->dimensions(), {150, 60}));
    EXPECT_NEAR(s->gameObject()->position().x, -30, 1e-3f);
    // Centred: the lower-left corner moves by dMin, so the centre moves half as far.
    s->setAnchor(SpriteAnchor::MiddleCenter);
    s->gameObject()->setPosition(Vector3::zero());
    // Both sides move out by 10: the width becomes 150 + 20 = 170, and the two shifts cancel out
    // at the centre, which stays at 0.
    s->ReshapeBounds({-10, 0, 0}, {10, 0, 0});
    EXPECT_NEAR(s->dimensions().x, 170, 1e-3f);
    EXPECT_NEAR(s->gameObject()->position().x, 0, 1e-3f);
    // Shrinking an axis to under a tenth of a texel keeps its size and does not move its corner.
    s->ReshapeBounds({0, 0, 0}, {0, -59.99f, 0});
    EXPECT_NEAR(s->dimensions().y, 60, 1e-3f);
    EXPECT_NEAR(s->gameObject()->position().y, 0, 1e-3f);
}

// Legacy data held the size in the scale and the anchor in the definition's untrimmed bounds.
TEST_F(OwnMeshSpriteTest, TheLegacyUpgradeFindsEachAnchorRowAndFallsBackToTheMiddleWithAMessage) {
    for (int32_t a = 0; a <= 8; ++a) {
        auto coll = test::SourceCollection({0.01f, 0.01f}, static_cast<SpriteAnchor>(a));
        GameObject* g = GameObject::Create("Old");
        auto* s = g->AddComponent<SlicedRepeatSprite>();
        // Has to be set before SetSprite, whose build performs the upgrade.
        s->legacyMode = true;
        // The scale moves into the size, counted in source pixels: 100 x 2 = 200 and 50 x 3 = 150,
        // whatever the texel size of 0.01. It must then return to one, or the sprite would be
        // enlarged twice.
        s->setScale({2, 3, 1});
        s->SetSprite(coll, 0);
        EXPECT_EQ(static_cast<int32_t>(s->anchor()), a);
        EXPECT_NEAR(s->dimensions().x, 200, 1e-3f) << a;
        EXPECT_NEAR(s->dimensions().y, 150, 1e-3f) << a;
        EXPECT_EQ(s->scale(), Vector3::one());
        EXPECT_FALSE(s->legacyMode);
    }
    // All nine anchors were found from the bounds, so the fallback message was never logged.
    EXPECT_TRUE(logLines.empty());

    struct Named {
        std::function<BorderedMeshSprite*(GameObject*)> add;
        std::string message;
    };
    // The messages are compared whole, including the object's name in brackets. SlicedSpriteEdge
    // reports itself as SlicedSprite, so the label in the log is not always the class name.
    const Named classes[] = {
        {[](GameObject* g) -> BorderedMeshSprite* { return g->AddComponent<SlicedRepeatSprite>(); },
         "SlicedRepeatSprite (Odd) error - Unable to determine anchor upgrading from legacy mode. Please fix this "
         "manually."},
        {[](GameObject* g) -> BorderedMeshSprite* { return g->AddComponent<SlicedSpriteEdge>(); },
         "SlicedSprite (Odd) error - Unable to determine anchor upgrading from legacy mode. Please fix this "
         "manually."},
        {[](GameObject* g) -> BorderedMeshSprite* { return g->AddComponent<EdgesSprite>(); },
         "EdgesSprite (Odd) error - Unable to determine anchor upgrading from legacy mode. Please fix this "
         "manually."},
        {[](GameObject* g) -> BorderedMeshSprite* { return g->AddComponent<OpaqueSprite>(); },
         "OpaqueSprite (Odd) error - Unable to determine anchor upgrading from legacy mode. Please fix this "
         "manually."},
    };
    for (const Named& n : classes) {
        logLines.clear();
        // A new collection for each class, because the next line changes its definition.
        auto coll = test::SourceCollection();
        coll->spriteDefinitions[0].untrimmedBoundsData[0] = {13, 7, 0};  // no anchor's centre
        BorderedMeshSprite* s = n.add(GameObject::Create("Odd"));
        s->legacyMode = true;
        // Starts from an anchor other than the fallback, so that ending at MiddleCenter proves the
        // upgrade set it.
        s->setAnchor(SpriteAnchor::UpperRight);
        s->SetSprite(coll, 0);
        EXPECT_EQ(s->anchor(), SpriteAnchor::MiddleCenter);
        EXPECT_FALSE(s->legacyMode);
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_EQ(logLines[0], n.message);
        // The upgrade has cleared the legacy flag, so another build must not log the message
        // again.
        s->Build();
        EXPECT_EQ(logLines.size(), 1u) << "the upgrade runs once";
    }
}

}  // namespace
}  // namespace zb
