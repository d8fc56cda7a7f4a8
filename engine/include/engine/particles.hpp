// A particle system loaded from a property-list file (keys in assets/particles/FORMAT.md).
// It emits from its own position; restart begins the emission again from the start,
// stop ends the emission and clears the live particles.
#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/node.hpp"
#include "engine/platform.hpp"

namespace engine {

class ParticleSystem : public Node {
  public:
    static std::unique_ptr<ParticleSystem> create(const std::string& plistFile);
    ~ParticleSystem() override;
    // Starts the emission again from the beginning.
    void resetSystem();
    // Stops emitting and clears the live particles.
    void stopSystem();
    bool isActive() const { return active_; }
    int liveParticles() const { return static_cast<int>(live_); }

    const char* typeName() const override { return "ParticleSystem"; }
    std::string textureName() const override { return file_; }
    void draw(Renderer& renderer, const Affine& world) override;
    void onEnter() override;

    // Emitter settings as read from the file.
    struct Config {
        std::string texture;
        int maxParticles = 100;
        float duration = -1.0f;
        float emissionRate = 10.0f;
        float life = 1.0f, lifeVar = 0.0f;
        float angle = 90.0f, angleVar = 0.0f;
        float speed = 100.0f, speedVar = 0.0f;
        Vec2 gravity;
        Vec2 sourceVar;
        float startSize = 16.0f, startSizeVar = 0.0f, endSize = 16.0f, endSizeVar = 0.0f;
        float startColor[4] = {1, 1, 1, 1}, startColorVar[4] = {0, 0, 0, 0};
        float endColor[4] = {1, 1, 1, 0};
        float startSpin = 0.0f, startSpinVar = 0.0f, endSpin = 0.0f, endSpinVar = 0.0f;
        bool additive = false;
    };

  private:
    struct Particle {
        Vec2 pos, vel;
        float life, age;
        float size0, size1, spin0, spin1;
        float c0[4], c1[4];
    };
    void advance(float dt);
    void emitOne();

    std::string file_;
    Config config_;
    int textureId_ = 0;
    Size textureSize_;
    std::vector<Particle> particles_;
    std::size_t live_ = 0;
    bool active_ = false;
    float elapsed_ = 0.0f;
    float emitCarry_ = 0.0f;
    std::mt19937 rng_{12345u};
};

}  // namespace engine
