// Shakes and the donut spin: they wander within their intensity and always come back to the exact origin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/DonutRotation.h"
#include "core/ObjectShake.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "tests/support/DebugLogOn.h"
#include "tests/support/EngineFixture.h"

namespace zb {
namespace {

class ShakeTest : public test::EngineTest {
  protected:
    test::DebugLogOn debugLog;  // the failure lines read here are debug lines
    void SetUp() override {
        EngineTest::SetUp();
        go = GameObject::Create("Shaken");
        go->setLocalPosition(origin);
        go->setLocalRotation(tilt);
    }

    GameObject* go = nullptr;
    const Vector3 origin{3, 4, 5};
    const Quaternion tilt = Quaternion::Euler(0, 0, 30);
};

TEST_F(ShakeTest, AFadingShakeStaysWithinItsIntensityAndEndsAtTheOrigin) {
    ObjectShake::AddShake(go, 2, 0.5f);
    bool moved = false, tilted = false;
    for (int i = 0; i < 5; ++i) {
        Frame(0.1f);
        const float d = Vector3::Distance(go->localPosition(), origin);
        EXPECT_LE(d, 2.0f * (1.0f - 0.2f * i) + 1e-4f);
        moved = moved || d > 0;
        tilted = tilted || !(go->localRotation() == tilt);
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(tilted);
    // Intensity spent (after at most one more frame of float residue): back at the origin, and the shake goes.
    for (int i = 0; i < 2 && go->GetComponent<ObjectShake>(); ++i) Frame(0.1f);
    EXPECT_EQ(go->localPosition(), origin);
    EXPECT_EQ(go->localRotation(), tilt);
    EXPECT_EQ(go->GetComponent<ObjectShake>(), nullptr);
}

TEST_F(ShakeTest, AnIntensityOfExactlyNothingEndsTheShake) {
    ObjectShake::AddShake(go, 2, 0.5f);  // loses 4 a second: 2, 1, then exactly 0 after two frames of 0.25 s
    Frame(0.25f);
    Frame(0.25f);
    EXPECT_NE(go->GetComponent<ObjectShake>(), nullptr);
    Frame(0.25f);  // nothing left: back at the origin and gone at the end of this frame
    EXPECT_EQ(go->GetComponent<ObjectShake>(), nullptr);
    EXPECT_EQ(go->localPosition(), origin);
    EXPECT_EQ(go->localRotation(), tilt);
}

TEST_F(ShakeTest, EachRotationComponentWobblesByAtMostAFifthOfTheIntensity) {
    const float intensity = 1.0f;
    ObjectShake::AddShakeForever(go, intensity);
    float widest[4] = {0, 0, 0, 0};
    for (int i = 0; i < 400; ++i) {
        Frame(0.01f);
        const Quaternion q = go->localRotation();
        const float d[4] = {q.x - tilt.x, q.y - tilt.y, q.z - tilt.z, q.w - tilt.w};
        for (int c = 0; c < 4; ++c) widest[c] = std::max(widest[c], std::fabs(d[c]));
    }
    for (int c = 0; c < 4; ++c) {
        EXPECT_LE(widest[c], 0.2f * intensity + 1e-6f) << c;
        EXPECT_GT(widest[c], 0.15f * intensity) << c;  // and uses most of that range
    }
}

TEST_F(ShakeTest, NoIntensityDoesNothingAndLeavesARunningShake) {
    ObjectShake::AddShake(go, 0, 1);
    ObjectShake::AddShake(go, -1, 1);
    EXPECT_EQ(go->GetComponent<ObjectShake>(), nullptr);
    ObjectShake::AddShakeForever(go, 1);
    ObjectShake* running = go->GetComponent<ObjectShake>();
    ObjectShake::AddShake(go, 0, 1);
    EXPECT_EQ(go->GetComponent<ObjectShake>(), running);
    EXPECT_TRUE(Logged("Adding shake"));
}

TEST_F(ShakeTest, ANewShakeStartsFromTheFirstOriginAndStopRestoresAtOnce) {
    ObjectShake::AddShakeForever(go, 1);
    for (int i = 0; i < 3; ++i) Frame(0.1f);
    ASSERT_NE(go->localPosition(), origin);
    ObjectShake::AddShake(go, 1, 1);  // the first shake is stopped first: the origin does not drift
    ASSERT_EQ(go->GetComponents<ObjectShake>().size(), 1u);
    EXPECT_EQ(go->GetComponent<ObjectShake>()->originPosition, origin);
    for (int i = 0; i < 100; ++i) Frame(0.1f);  // an endless shake would still run; this one has ended
    EXPECT_EQ(go->GetComponent<ObjectShake>(), nullptr);
    EXPECT_EQ(go->localPosition(), origin);

    ObjectShake::AddShakeForever(go, 1);
    for (int i = 0; i < 100; ++i) Frame(0.1f);
    EXPECT_NE(go->GetComponent<ObjectShake>(), nullptr);
    ObjectShake::Stop(go);
    EXPECT_EQ(go->GetComponent<ObjectShake>(), nullptr);
    EXPECT_EQ(go->localPosition(), origin);
    EXPECT_EQ(go->localRotation(), tilt);
}

TEST_F(ShakeTest, ThePositionShakeLeavesTheRotationAndTheOtherKindAlone) {
    ObjectShakePosition::AddShakeForever(go, 1);
    ObjectShake::AddShake(go, 1, 10);
    Frame(0.1f);
    ObjectShake::Stop(go);
    EXPECT_NE(go->GetComponent<ObjectShakePosition>(), nullptr);
    for (int i = 0; i < 3; ++i) {
        Frame(0.1f);
        EXPECT_EQ(go->localRotation(), tilt);
        EXPECT_LE(Vector3::Distance(go->localPosition(), origin), 1.0f + 1e-5f);
    }
    ObjectShakePosition::Stop(go);
    EXPECT_EQ(go->localPosition(), origin);
}

TEST_F(ShakeTest, DonutTurnsAboutYOnlyAndWrapsAfterEightSeconds) {
    go->setLocalRotation(Quaternion::Euler(20, 0, 10));
    auto* donut = go->AddComponent<DonutRotation>();
    for (int i = 0; i < 16; ++i) Frame(0.5f);
    EXPECT_NEAR(donut->angle, 0.0f, 1e-3f);
    for (int i = 0; i < 2; ++i) Frame(0.5f);
    EXPECT_NEAR(donut->angle, 45.0f, 1e-3f);
    const Vector3 e = go->localEulerAngles();
    EXPECT_NEAR(e.x, 20.0f, 1e-2f);
    EXPECT_NEAR(e.y, 45.0f, 1e-2f);
    EXPECT_NEAR(e.z, 10.0f, 1e-2f);
}

}  // namespace
}  // namespace zb
