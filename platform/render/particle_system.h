#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pf {

class Node;
class Sprite;
class SpriteRenderer;

// Bursts of sprites flying out from random points of an area, falling under gravity and fading:
// fireworks. The particles are child nodes made once when the component awakes. They move in
// steps of kStep (the frames between change nothing on the screen), and each is drawn with the
// sprite nearest its size, so that sprites painted at the sizes sparks take are copied at
// their own size rather than resampled.
class ParticleSystem : public Component {
  public:
    static constexpr float kStep = 1.f / 30.f;

    void setSprite(const Sprite* s) { sprites_.assign(1, s); }
    // The same picture at several sizes, smallest first.
    void setSprites(std::vector<const Sprite*> bySize) { sprites_ = std::move(bySize); }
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
    const Sprite* spriteFor(float worldSize) const;

    std::vector<const Sprite*> sprites_;
    Rect area_{-2.f, 0.f, 4.f, 3.f};
    std::vector<Color> colors_;
    int order_ = 6000;
    int capacity_ = 400;
    float rate_ = 3.f;
    float duration_ = 4.f;
    bool playing_ = false;
    float elapsed_ = 0.f;
    float nextBurst_ = 0.f;
    float sinceStep_ = 0.f;  // game time not yet moved through
    std::vector<Particle> particles_;
    size_t cursor_ = 0;
    int alive_ = 0;
};

}  // namespace pf
