// Sprite collections and clips declared in code: what each fluent chain stores, the refused calls with their
// messages, and that a refused call stores nothing.
#include "sprites/DataDefinition.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zb {
namespace {

// A definition whose Define() runs the chain a test hands it.
class ChainDefinition : public DataDefinition {
  public:
    // The chain is only stored here; nothing is declared until Define() is called.
    explicit ChainDefinition(std::function<void(DataDefinition&)> chain) : chain_(std::move(chain)) {}
    void Define() override { chain_(*this); }

  private:
    std::function<void(DataDefinition&)> chain_;
};

// The message of the refusal that `chain` runs into on `d`; empty when nothing is refused.
std::string refusal(const std::function<void(DataDefinition&)>& chain, DataDefinition& d) {
    // Only DataDefinitionError is caught, so an exception of another type still fails the test
    // that raised it.
    try {
        chain(d);
    } catch (const DataDefinitionError& e) {
        return e.what();
    }
    return "";
}

TEST(DataDefinitionTest, CollectionsListTheirNamedSpritesWithPixelsPerMetreAndAnchors) {
    ChainDefinition d([](DataDefinition& def) {
        def.Settings().PixelsPerMeter = 50.0f;
        // Each call acts on the record added last. Add after AddSprite therefore adds a second
        // sprite to the same collection, and the anchor that follows belongs to that one.
        def.SpriteCollection()
            .Add("ui")
            .Platforms({"2x", "1x"})
            .AddSprite("ui/panel.png")
            .Anchor("upperleft")
            .Add("ui/star.png")
            .Anchor("CUSTOM", 3, -4);
        // An explicit 64 overrides the 50 from the settings, and the empty path makes a sprite
        // that the collection must not list.
        def.SpriteCollection().Add("big", 64.0f).AddSprite("");
    });
    d.Define();
    ASSERT_EQ(d._allCollections.size(), 2u);
    const auto& ui = *d._allCollections[0];
    EXPECT_EQ(ui._name, "ui");
    EXPECT_EQ(ui._pixelsPerMeter, 50.0f);  // -1 takes the settings' value
    EXPECT_EQ(ui._platforms, (std::vector<std::string>{"2x", "1x"}));
    EXPECT_EQ(ui._textureFormat, "TrueColor");
    ASSERT_EQ(ui._sprites.size(), 2u);
    EXPECT_EQ(ui._sprites[0]->_path, "ui/panel.png");
    EXPECT_EQ(ui._sprites[0]->_anchor, DDLNS::Anchor::UpperLeft);
    EXPECT_EQ(ui._sprites[1]->_anchor, DDLNS::Anchor::Custom);
    EXPECT_EQ(ui._sprites[1]->_anchorX, 3);
    EXPECT_EQ(ui._sprites[1]->_anchorY, -4);
    // Sprites point back to their owner by raw pointer, so the address is compared with that of
    // the listed collection.
    EXPECT_EQ(ui._sprites[1]->_spriteCollection, d._allCollections[0].get());
    const auto& big = *d._allCollections[1];
    EXPECT_EQ(big._pixelsPerMeter, 64.0f);
    EXPECT_TRUE(big._sprites.empty()) << "a sprite without a path is current but not listed";
    // Called without Add, SpriteCollection() returns the current record, which is the one declared
    // last.
    EXPECT_EQ(&d.SpriteCollection(), d._allCollections[1].get());
}

TEST(DataDefinitionTest, CurrentRecordsBeforeAnyDeclarationAreUnlistedPlaceholders) {
    // The chain is empty and Define() is never called, so the checks below see the state straight
    // after construction.
    ChainDefinition d([](DataDefinition&) {});
    EXPECT_EQ(d.SpriteCollection()._name, "-");
    EXPECT_EQ(d.AnimationCollection()._name, "-");
    // The placeholder clip already carries the default of 30 frames per second.
    EXPECT_EQ(d.Clip()._fps, 30.0f);
    EXPECT_TRUE(d._allCollections.empty());
    EXPECT_TRUE(d._allAnimations.empty());
    EXPECT_TRUE(d.Sprite()._path.empty());
    // The name is the class's own, without its namespaces.
    EXPECT_EQ(d.Name(), "ChainDefinition");
}

TEST(DataDefinitionTest, ClipsTakeWrapModesInAnyCaseAndKeepTheDefaultFpsForMinusOne) {
    struct Case {
        const char* wrapMode;
        float fps;
        DDLNS::WrapMode mode;
        float storedFps;
    };
    // Only -1 stands for the default rate. The 0 in the "once" row is stored as 0, so zero is not
    // read as "not given".
    const Case cases[] = {
        {"loop", -1.0f, DDLNS::WrapMode::Loop, 30.0f},
        {"LOOPSECTION", 12.0f, DDLNS::WrapMode::LoopSection, 12.0f},
        {"PingPong", -1.0f, DDLNS::WrapMode::PingPong, 30.0f},
        {"once", 0.0f, DDLNS::WrapMode::Once, 0.0f},
        {"sInGlE", 60.0f, DDLNS::WrapMode::Single, 60.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wrapMode);
        // The capture by reference holds because Define() runs within the same loop pass, while c
        // is still alive.
        ChainDefinition d([&c](DataDefinition& def) {
            def.AnimationCollection().Add("anims");
            // Clip() is still the unlisted placeholder at this point; Add on it creates a clip and
            // lists it in the current animation collection, "anims".
            def.Clip().Add("walk", c.wrapMode, c.fps);
        });
        d.Define();
        ASSERT_EQ(d._allAnimations.size(), 1u);
        ASSERT_EQ(d._allAnimations[0]->_clips.size(), 1u);
        const DDLNS::Clip& clip = *d._allAnimations[0]->_clips[0];
        EXPECT_EQ(clip._name, "walk");
        EXPECT_EQ(clip._wrapMode, c.mode);
        EXPECT_EQ(clip._fps, c.storedFps);
        EXPECT_EQ(clip._animationCollection, d._allAnimations[0].get());
    }
}

TEST(DataDefinitionTest, FramesSplitCollectionNamesAndRangesStoreTheSmallerValueFirst) {
    ChainDefinition d([](DataDefinition& def) {
        def.DefineTrigger("Hit", "boom", 7, 0.5f);
        // Range, Reverse and Trigger change the frame added last, and the next Add starts a new
        // frame in the same clip.
        def.AnimationCollection()
            .Add("anims")
            .AddClip("idle")
            .AddFrame("ui:star")
            .Range(5, 2)
            .Add("a:b:c")
            .Range(2, 5)
            .Add("plain")
            .Reverse()
            .Trigger("HIT")
            .Add("twice")
            .Reverse()
            .Reverse();
    });
    d.Define();
    const auto& frames = d._allAnimations[0]->_clips[0]->_frames;
    // The later lines index four frames, so a wrong count has to end the test here.
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0]->_collectionName, "ui");
    EXPECT_EQ(frames[0]->_name, "star");
    // Range(5, 2) is stored as 2 to 5, and its downward direction survives only in the reverse
    // flag checked below.
    EXPECT_EQ(frames[0]->_rangeMin, 2);
    EXPECT_EQ(frames[0]->_rangeMax, 5);
    EXPECT_TRUE(frames[0]->_reverse);
    EXPECT_EQ(frames[1]->_collectionName, "a");  // split at the first colon only
    EXPECT_EQ(frames[1]->_name, "b:c");
    // Range(2, 5) already runs upwards and leaves the flag unset.
    EXPECT_FALSE(frames[1]->_reverse);
    // A name without a colon leaves the optional unset, which is different from an empty
    // collection name.
    EXPECT_FALSE(frames[2]->_collectionName.has_value());
    // -1 marks a frame that was given no range.
    EXPECT_EQ(frames[2]->_rangeMin, -1);
    EXPECT_TRUE(frames[2]->_reverse);
    // The chain asks for "HIT" while the trigger was declared as "Hit", so this also shows that
    // the lookup ignores case.
    ASSERT_TRUE(frames[2]->_triggerDefinition);
    EXPECT_EQ(frames[2]->_triggerDefinition->_stringValue, "boom");
    EXPECT_EQ(frames[2]->_triggerDefinition->_intValue, 7);
    EXPECT_EQ(frames[2]->_triggerDefinition->_floatValue, 0.5f);
    // Reverse flips the flag rather than setting it, so two calls cancel out.
    EXPECT_FALSE(frames[3]->_reverse);
    EXPECT_EQ(frames[3]->_clip, d._allAnimations[0]->_clips[0].get());
}

TEST(DataDefinitionTest, CopiesAreShallow) {
    ChainDefinition d([](DataDefinition& def) {
        def.DefineTrigger("t");
        def.AnimationCollection().Add("a").AddClip("c").AddFrame("f").Trigger("t");
    });
    d.Define();
    // The copy is a frame of its own that is not the current one; d.Frame() still returns the
    // original.
    auto copy = d.Frame().Copy();
    EXPECT_EQ(copy->_name, "f");
    // Comparing the pointers shows that both frames refer to one trigger definition, not to equal
    // copies.
    EXPECT_EQ(copy->_triggerDefinition, d.Frame()._triggerDefinition);
    copy->_name = "g";
    EXPECT_EQ(d.Frame()._name, "f");
}

// Each refused chain gives its message, and the definition holds what it held before the refused call.
TEST(DataDefinitionTest, RefusedCallsGiveTheirMessagesAndStoreNothing) {
    // The setup must pass without a refusal, the refused call must throw the message, and the last
    // function then checks that the setup's state is still there.
    struct Case {
        const char* what;
        std::function<void(DataDefinition&)> setup;
        std::function<void(DataDefinition&)> refused;
        std::string message;
        std::function<void(const DataDefinition&)> unchanged;
    };
    const Case cases[] = {
        {"duplicate trigger in another case", [](DataDefinition& d) { d.DefineTrigger("Hit", "first", 1); },
         [](DataDefinition& d) { d.DefineTrigger("hit", "second", 2); },
         "Duplicate trigger definition: hit. Trigger names are not case sensitive.",
         [](const DataDefinition& d) {
             // Assertions that return early need a function returning void, which these lambdas
             // are; a failure here leaves only the lambda.
             ASSERT_EQ(d._allTriggers.size(), 1u);
             // Triggers are stored under their lower-case name: "Hit" is found at the key "hit".
             EXPECT_EQ(d._allTriggers.at("hit")->_stringValue, "first");
             EXPECT_EQ(d.FindTrigger("HIT")->_stringValue, "first");
         }},
        {"unknown trigger", [](DataDefinition& d) { d.AnimationCollection().Add("a").AddClip("c").AddFrame("f"); },
         [](DataDefinition& d) { d.Frame().Trigger("Missing"); },
         "Unable to find trigger named Missing. Did you forget to DefineTrigger?",
         [](const DataDefinition& d) { EXPECT_FALSE(d._allAnimations[0]->_clips[0]->_frames[0]->_triggerDefinition); }},
        {"unknown wrap mode", [](DataDefinition& d) { d.AnimationCollection().Add("a"); },
         [](DataDefinition& d) { d.Clip().Add("jump", "Bounce"); }, "Error parsing WrapMode: 'Bounce'",
         [](const DataDefinition& d) { EXPECT_TRUE(d._allAnimations[0]->_clips.empty()); }},
        {"custom anchor without coordinates",
         [](DataDefinition& d) { d.SpriteCollection().Add("ui").AddSprite("p.png").Anchor("LowerRight"); },
         [](DataDefinition& d) { d.Sprite().Anchor("custom"); }, "Custom anchor requires coordinates",
         [](const DataDefinition& d) {
             // The earlier LowerRight must survive, so the missing coordinates have to be noticed
             // before the anchor is stored.
             EXPECT_EQ(d._allCollections[0]->_sprites[0]->_anchor, DDLNS::Anchor::LowerRight);
         }},
        {"unknown anchor", [](DataDefinition& d) { d.SpriteCollection().Add("ui").AddSprite("p.png"); },
         [](DataDefinition& d) { d.Sprite().Anchor("Middle", 1, 2); }, "Error parsing zb::DDLNS::Anchor: 'Middle'",
         [](const DataDefinition& d) {
             const auto& s = *d._allCollections[0]->_sprites[0];
             EXPECT_EQ(s._anchor, DDLNS::Anchor::MiddleCenter);
             // The refused call passed 1 and 2 as coordinates; 0 shows that the name is parsed
             // before either is written.
             EXPECT_EQ(s._anchorX, 0);
         }},
        {"loop start outside loop-section",
         [](DataDefinition& d) {
             d.AnimationCollection().Add("a");
             d.Clip().Add("walk", "Loop");
         },
         [](DataDefinition& d) { d.Clip().LoopStart(3); },
         "Clip: Only allowed to set LoopStart when wrapmode is LoopSection",
         [](const DataDefinition& d) { EXPECT_EQ(d._allAnimations[0]->_clips[0]->_loopStart, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty chain suffices because the setup and the refused call work on the definition
        // directly, without Define().
        ChainDefinition d([](DataDefinition&) {});
        c.setup(d);
        EXPECT_EQ(refusal(c.refused, d), c.message);
        // Runs after the refusal on the same object, so a half-applied change would show.
        c.unchanged(d);
    }
}

TEST(DataDefinitionTest, LoopStartIsKeptOnALoopSectionClip) {
    ChainDefinition d([](DataDefinition& def) {
        def.AnimationCollection().Add("a");
        // The wrap mode has to be set before LoopStart, which looks at the mode of the current
        // clip and refuses any other one.
        def.Clip().Add("walk", "loopSection").LoopStart(3);
    });
    d.Define();
    EXPECT_EQ(d._allAnimations[0]->_clips[0]->_loopStart, 3);
}

TEST(DataDefinitionTest, ARefusalInsideDefineReachesItsCaller) {
    ChainDefinition d([](DataDefinition& def) {
        def.DefineTrigger("a");
        def.DefineTrigger("A");
    });
    // The second declaration is "A" but the message names "a", as the name is lower-cased before
    // it is reported.
    EXPECT_EQ(refusal([](DataDefinition& def) { def.Define(); }, d),
              "Duplicate trigger definition: a. Trigger names are not case sensitive.");
}

}  // namespace
}  // namespace zb
