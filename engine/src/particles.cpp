// Particle systems from property-list files: emission, motion under gravity, size,
// colour and spin from birth to death, drawn as textured quads in the node's space.
// Each system has its own random generator so that visuals never move the game's.
#include "engine/particles.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "current_director.hpp"
#include "engine/director.hpp"
#include "engine/files.hpp"
#include "engine/plist.hpp"
#include "engine/renderer.hpp"
#include "texture_cache.hpp"

namespace engine {

namespace {

// onEnter both looks up and schedules the step under this one key; two different keys would defeat
// its check.
constexpr const char* kStepKey = "ParticleSystem::step";

float real(const PlistValue& dict, const char* key, float fallback) {
    const PlistValue& v = dict[key];
    return v.isNone() ? fallback : static_cast<float>(v.asReal(fallback));
}

ParticleSystem::Config readConfig(const PlistValue& d) {
    ParticleSystem::Config c;
    c.texture = d["textureFileName"].asString();
    // The count sizes the particle pool in create. The lower bound matters because a negative
    // value would turn into a huge size there.
    c.maxParticles =
        std::clamp(static_cast<int>(d["maxParticles"].asInteger(c.maxParticles)), 0, 100000);
    c.duration = real(d, "duration", c.duration);
    c.emissionRate = real(d, "emissionRate", c.emissionRate);
    c.life = real(d, "particleLifespan", c.life);
    c.lifeVar = real(d, "particleLifespanVariance", c.lifeVar);
    c.angle = real(d, "angle", c.angle);
    c.angleVar = real(d, "angleVariance", c.angleVar);
    c.speed = real(d, "speed", c.speed);
    c.speedVar = real(d, "speedVariance", c.speedVar);
    c.gravity = {real(d, "gravityx", 0.0f), real(d, "gravityy", 0.0f)};
    c.sourceVar = {real(d, "sourcePositionVariancex", 0.0f),
                   real(d, "sourcePositionVariancey", 0.0f)};
    c.startSize = real(d, "startParticleSize", c.startSize);
    c.startSizeVar = real(d, "startParticleSizeVariance", c.startSizeVar);
    c.endSize = real(d, "finishParticleSize", c.endSize);
    c.endSizeVar = real(d, "finishParticleSizeVariance", c.endSizeVar);
    static constexpr const char* kChannels[4] = {"Red", "Green", "Blue", "Alpha"};
    for (int i = 0; i < 4; ++i) {
        const std::string ch = kChannels[i];
        c.startColor[i] = real(d, ("startColor" + ch).c_str(), c.startColor[i]);
        c.startColorVar[i] = real(d, ("startColorVariance" + ch).c_str(), c.startColorVar[i]);
        // The finish colour is read without a variance, so all particles of a system fade towards
        // the same colour.
        c.endColor[i] = real(d, ("finishColor" + ch).c_str(), c.endColor[i]);
    }
    c.startSpin = real(d, "rotationStart", c.startSpin);
    c.startSpinVar = real(d, "rotationStartVariance", c.startSpinVar);
    c.endSpin = real(d, "rotationEnd", c.endSpin);
    c.endSpinVar = real(d, "rotationEndVariance", c.endSpinVar);
    c.additive = d["blendAdditive"].asBoolean(false);
    return c;
}

}  // namespace

std::unique_ptr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
    auto ps = std::make_unique<ParticleSystem>();
    ps->file_ = plistFile;
    if (auto plist = readPlistAsset(plistFile); plist && plist->asDict()) {
        ps->config_ = readConfig(*plist);
    } else {
        reportMissingAsset(plistFile, assetExists(plistFile) ? "broken" : "missing");
        // With an empty pool the system never emits or draws, yet the caller still gets a valid
        // node.
        ps->config_.maxParticles = 0;
    }
    if (Director* d = currentDirector(); d && !ps->config_.texture.empty()) {
        const TextureInfo info = d->textures().acquire(ps->config_.texture);
        ps->textureId_ = info.id;
        ps->textureSize_ = {static_cast<float>(info.width), static_cast<float>(info.height)};
    }
    // The pool is sized once. Slots below live_ hold the living particles, and the rest are free
    // for emitOne to overwrite.
    ps->particles_.resize(static_cast<std::size_t>(ps->config_.maxParticles));
    ps->active_ = true;
    return ps;
}

ParticleSystem::~ParticleSystem() {
    // The picture goes with the last system that shows it, like a sprite's.
    if (Director* d = currentDirector(); d && textureId_ != 0) d->textures().release(textureId_);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // A system can enter again while its step is still scheduled, and it then keeps that timer.
    if (!isScheduled(kStepKey)) {
        scheduleEveryFrame(
            [this] {
                Director* d = currentDirector();
                advance(static_cast<float>(d ? d->frameDelta() : 1.0 / 60.0));
            },
            kStepKey);
    }
}

// Living particles vanish at once, and the elapsed time returns to zero so that a system with a
// set duration runs its full length again.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0.0f;
    emitCarry_ = 0.0f;
    live_ = 0;
}

// This also removes the living particles, unlike the end of the duration in advance, which stops
// births but lets the living ones finish.
void ParticleSystem::stopSystem() {
    active_ = false;
    live_ = 0;
    emitCarry_ = 0.0f;
}

void ParticleSystem::emitOne() {
    auto spread = [this](float var) {
        return var * (std::uniform_real_distribution<float>(-1.0f, 1.0f)(rng_));
    };
    // The caller must make sure that live_ is below the pool size; advance tests it before each
    // call.
    Particle& p = particles_[live_++];
    const Config& c = config_;
    p.pos = {spread(c.sourceVar.x), spread(c.sourceVar.y)};
    // Degrees, counter-clockwise in a y-up frame: 0 sends the particle right, 90 up.
    const float angle = (c.angle + spread(c.angleVar)) * std::numbers::pi_v<float> / 180.0f;
    const float speed = c.speed + spread(c.speedVar);
    p.vel = {std::cos(angle) * speed, std::sin(angle) * speed};
    // A life clamped to 0 ends in the same advance that emitted the particle, so it is never
    // drawn.
    p.life = std::max(0.0f, c.life + spread(c.lifeVar));
    p.age = 0.0f;
    p.size0 = std::max(0.0f, c.startSize + spread(c.startSizeVar));
    p.size1 = std::max(0.0f, c.endSize + spread(c.endSizeVar));
    p.spin0 = c.startSpin + spread(c.startSpinVar);
    p.spin1 = c.endSpin + spread(c.endSpinVar);
    for (int i = 0; i < 4; ++i) {
        p.c0[i] = std::clamp(c.startColor[i] + spread(c.startColorVar[i]), 0.0f, 1.0f);
        p.c1[i] = std::clamp(c.endColor[i], 0.0f, 1.0f);
    }
}

void ParticleSystem::advance(float dt) {
    if (active_) {
        elapsed_ += dt;
        if (config_.emissionRate > 0.0f) {
            // Fractions of a birth carry over between steps. At 100 a second and steps of 1/60,
            // the first step adds 1.67 and emits one, leaving 0.67; the second reaches 2.33 and
            // emits two.
            emitCarry_ += config_.emissionRate * dt;
            while (emitCarry_ >= 1.0f && live_ < particles_.size()) {
                emitOne();
                emitCarry_ -= 1.0f;
            }
            // A full system does not save up births for later.
            if (live_ == particles_.size()) emitCarry_ = std::min(emitCarry_, 1.0f);
        }
        // Tested after emission, so a duration of 0 still emits for one step. A negative duration
        // never ends by itself.
        if (config_.duration >= 0.0f && elapsed_ >= config_.duration) active_ = false;
    }
    for (std::size_t i = 0; i < live_;) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) {
            // The last living particle fills the gap, and i stays put so that this one is aged
            // too. With three alive and slot 0 dying, slot 2 is copied to slot 0 and live_ becomes
            // 2. Drawing order among particles is therefore not kept.
            p = particles_[--live_];
            continue;
        }
        // Velocity changes before position, so gravity already affects the movement in this same
        // step.
        p.vel = p.vel + config_.gravity * dt;
        p.pos = p.pos + p.vel * dt;
        ++i;
    }
}

void ParticleSystem::draw(Renderer& renderer, const Affine& world) {
    // Without a texture nothing is drawn, though advance goes on ageing the particles.
    if (live_ == 0 || textureId_ == 0) return;
    const float opacity = getOpacity() / 255.0f;
    for (std::size_t i = 0; i < live_; ++i) {
        const Particle& p = particles_[i];
        // Runs from 0 at birth to 1 at death and blends size, spin and colour alike. Halfway from
        // size 20 to size 0, the size is 10 and half is 5.
        const float t = p.life > 0.0f ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
        const float half = 0.5f * (p.size0 + (p.size1 - p.size0) * t);
        const float spin = (p.spin0 + (p.spin1 - p.spin0) * t) * std::numbers::pi_v<float> / 180.0f;
        // Clockwise spin in a y-up frame.
        const float cs = std::cos(spin), sn = std::sin(spin);
        auto corner = [&](float x, float y) {
            // Spin turns the corner about the particle's centre: at 90 degrees (1, 0) becomes (0,
            // -1). World comes last, so living particles follow the node when it moves.
            return world.apply({p.pos.x + x * cs + y * sn, p.pos.y - x * sn + y * cs});
        };
        Quad q;
        q.textureId = textureId_;
        q.additive = config_.additive;
        q.corners[0] = corner(-half, -half);
        q.corners[1] = corner(half, -half);
        q.corners[2] = corner(half, half);
        q.corners[3] = corner(-half, half);
        auto channel = [&](int k) {
            const float v = p.c0[k] + (p.c1[k] - p.c0[k]) * t;
            // Adding 0.5 rounds to the nearest step instead of cutting off: 0.5 gives 128.
            return static_cast<unsigned char>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
        };
        // The node's opacity scales alpha alone: a channel of 200 at opacity 128 gives 100.
        q.tint = {channel(0), channel(1), channel(2),
                  static_cast<unsigned char>(channel(3) * opacity)};
        renderer.drawQuad(q);
    }
}

}  // namespace engine
