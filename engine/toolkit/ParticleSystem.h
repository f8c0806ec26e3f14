// A simple particle system: particles born at the object with a start colour, size, speed and lifetime, flying
// outwards in the x-y plane, drawn as quads of a frame (or soft dots). It draws from a random stream of its own, so
// that effects never change the game's shared random draws.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/toolkit/SpriteCollection.h"

namespace zb {

class ParticleSystem : public Renderer {
  public:
    ParticleSystem();

    // ---- settings
    Color startColor = Color::white();
    float startSize = 16.0f;     // local units
    float startSpeed = 100.0f;   // local units per second
    float startLifetime = 1.0f;  // seconds
    float emissionRate = 10.0f;  // particles per second while playing
    bool enableEmission = true;
    int32_t maxParticles = 200;
    bool loop = true;
    float duration = 1.0f;  // seconds of emission per cycle
    bool playOnAwake = false;
    float gravity = 0.0f;          // local units per second², pulling towards -y
    float spreadDegrees = 360.0f;  // directions within this angle around +y
    // The frame each particle shows; a soft dot when unset or missing.
    std::string collection, frame;

    // ---- control
    void Play();
    // Stops emitting; live particles fly out their life.
    void Stop();
    // Removes every live particle.
    void Clear();
    void Pause() { paused_ = true; }
    void Emit(int32_t count);
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int32_t particleCount() const { return static_cast<int32_t>(particles_.size()); }
    float time() const { return time_; }
    // Advances the simulation by `dt` seconds (Update calls it with the frame time).
    void Simulate(float dt);

    struct Particle {
        Vector3 position;  // local
        Vector3 velocity;
        float lifetime = 1.0f;
        float remaining = 1.0f;
        float size = 1.0f;
        Color color;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    void Awake() override;
    void Update() override;
    void Draw(RenderList& list) override;

  private:
    void spawn();
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    float emitCarry_ = 0.0f;
    std::minstd_rand rng_;
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace zb
