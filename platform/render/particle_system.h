#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pf {

class Node;
class Sprite;
class SpriteRenderer;

// Bursts of sprites flying out from random points of an area, falling under gravity and fading:
// fireworks. The particles are child nodes made once when the component awakes.
class ParticleSystem : public Component {
  public:
    void setSprite(const Sprite* s) { sprite_ = s; }
    void setArea(Rect worldArea) { area_ = worldArea; }
    void setColors(std::vector<Color> colors) { colors_ = std::move(colors); }
    void setSortingOrder(int order) { order_ = order; }
    void setCapacity(int n) { capacity_ = n; }
    // Bursts per second while playing, for `duration` seconds.
    void setRate(float burstsPerSecond, float duration) {
        rate_ = burstsPerSecond;
        duration_ = duration;
    }

    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    int aliveCount() const;

    void awake() override;
    void update() override;
    void onDisable() override;

  private:
    struct Particle {
        Node* node = nullptr;
        SpriteRenderer* renderer = nullptr;
        Vec2 velocity{};
        float life = 0.f;
        float age = 0.f;
        float size = 1.f;
        Color color{};
        bool alive = false;
    };
    void burst();

    const Sprite* sprite_ = nullptr;
    Rect area_{-2.f, 0.f, 4.f, 3.f};
    std::vector<Color> colors_;
    int order_ = 6000;
    int capacity_ = 400;
    float rate_ = 3.f;
    float duration_ = 4.f;
    bool playing_ = false;
    float elapsed_ = 0.f;
    float nextBurst_ = 0.f;
    std::vector<Particle> particles_;
    size_t cursor_ = 0;
    int alive_ = 0;
};

}  // namespace pf
