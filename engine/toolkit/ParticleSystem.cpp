/*
 * Simulates short-lived particles on the CPU and draws them as one mesh of quads. Update feeds the
 * frame time to Simulate, which ages and moves the live particles and then, while playing, emits
 * new ones through spawn. Emit uses the same spawn, so both obey maxParticles. Draw rebuilds the
 * shared mesh from the particle list in the object's local space, so live particles move along
 * with the object.
 */
#include "engine/toolkit/ParticleSystem.h"

#include <cmath>

#include "engine/base/Time.h"
#include "engine/render/RenderList.h"
#include "engine/scene/GameObject.h"

namespace zb {
namespace {

std::shared_ptr<Texture> dotTexture() {
    static std::shared_ptr<Texture> t = [] {
        auto tex = std::make_shared<Texture>("particle dot", 32, 32);
        for (int32_t y = 0; y < 32; ++y)
            for (int32_t x = 0; x < 32; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f - 16.0f) / 16.0f;
                const float dy = (static_cast<float>(y) + 0.5f - 16.0f) / 16.0f;
                // The squared falloff softens the rim: halfway out a is 0.5 and the alpha is 0.25
                // * 255, rounded to 64.
                const float a = Mathf::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
                tex->SetPixel(x, y, Color32(255, 255, 255, static_cast<uint8_t>(std::lround(a * a * 255.0f))));
            }
        return tex;
    }();
    return t;
}

// Gives each system a different seed, and the same seeds again when systems are created in the
// same order.
uint32_t nextSeed() {
    static uint32_t seed = 12345;
    return seed += 7919;
}

}  // namespace

ParticleSystem::ParticleSystem() : rng_(nextSeed()), mesh_(std::make_shared<Mesh>("particles")) {}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // The cycle restarts only from a stopped state; Play after Pause goes on where it was.
    if (!playing_) time_ = 0.0f;
    playing_ = true;
    paused_ = false;
}

void ParticleSystem::Stop() {
    playing_ = false;
    paused_ = false;
    emitCarry_ = 0.0f;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int32_t count) {
    for (int32_t i = 0; i < count; ++i) spawn();
}

void ParticleSystem::spawn() {
    if (static_cast<int32_t>(particles_.size()) >= maxParticles) return;
    std::uniform_real_distribution<float> unit(-0.5f, 0.5f);
    // A spread of 60 gives angles from 60 to 120 degrees, centred on straight up.
    const float angle = (90.0f + unit(rng_) * spreadDegrees) * Mathf::Deg2Rad;
    Particle p;
    p.velocity = Vector3{std::cos(angle), std::sin(angle), 0} * startSpeed;
    // The lifetime is kept above zero because Draw divides by it.
    p.lifetime = p.remaining = startLifetime > 0.0f ? startLifetime : 0.0001f;
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (paused_ || dt <= 0.0f) return;
    for (auto& p : particles_) {
        p.remaining -= dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before emission, which frees their places under maxParticles. New ones
    // first move in the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.remaining <= 0.0f; });
    if (!playing_) return;
    time_ += dt;
    if (enableEmission) {
        // Whole particles are taken from the running sum and the fraction is carried over: a rate
        // of 10 with dt 0.25 adds 2.5, so two are born and 0.5 waits. Births refused at the limit
        // are still paid for, so no backlog builds up.
        emitCarry_ += emissionRate * dt;
        while (emitCarry_ >= 1.0f) {
            emitCarry_ -= 1.0f;
            spawn();
        }
    }
    if (time_ >= duration) {
        // The overshoot is kept, so 1.2 seconds into a 1 second cycle becomes 0.2. The divisor 1
        // stands in for a non-positive duration, since fmod by zero gives NaN.
        if (loop)
            time_ = std::fmod(time_, duration > 0.0f ? duration : 1.0f);
        else
            Stop();
    }
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Draw(RenderList& list) {
    if (particles_.empty()) return;
    GameObject* g = gameObject();
    std::shared_ptr<Texture> tex;
    Rect uv{0, 0, 1, 1};
    if (!frame.empty()) {
        if (auto c = SpriteCollection::Find(collection))
            if (const SpriteDefinition* d = c->Get(c->GetSpriteIdByName(frame))) {
                tex = d->texture;
                uv = d->uvRect;
            }
    }
    // Covers an unset frame, an unknown collection and a frame without a texture alike.
    if (!tex) tex = dotTexture();
    Mesh& m = *mesh_;
    m.Clear();
    m.vertices.reserve(particles_.size() * 4);
    for (const Particle& p : particles_) {
        const float h = p.size * 0.5f;
        // Taken before the four corners are added, so it is the index of this quad's lower left
        // one.
        const auto base = static_cast<int32_t>(m.vertices.size());
        m.vertices.insert(m.vertices.end(), {p.position + Vector3{-h, -h, 0}, p.position + Vector3{h, -h, 0},
                                             p.position + Vector3{-h, h, 0}, p.position + Vector3{h, h, 0}});
        m.uv.insert(m.uv.end(),
                    {{uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}});
        Color c = p.color;
        // Fades out in a straight line over the particle's life.
        c.a *= Mathf::Clamp01(p.remaining / p.lifetime);
        const Color32 c32 = Color32::From(c);
        m.colors32.insert(m.colors32.end(), {c32, c32, c32, c32});
        m.triangles.insert(m.triangles.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
    }
    DrawItem item;
    item.kind = DrawKind::Particles;
    item.owner = g;
    item.world = g->localToWorldMatrix();
    item.mesh = mesh_;
    item.texture = tex;
    item.layer = g->layer();
    item.sortingOrder = sortingOrder;
    item.depth = g->position().z;
    list.Add(std::move(item));
}

}  // namespace zb
