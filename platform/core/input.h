#pragma once

#include <array>
#include <cstdint>

#include "platform/core/math.h"

namespace pf {

// Key codes the game reads. Values follow the usual ASCII-based codes (Escape is 27).
enum class Key : int {
    Escape = 27,
    O = 'o',
};

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
};

// Input state of one frame. The device (or a test) feeds raw events before the frame; the
// game reads the primary pointer (mouse, or the first finger mapped onto it) and keys.
// Screen positions are in pixels, origin at the bottom-left corner, y up.
class Input {
  public:
    // Reads.
    Vec2 mousePosition() const { return pointer_; }
    bool getMouseButton(int button = 0) const { return button == 0 && held_; }
    bool getMouseButtonDown(int button = 0) const { return button == 0 && down_; }
    bool getMouseButtonUp(int button = 0) const { return button == 0 && up_; }
    int touchCount() const { return touchActive_ ? 1 : 0; }
    Touch getTouch(int /*index*/) const { return touch_; }
    bool getKey(Key k) const { return keyIndex(k) >= 0 && keysHeld_[keyIndex(k)]; }
    bool getKeyDown(Key k) const { return keyIndex(k) >= 0 && keysDown_[keyIndex(k)]; }
    bool mousePresent() const { return mousePresent_; }

    // Feeding. Call beginFrame() once before the events of a frame.
    void beginFrame();
    void pointerMove(Vec2 screen);
    void pointerDown(Vec2 screen);
    void pointerUp(Vec2 screen);
    // Fingers drive the same primary pointer and also report as a touch.
    void touchDown(Vec2 screen);
    void touchMove(Vec2 screen);
    void touchUp(Vec2 screen);
    void keyDown(Key k);
    void keyUp(Key k);
    void releaseAll();

  private:
    static int keyIndex(Key k) {
        switch (k) {
            case Key::Escape:
                return 0;
            case Key::O:
                return 1;
        }
        return -1;
    }

    Vec2 pointer_{};
    bool held_ = false;
    bool down_ = false;
    bool up_ = false;
    bool mousePresent_ = false;
    bool touchActive_ = false;
    bool touchEndedThisFrame_ = false;
    Touch touch_{};
    std::array<bool, 2> keysHeld_{};
    std::array<bool, 2> keysDown_{};
};

}  // namespace pf
