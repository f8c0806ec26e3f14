/*
 * Computes a pet's pose from a state name and a time with plain sine waves. At takes the loop's
 * length from the motion table, wraps it with the time in a Wave, and lets the branch of that
 * state fill a PetPose; fields a branch leaves alone keep their standing defaults. sit, lie and
 * trot write a base pose, so a branch calls them first and then adds to or replaces their values.
 * Cycle counts are whole numbers, which lets a loop end in the pose it began with; a fractional
 * count would make the clip jump at its seam.
 */
#include "meta/PetPoses.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Math.h"

namespace zb {

namespace {

constexpr float kTau = 2.0f * Mathf::PI;

// Waves that repeat exactly over a loop of length L: `cycles` whole periods per loop, `phase` in periods.
struct Wave {
    // The length divides in s and u, so it must not be zero.
    float t, length;
    // A phase of 0.5 gives the opposite swing and 0.25 starts at the crest: s(2, 0.25) at t = 0 is
    // sin(90 degrees) = 1.
    float s(float cycles, float phase = 0.0f) const { return std::sin(kTau * (cycles * t / length + phase)); }
    // 0..1 once per period, peaked: a bark, a pant.
    float pulse(float cycles, float phase = 0.0f) const {
        // The negative half of the sine is cut, so half of each period rests at 0; the cube
        // narrows the peak, a sine of 0.5 giving only 0.125.
        const float v = std::max(0.0f, s(cycles, phase));
        return v * v * v;
    }
    float u() const { return t / length; }
};

// The offsets scale with the pet's legs and body, so one set of angles serves different builds.
// The legs hang under the body bone: +38 on the front pair cancels the body's -38.
void sit(PetPose& p, const PetLook& l) {
    p.bodyPitch = -38.0f;
    p.bodyY = -0.32f * l.legLength;
    p.bodyZ = -0.3f * l.bodyLength;
    p.legs[0] = p.legs[1] = 38.0f;   // the front legs upright
    p.legs[2] = p.legs[3] = -48.0f;  // the back legs folded forward along the ground
    p.neckPitch = 8.0f;
    p.headPitch = 26.0f;
    p.tailPitch = -55.0f;
}

void lie(PetPose& p, const PetLook& l) {
    // The offset counts from the standing place, hence the subtraction: a body height of 0.3 and a
    // hip height of 0.6 give -0.27.
    p.bodyY = l.bodyHeight + 0.03f - l.hipHeight();
    p.legs[0] = p.legs[1] = -80.0f;  // the front legs stretched forward
    p.legs[2] = p.legs[3] = -72.0f;
    p.neckPitch = 12.0f;
    p.headPitch = -10.0f;
    p.tailPitch = -45.0f;
}

// Diagonal legs move together, the second pair half a period behind the first.
void trot(PetPose& p, const Wave& w, float stride) {
    p.legs[0] = p.legs[3] = stride * w.s(1);
    p.legs[1] = p.legs[2] = stride * w.s(1, 0.5f);
    // Two bounces per loop, one per step, highest as the legs pass each other and lowest at full
    // stretch. The height grows with the stride: about 0.043 for 32 and 0.016 for 12.
    p.bodyY = 0.04f * stride / 30.0f * w.s(2, 0.25f);
    p.headPitch = 3.0f * w.s(2);
    p.tailYaw = 14.0f * w.s(1);
    p.tailPitch = 10.0f;
}

}  // namespace

const std::vector<PetPoses::Motion>& PetPoses::Motions() {
    static const std::vector<Motion> all = {{"LayIdle", 4.0f},
                                            {"Idle", 3.0f},
                                            {"IdleBarking", 1.5f},
                                            {"IdleDig", 1.2f},
                                            {"IdleSniff", 4.0f},
                                            {"SitIdle", 4.0f},
                                            {"SitScratch", 1.0f},
                                            {"ConfusedHeadSide", 3.0f},
                                            {"Sleeping", 4.0f},
                                            {"Hanging", 0.8f},
                                            {"Trot", 0.6f},
                                            {"Jump", 0.9f},
                                            {"BeggingForAttantion", 1.2f},
                                            {"Drink", 0.6f},
                                            {"BallPlay", 0.64f},
                                            {"Eat", 0.5f},
                                            {"Caress", 2.0f},
                                            {"LayRest", 4.0f},
                                            {"HungryGround", 3.0f},
                                            {"ShakingOff", 1.0f}};
    return all;
}

float PetPoses::LengthOf(std::string_view state) {
    // The trot on the spot has no table entry; it borrows Trot's length so that the two blend
    // partners stay in step.
    if (state == kTrotOnTheSpot) return LengthOf("Trot");
    for (const Motion& m : Motions())
        if (m.state == state) return m.length;
    // An unknown name still gets a non-zero length, which keeps the divisions in Wave valid.
    return 1.0f;
}

PetPose PetPoses::At(std::string_view state, float t, const PetLook& look) {
    const Wave w{t, LengthOf(state)};
    PetPose p;
    if (state == "Idle") {
        p.bodyY = 0.02f * w.s(2);
        p.neckPitch = 2.0f * w.s(1);
        p.headYaw = 14.0f * w.s(1);
        p.headPitch = 4.0f * w.s(2, 0.25f);
        p.tailYaw = 16.0f * w.s(3);
        p.tailPitch = 8.0f;
    } else if (state == "IdleBarking") {
        // Three barks in 1.5 seconds, the first peaking at 0.125 s; all the parts share this value
        // and so move as one.
        const float b = w.pulse(3);
        p.headPitch = -16.0f * b;
        p.neckPitch = -8.0f * b;
        p.bodyY = 0.07f * b;
        p.bodyPitch = -4.0f * b;
        p.legs[0] = p.legs[1] = -6.0f * b;
        p.tongue = 0.45f * b;
        p.tailYaw = 30.0f * w.s(6);
        p.tailPitch = 20.0f;
    } else if (state == "IdleDig") {
        p.bodyPitch = 12.0f;
        p.bodyY = -0.12f;
        p.legs[0] = -30.0f + 40.0f * w.s(3);
        p.legs[1] = -30.0f + 40.0f * w.s(3, 0.5f);
        p.legs[2] = p.legs[3] = 6.0f;
        p.neckPitch = 28.0f;
        p.headPitch = 16.0f;
        p.tailYaw = 24.0f * w.s(4);
        p.tailPitch = 25.0f;
    } else if (state == "IdleSniff") {
        p.bodyPitch = 6.0f;
        p.neckPitch = 46.0f + 5.0f * w.s(8);
        p.headPitch = 20.0f;
        p.headYaw = 26.0f * w.s(1);
        p.tailYaw = 10.0f * w.s(2);
    } else if (state == "SitIdle") {
        sit(p, look);
        p.bodyY += 0.015f * w.s(2);
        p.headYaw = 16.0f * w.s(1);
        p.tailYaw = 10.0f * w.s(2);
    } else if (state == "SitScratch") {
        sit(p, look);
        // Replaces the folded angle from sit for the back right leg alone, which swings between
        // -119 and -91 degrees.
        p.legs[3] = -105.0f + 14.0f * w.s(6);
        p.bodyRoll = -8.0f;
        p.headRoll = 22.0f;
        p.headYaw = 16.0f;
        p.eyes = 0.4f;
    } else if (state == "ConfusedHeadSide") {
        // Tripling and clamping the sine turns a sway into a held tilt: the full 28 degrees is
        // reached after about 0.16 s of the 3 s loop and kept until shortly before the side
        // changes.
        p.headRoll = 28.0f * Mathf::Clamp(3.0f * w.s(1), -1.0f, 1.0f);
        p.headYaw = 6.0f * w.s(1);
        p.headPitch = -4.0f;
        p.tailPitch = 5.0f;
    } else if (state == "Sleeping") {
        lie(p, look);
        p.bodyY += 0.035f * w.s(1);
        p.neckPitch = 42.0f;
        p.headPitch = 26.0f;
        p.eyes = 0.0f;
    } else if (state == "Hanging") {
        p.tongue = 1.0f;
        p.bodyY = 0.025f * w.s(4);
        p.headPitch = -6.0f + 3.0f * w.s(4);
        p.tailYaw = 30.0f * w.s(2);
        p.tailPitch = 18.0f;
    } else if (state == "Trot") {
        trot(p, w, 32.0f);
    } else if (state == kTrotOnTheSpot) {
        trot(p, w, 12.0f);
    } else if (state == "Jump") {
        // Progress of the flight: 0 up to 15% of the loop, 1 from 85% on, so the pet is airborne
        // from 0.135 s to 0.765 s of 0.9 s.
        const float a = Mathf::Clamp01((w.u() - 0.15f) / 0.7f);
        const float air = std::sin(Mathf::PI * a);
        // 1 at both ends of the loop, falling to 0 at about 14.8% of it, just before the flight
        // starts.
        const float crouch = std::max(0.0f, std::cos(kTau * w.u()) - 0.6f) / 0.4f;  // at the take-off and landing
        // 4a(1 - a) is a parabola that peaks at 1 for a = 0.5, so the top of the jump is 1.1.
        p.bodyY = 1.1f * 4.0f * a * (1.0f - a) - 0.14f * crouch;
        p.bodyPitch = -12.0f * std::sin(kTau * a);
        p.legs[0] = p.legs[1] = -35.0f * air;
        p.legs[2] = p.legs[3] = 35.0f * air;
        p.headPitch = -6.0f * air;
        p.tailPitch = 25.0f;
    } else if (state == "BeggingForAttantion") {
        sit(p, look);
        // Overrides the angles of sit but keeps its offsets, raising the body by 0.12 from the
        // seat.
        p.bodyPitch = -55.0f;
        p.bodyY += 0.12f;
        p.legs[0] = -62.0f + 22.0f * w.s(2);
        p.legs[1] = -62.0f + 22.0f * w.s(2, 0.5f);
        p.legs[2] = p.legs[3] = -32.0f;
        p.neckPitch = 10.0f;
        p.headPitch = 38.0f;
        p.tongue = 0.6f;
        p.tailYaw = 25.0f * w.s(4);
    } else if (state == "Drink" || state == "Eat") {
        const bool drink = state == "Drink";
        p.bodyPitch = 6.0f;
        p.legs[0] = p.legs[1] = -4.0f;
        p.neckPitch = (drink ? 55.0f : 50.0f) + (drink ? 4.0f : 7.0f) * w.s(2);
        p.headPitch = 30.0f;
        p.tongue = drink ? 0.6f + 0.4f * w.s(2) : 0.15f;
        p.tailYaw = 18.0f * w.s(1);
    } else if (state == "BallPlay") {
        p.neckPitch = -24.0f;
        p.headPitch = -32.0f + 8.0f * w.s(1);
        p.bodyY = 0.04f * w.s(1);
        p.legs[0] = p.legs[1] = -8.0f;
        p.tailYaw = 30.0f * w.s(2);
        p.tailPitch = 20.0f;
    } else if (state == "Caress") {
        p.bodyRoll = 6.0f * w.s(1);
        p.headRoll = 18.0f + 6.0f * w.s(1);
        p.headPitch = -8.0f;
        p.eyes = 0.25f;
        p.tongue = 0.3f;
        p.tailYaw = 34.0f * w.s(4);
        p.tailPitch = 15.0f;
    } else if (state == "LayIdle") {
        lie(p, look);
        p.headYaw = 18.0f * w.s(1);
        p.headPitch += 3.0f * w.s(2);
        p.tailYaw = 12.0f * w.s(2);
    } else if (state == "LayRest") {
        lie(p, look);
        p.neckPitch = 40.0f;
        p.headPitch = 12.0f;
        p.headYaw = 8.0f;
        // The cosine passes 0.97 only near the middle of the loop: the eyes begin to close at
        // about 46%, are shut at 50% and open again by 54%, some 0.3 s in all.
        p.eyes = 1.0f - std::max(0.0f, std::cos(kTau * (w.u() - 0.5f)) - 0.97f) / 0.03f;  // one blink
        p.tailYaw = 8.0f * w.s(1);
    } else if (state == "HungryGround") {
        lie(p, look);
        p.neckPitch = 48.0f;
        p.headPitch = 28.0f;
        p.headYaw = 10.0f;
        p.eyes = 0.55f;
        p.tailPitch = -60.0f;
        p.bodyY += 0.05f * w.pulse(1);  // a sigh
    } else if (state == "ShakingOff") {
        p.bodyRoll = 22.0f * w.s(6);
        p.headRoll = -25.0f * w.s(6, 0.1f);
        p.headYaw = 15.0f * w.s(6);
        p.tailYaw = 40.0f * w.s(6, 0.25f);
        p.bodyY = 0.03f * w.s(12);
        p.eyes = 0.3f;
    }
    return p;
}

}  // namespace zb
