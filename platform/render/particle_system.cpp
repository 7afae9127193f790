/*
 * Keeps a fixed pool of spark nodes and reuses it as a ring. Once awake() has built the pool,
 * play() restarts a clock, update() advances it and calls burst() when one is due, then ages and
 * moves the live sparks. alive_ mirrors the number of set alive flags, so code that changes a flag
 * must change the count too: update() rests when it is zero and nothing is playing.
 */
#include "platform/render/particle_system.h"

#include <cmath>

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace pf {

void ParticleSystem::awake() {
    // The pool is sized here alone, so a later setCapacity() does not change it.
    particles_.resize(size_t(capacity_));
    for (int i = 0; i < capacity_; ++i) {
        Node& n = scene().createNode("particle", &node());
        auto& r = n.add<SpriteRenderer>();
        r.setSortingOrder(order_);
        n.setActive(false);
        particles_[size_t(i)].node = &n;
        particles_[size_t(i)].renderer = &r;
    }
    if (colors_.empty()) {
        colors_ = {Color::hex(0xffd54a), Color::hex(0xff6b6b), Color::hex(0x6bd0ff),
                   Color::hex(0x9dff7a), Color::hex(0xff9df0), Color::hex(0xffffff)};
    }
}

void ParticleSystem::play() {
    playing_ = true;
    elapsed_ = 0.f;
    nextBurst_ = 0.f;
    sinceStep_ = kStep;  // the first burst at once
}

const Sprite* ParticleSystem::spriteFor(float worldSize) const {
    const Sprite* best = nullptr;
    float off = 0.f;
    for (const Sprite* s : sprites_) {
        if (!s) continue;
        const float d = std::abs(s->size().x - worldSize);
        if (!best || d < off) {
            best = s;
            off = d;
        }
    }
    return best;
}

// Ends new bursts only; update() keeps moving the live sparks until their life runs out.
void ParticleSystem::stop() {
    playing_ = false;
}

int ParticleSystem::aliveCount() const {
    return alive_;
}

void ParticleSystem::onDisable() {
    playing_ = false;
    for (Particle& p : particles_) {
        p.alive = false;
        if (p.node) p.node->setActive(false);
    }
    alive_ = 0;
}

void ParticleSystem::burst() {
    if (particles_.empty()) return;
    Random& rnd = scene().random();
    const Vec2 center{area_.x + rnd.value() * area_.w, area_.y + rnd.value() * area_.h};
    const Color color = colors_[size_t(rnd.range(0, static_cast<int>(colors_.size())))];
    const int count = 26 + rnd.range(0, 10);
    const float speed = 1.2f + rnd.value() * 0.9f;
    for (int i = 0; i < count; ++i) {
        Particle& p = particles_[cursor_];
        cursor_ = (cursor_ + 1) % particles_.size();
        // Once the ring has wrapped, cursor_ points at the spark launched longest ago and takes it
        // over even if still alive. Such a spark is already counted, so only a dead slot raises
        // alive_.
        if (!p.alive) ++alive_;
        const float a =
            (static_cast<float>(i) + rnd.value() * 0.5f) / static_cast<float>(count) * 6.2831853f;
        const float v = speed * (0.65f + 0.35f * rnd.value());
        p.velocity = {std::cos(a) * v, std::sin(a) * v};
        p.life = 1.1f + rnd.value() * 0.6f;
        p.age = 0.f;
        p.size = 0.08f + rnd.value() * 0.06f;
        p.color = color;
        p.alive = true;
        p.renderer->setSortingOrder(order_);
        p.node->setPosition({center.x, center.y, -1.f});
        p.node->setActive(true);
    }
}

void ParticleSystem::update() {
    // Once the last spark has faded there is nothing to move or show until the next play().
    if (!playing_ && alive_ == 0) return;
    sinceStep_ += time().deltaTime();
    // The tolerance lets frame times that add up a hair short of kStep, such as two of 0.01665 s,
    // still make a step.
    if (sinceStep_ < kStep - 1e-4f) {
        scene().requestFrameIn(kStep - sinceStep_);
        return;
    }
    scene().requestFrameIn(kStep);
    const float dt = sinceStep_;
    sinceStep_ = 0.f;
    if (playing_) {
        elapsed_ += dt;
        // A long frame may fire several bursts here. Testing rate_ first keeps a zero rate from
        // reaching the division.
        while (rate_ > 0.f && elapsed_ >= nextBurst_ && elapsed_ <= duration_) {
            burst();
            nextBurst_ += 1.f / rate_;
        }
        if (elapsed_ > duration_) playing_ = false;
    }
    for (Particle& p : particles_) {
        if (!p.alive) continue;
        p.age += dt;
        if (p.age >= p.life) {
            p.alive = false;
            --alive_;
            p.node->setActive(false);
            continue;
        }
        p.velocity.y -= 1.6f * dt;
        p.velocity = p.velocity * (1.f - 0.9f * dt);
        Vec3 pos = p.node->position();
        p.node->setPosition({pos.x + p.velocity.x * dt, pos.y + p.velocity.y * dt, pos.z});
        const float k = p.age / p.life;
        // Full opacity for the first 70% of life, then linear to nothing: k = 0.85 gives 0.5.
        const float fade = k < 0.7f ? 1.f : 1.f - (k - 0.7f) / 0.3f;
        p.renderer->setColor(p.color.withAlpha(fade));
        const float s = p.size * (1.f - 0.4f * k);
        const Sprite* sprite = spriteFor(s);
        p.renderer->setSprite(sprite);
        const float w = sprite ? sprite->size().x : 1.f;
        // Dividing by the sprite's width makes it s units wide: s = 0.08 with a 0.1 wide sprite
        // scales by 0.8.
        p.node->setLocalScale(Vec3::all(w > 0.f ? s / w : s));
    }
}

}  // namespace pf
