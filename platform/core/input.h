#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "platform/core/math.h"

namespace pf {

// Key codes the game reads. Printable keys and Escape follow the usual ASCII-based codes
// (Escape is 27); the others lie above 255. Ctrl and Shift stand for either of the pair.
enum class Key : int {
    Backspace = 8,
    Enter = 13,
    Escape = 27,
    Space = ' ',
    Num0 = '0',  // the digits, of the main row or the keypad
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    A = 'a',
    D = 'd',
    H = 'h',
    M = 'm',
    N = 'n',
    O = 'o',
    Y = 'y',
    Z = 'z',
    Left = 0x100,
    Right,
    Up,
    Down,
    Tab,
    F1 = 0x110,
    F2,
    F11,
    Ctrl = 0x120,
    Shift,
};

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
};

// Input state of one frame. The device (or a test) feeds raw events; the game reads the
// primary pointer (mouse, or the first finger mapped onto it) and keys once a frame.
// Screen positions are in pixels, origin at the bottom-left corner, y up.
//
// A frame sees at most one change of the pointer's button and of each key: events that would
// change it again wait, in order, for the next frame. So a release and the next press that
// arrive between two frames are seen as two, in their order, each at its own position, and a
// key tapped between two frames reads as held for one frame.
class Input {
  public:
    // Reads.
    Vec2 mousePosition() const { return pointer_; }
    bool getMouseButton(int button = 0) const { return button == 0 && held_; }
    bool getMouseButtonDown(int button = 0) const { return button == 0 && down_; }
    bool getMouseButtonUp(int button = 0) const { return button == 0 && up_; }
    int touchCount() const { return touchActive_ ? 1 : 0; }
    Touch getTouch(int /*index*/) const { return touch_; }
    bool getKey(Key k) const { return keyIndex(k) >= 0 && keysHeld_[size_t(keyIndex(k))]; }
    bool getKeyDown(Key k) const { return keyIndex(k) >= 0 && keysDown_[size_t(keyIndex(k))]; }
    bool anyKeyDown() const {
        for (const bool down : keysDown_)
            if (down) return true;
        return false;
    }
    bool mousePresent() const { return mousePresent_; }
    // Wheel steps of this frame: y > 0 away from the player (scroll up), x > 0 to the right.
    Vec2 mouseScrollDelta() const { return wheel_; }

    // Feeding. Call beginFrame() once before the events of a frame: it also applies the events
    // that waited.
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
    // Wheel steps where the pointer is; the steps of a frame add up.
    void wheel(Vec2 steps);
    // Lets go of every key held, in turn with the events before (the window lost the keyboard).
    void releaseKeys();
    // Lets go of everything at once (the window lost the player): waiting events are dropped.
    void releaseAll();
    // Events waiting for a later frame.
    size_t pending() const { return count_; }

  private:
    static constexpr Key kKeyList[] = {
        Key::Enter, Key::Escape, Key::Space, Key::D,     Key::H,     Key::N,         Key::O,
        Key::Y,     Key::Z,      Key::Left,  Key::Right, Key::Up,    Key::Down,      Key::Tab,
        Key::F1,    Key::F2,     Key::F11,   Key::Ctrl,  Key::Shift, Key::Backspace, Key::Num0,
        Key::Num1,  Key::Num2,   Key::Num3,  Key::Num4,  Key::Num5,  Key::Num6,      Key::Num7,
        Key::Num8,  Key::Num9,   Key::M,     Key::A};
    static constexpr int kKeys = static_cast<int>(std::size(kKeyList));
    // Key code to its place in kKeyList (-1: not read), looked up once per call.
    static constexpr int kCodes = 0x130;
    static constexpr std::array<int8_t, kCodes> kIndex = [] {
        std::array<int8_t, kCodes> t{};
        t.fill(-1);
        for (int i = 0; i < kKeys; ++i) t[size_t(kKeyList[i])] = static_cast<int8_t>(i);
        return t;
    }();
    static constexpr int keyIndex(Key k) {
        const int code = static_cast<int>(k);
        return code >= 0 && code < kCodes ? kIndex[size_t(code)] : -1;
    }

    enum class Kind : uint8_t {
        Move,
        Down,
        Up,
        TouchDown,
        TouchMove,
        TouchUp,
        KeyDown,
        KeyUp,
        Wheel
    };
    struct Event {
        Kind kind = Kind::Move;
        int key = 0;
        Vec2 pos{};
    };
    void feed(const Event& e);
    bool mustWait(const Event& e) const;
    void apply(const Event& e);
    void press(Vec2 at);
    void release(Vec2 at);

    Vec2 pointer_{};
    bool held_ = false;
    bool down_ = false;
    bool up_ = false;
    bool pointerChanged_ = false;  // the button changed this frame
    bool mousePresent_ = false;
    bool touchActive_ = false;
    bool touchEndedThisFrame_ = false;
    Touch touch_{};
    Vec2 wheel_{};
    std::array<bool, kKeys> keysHeld_{};
    std::array<bool, kKeys> keysDown_{};
    std::array<bool, kKeys> keyChanged_{};
    // Events waiting for a later frame, oldest first (a ring; a full ring applies at once).
    std::array<Event, 64> queue_{};
    size_t head_ = 0;
    size_t count_ = 0;
};

}  // namespace pf
