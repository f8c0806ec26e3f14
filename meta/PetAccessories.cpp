// The accessories' shapes and their window icons, by kind: hats, crown and beret on the head's top, glasses on the
// eyes' line, bow tie, bandana and bell collar at the chin, the cape at the nape.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/toolkit/ProceduralArt.h"
#include "meta/PetArt.h"
#include "meta/PetMeshes.h"
#include "meta/PetModels.h"

namespace zb {

namespace {

// The order matters: an accessory whose name holds none of the known words takes its kind from
// this table by id, so moving an entry changes how such accessories look. The strings must be
// spelt as in the word table and in the branches that compare them, here and in the icon drawing.
const char* const kKinds[] = {"top hat", "straw hat",   "bow tie", "bandana", "sunglasses",
                              "crown",   "bell collar", "beret",   "cape",    "party hat"};

// Adds the offset, turn and scale to the builder's present transform while fn draws, then puts the
// old one back, so shapes drawn afterwards are not moved by it. Calls can be nested.
template <class F>
void inFrame(MeshBuilder& b, Vector3 at, Quaternion turn, Vector3 scale, F&& fn) {
    const Matrix4x4 saved = b.transform;
    b.transform = saved * Matrix4x4::TRS(at, turn, scale);
    fn();
    b.transform = saved;
}

// The party hat alone is coloured by id; the other kinds have fixed colours.
Color partyColour(int32_t accId) {
    return ProceduralArt::KindColor(accId);
}

}  // namespace

// Looks for known words in the name, without regard to case, and falls back to the id when there
// are none, so the result is one of the ten kinds even for an empty name.
std::string PetArt::AccessoryKind(int32_t accId, const std::string& name) {
    std::string lower = name;
    // The parameter is unsigned because tolower is undefined for negative values, which a plain
    // char can hold in non-ASCII text.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // The first word found wins, so the bare "hat" has to stay last: "Straw Hat" stops at "straw",
    // but with "hat" ahead of it would become a party hat. A word also counts inside a longer one.
    const std::pair<const char*, const char*> words[] = {
        {"top hat", "top hat"},  {"straw", "straw hat"},    {"bow", "bow tie"}, {"bandana", "bandana"},
        {"scarf", "bandana"},    {"glasses", "sunglasses"}, {"crown", "crown"}, {"collar", "bell collar"},
        {"bell", "bell collar"}, {"beret", "beret"},        {"cape", "cape"},   {"hat", "party hat"}};
    for (const auto& [word, kind] : words)
        if (lower.find(word) != std::string::npos) return kind;
    const int32_t n = static_cast<int32_t>(std::size(kKinds));
    // The second remainder keeps negative ids in range: -3 gives -3, then 7, a beret, and 12 gives
    // 2, a bow tie.
    return kKinds[((accId % n) + n) % n];
}

// Builds the mesh round the pet's head points. Lengths are multiples of the head's radius r, so
// one set of numbers fits every head size.
std::shared_ptr<Mesh> PetArt::AccessoryMesh(int32_t petId, int32_t accId, const std::string& name) {
    const std::string kind = AccessoryKind(accId, name);
    const PetModels::HeadPoints h = PetModels::HeadOf(petId);
    const float r = h.radius;
    // The lambda refers to kind, h and r by reference, so it has to run before this method
    // returns.
    return MeshBuilder::Make(
        [&](MeshBuilder& b) {
            if (kind == "top hat") {
                inFrame(b, h.top, Quaternion::Euler(-12, 0, 8), Vector3::one(), [&] {
                    // The brim starts 0.05 r below the head's top, which sets the tilted hat into
                    // the head instead of leaving a gap.
                    b.Tube({0, -0.05f * r, 0}, {0, 0.02f * r, 0}, 0.72f * r, 0.72f * r, Rgb(30, 30, 36), 14);
                    b.Tube({0, 0.0f, 0}, {0, 0.85f * r, 0}, 0.42f * r, 0.46f * r, Rgb(36, 36, 44), 12);
                    // At the band's height the hat is about 0.42 to 0.43 r wide in radius, so a
                    // band of 0.44 to 0.45 r lies just outside it and shows.
                    b.Tube({0, 0.08f * r, 0}, {0, 0.24f * r, 0}, 0.44f * r, 0.45f * r, Rgb(200, 40, 50), 12);
                });
            } else if (kind == "straw hat") {
                inFrame(b, h.top, Quaternion::Euler(-10, 0, -6), Vector3::one(), [&] {
                    b.Tube({0, -0.04f * r, 0}, {0, 0.03f * r, 0}, 1.05f * r, 1.0f * r, Rgb(236, 204, 110), 16);
                    b.Ellipsoid({0, 0.12f * r, 0}, {0.5f * r, 0.38f * r, 0.5f * r}, Rgb(226, 190, 96), 12, 5);
                    // The ribbon must be at least as wide as the dome's 0.5 r or it would vanish
                    // inside it.
                    b.Tube({0, 0.02f * r, 0}, {0, 0.16f * r, 0}, 0.52f * r, 0.5f * r, Rgb(60, 120, 200), 12);
                });
            } else if (kind == "bow tie") {
                inFrame(b, h.chin + Vector3{0, -0.1f * r, 0.05f * r}, Quaternion::Euler(-15, 0, 0), Vector3::one(),
                        [&] {
                            const Color32 c = Rgb(210, 40, 60);
                            b.Tube({-0.5f * r, 0, 0}, {0, 0, 0}, 0.24f * r, 0.04f * r, c, 6);
                            b.Tube({0.5f * r, 0, 0}, {0, 0, 0}, 0.24f * r, 0.04f * r, c, 6);
                            // The knot covers the middle, where the two cones narrow to 0.04 r and
                            // meet.
                            b.Ellipsoid({0, 0, 0.02f * r}, {0.1f * r, 0.1f * r, 0.08f * r}, Rgb(170, 20, 40), 6, 4);
                        });
            } else if (kind == "bandana") {
                // The z scale of 0.35 presses the cone flat into a hanging cloth; the band round
                // the neck needs its own frame to stay round.
                inFrame(b, h.chin + Vector3{0, 0.02f * r, -0.05f * r}, Quaternion::Euler(-25, 0, 0), {1, 1, 0.35f},
                        [&] {
                            b.Tube({0, 0, 0}, {0, -0.75f * r, 0.1f * r}, 0.55f * r, 0.0f, Rgb(220, 50, 50), 8);
                        });
                inFrame(b, h.chin + Vector3{0, 0.08f * r, -0.25f * r}, Quaternion::Euler(15, 0, 0), Vector3::one(),
                        [&] {
                            b.Tube({0, -0.06f * r, 0}, {0, 0.06f * r, 0}, 0.62f * r, 0.62f * r, Rgb(200, 40, 40), 12);
                        });
            } else if (kind == "sunglasses") {
                const Vector3 e = h.eyes + Vector3{0, 0.02f * r, 0.1f * r};
                for (float side : {-1.0f, 1.0f})
                    b.Ellipsoid(e + Vector3{side * 0.34f * r, 0, 0}, {0.22f * r, 0.17f * r, 0.05f * r}, Rgb(20, 24, 34),
                                10, 4);
                // The lenses' inner edges are at 0.34 - 0.22 = 0.12 r on each side, and the bridge
                // closes the gap between them.
                b.Box(e + Vector3{0, 0.06f * r, 0}, {0.14f * r, 0.025f * r, 0.025f * r}, Rgb(240, 200, 40));
                for (float side : {-1.0f, 1.0f})
                    b.Box(e + Vector3{side * 0.6f * r, 0.04f * r, -0.32f * r}, {0.025f * r, 0.025f * r, 0.32f * r},
                          Rgb(240, 200, 40));
            } else if (kind == "crown") {
                inFrame(b, h.top, Quaternion::Euler(-8, 0, 10), Vector3::one(), [&] {
                    const Color32 gold = Rgb(246, 196, 40);
                    b.Tube({0, -0.05f * r, 0}, {0, 0.28f * r, 0}, 0.5f * r, 0.52f * r, gold, 12);
                    for (int32_t i = 0; i < 5; ++i) {
                        // Five points 72 degrees apart, the first straight ahead on +z. They start
                        // at 0.26 r, a little under the band's upper edge at 0.28 r, so no gap
                        // shows.
                        const float a = 2.0f * Mathf::PI * static_cast<float>(i) / 5.0f;
                        const Vector3 base{0.42f * r * std::sin(a), 0.26f * r, 0.42f * r * std::cos(a)};
                        b.Tube(base, base + Vector3{0, 0.32f * r, 0}, 0.14f * r, 0.0f, gold, 5);
                        // The jewels move out from 0.42 to 0.5 r and down to a height of 0.14 r,
                        // which puts them on the band's outer face. Even points get red and odd
                        // ones blue.
                        b.Ellipsoid(base + Vector3{0.08f * r * std::sin(a), -0.12f * r, 0.08f * r * std::cos(a)},
                                    Vector3::one() * 0.07f * r, i % 2 == 0 ? Rgb(220, 30, 60) : Rgb(40, 120, 230), 5,
                                    3);
                    }
                });
            } else if (kind == "bell collar") {
                inFrame(b, h.chin + Vector3{0, 0.05f * r, -0.25f * r}, Quaternion::Euler(18, 0, 0), Vector3::one(),
                        [&] {
                            b.Tube({0, -0.07f * r, 0}, {0, 0.07f * r, 0}, 0.64f * r, 0.64f * r, Rgb(40, 150, 220), 14);
                            // At 0.66 r forward the bell hangs just in front of the collar, whose
                            // radius is 0.64 r.
                            b.Ellipsoid({0, -0.2f * r, 0.66f * r}, Vector3::one() * 0.18f * r, Rgb(250, 206, 50), 8, 5);
                        });
            } else if (kind == "beret") {
                inFrame(b, h.top + Vector3{0.1f * r, 0, 0}, Quaternion::Euler(-6, 0, -18), Vector3::one(), [&] {
                    b.Ellipsoid({0, 0.05f * r, 0}, {0.72f * r, 0.2f * r, 0.68f * r}, Rgb(150, 30, 60), 12, 5);
                    b.Tube({0, 0.2f * r, 0}, {0, 0.34f * r, 0}, 0.06f * r, 0.04f * r, Rgb(120, 20, 45), 5);
                });
            } else if (kind == "cape") {
                // A sheet from the nape back over the shoulders, flat across its fall.
                inFrame(b, h.nape, Quaternion::identity(), {1, 0.3f, 1}, [&] {
                    // The frame's y scale of 0.3 applies to the fall as well, so the drop of 1.2 r
                    // ends up as 0.36 r.
                    b.Tube({0, 0, 0}, {0, -1.2f * r, -2.1f * r}, 0.45f * r, 1.0f * r, Rgb(160, 40, 200), 10);
                });
                // The clasp is drawn outside the frame, so it is not flattened with the sheet.
                b.Ellipsoid(h.chin + Vector3{0, 0.05f * r, 0.05f * r}, Vector3::one() * 0.11f * r, Rgb(246, 196, 40), 6,
                            4);
            } else {
                // The party hat, and any kind without a branch above. The white ball at 1.12 r
                // hides the cone's tip at 1.1 r.
                inFrame(b, h.top, Quaternion::Euler(-10, 0, 14), Vector3::one(), [&] {
                    const Color c = partyColour(accId);
                    b.Tube({0, 0, 0}, {0, 1.1f * r, 0}, 0.42f * r, 0.0f, Color32::From(c), 10);
                    b.Ellipsoid({0, 1.12f * r, 0}, Vector3::one() * 0.12f * r, Rgb(250, 250, 250), 6, 4);
                });
            }
        },
        "Accessory");
}

}  // namespace zb
