#pragma once

// Internals shared by tween_engine.cpp and tween.cpp; nothing else includes this.

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/tween/tween_engine.h"

namespace pf {

struct TweenEngine::Impl {
    enum class Kind {
        Move,
        LocalMove,
        LocalMoveY,
        MoveY,
        Scale,
        Shake,
        Channel,
        Value,
        Wait,
        Sequence
    };

    static constexpr uint32_t kNone = UINT32_MAX;
    // Sums of 1/60 that should reach a boundary exactly fall short by a hair.
    static constexpr double kSlack = 1e-5;

    struct Child {
        uint32_t index;
        uint32_t generation;
        double start;  // within one cycle of the sequence
        double span;   // the child's delay and all its loops
    };

    struct Slot {
        uint32_t generation = 1;
        bool alive = false;
        Kind kind = Kind::Wait;

        double delay = 0.0;
        double duration = 0.0;  // one cycle; for a sequence, the end of its last child
        Ease ease = kDefaultEase;
        int loops = 1;
        LoopType loopType = LoopType::Restart;
        double step = 0.0;  // see Tween::stepped
        std::function<void()> onStart;
        std::function<void()> onComplete;

        bool started = false;
        bool paused = false;
        bool atEnd = false;    // a child that reached its end while its sequence played forward
        double elapsed = 0.0;  // own clock, delay included
        uint32_t parent = kNone;

        Node* node = nullptr;
        FloatChannel channel;
        std::function<float()> getter;
        std::function<void(float)> setter;
        Vec3 from{};
        Vec3 to{};

        float strength = 0.f;
        int vibrato = 10;
        float randomness = 90.f;
        bool snapping = false;
        bool fadeOut = true;
        std::vector<Vec2> points;  // shake waypoints, offsets from `from`

        std::vector<Child> children;
        double lastStart = 0.0;
        long long cycle = 0;  // the sequence's cycle and position in it (-1: before the start)
        double pos = -1.0;

        void reset();
    };

    // A place in a tween's timeline: loop `cycle`, `time` seconds into it.
    struct Pos {
        long long cycle;
        double time;
    };

    Slot* find(uint32_t index, uint32_t generation) const {
        if (index >= slots.size()) return nullptr;
        Slot* s = slots[index].get();
        return s->alive && s->generation == generation ? s : nullptr;
    }
    Slot* find(const Tween& t) const {
        return t.engine_ == owner ? find(t.index_, t.generation_) : nullptr;
    }
    // The live slot behind a handle, or null.
    static Slot* of(const Tween& t) { return t.engine_ ? t.engine_->impl_->find(t) : nullptr; }
    static Impl* engineOf(const Tween& t) { return t.engine_ ? t.engine_->impl_.get() : nullptr; }
    bool alive(uint32_t index, uint32_t generation) const { return find(index, generation); }

    Tween create(Kind kind, float duration);
    Tween createNodeTween(Kind kind, Node& node, Vec3 target, float duration);
    void retire(uint32_t index);
    void flush();

    double cycleLength(const Slot& s) const;
    int loopCount(const Slot& s) const;  // -1 endless
    double totalLength(const Slot& s) const;

    Pos locate(const Slot& s, double active) const;
    bool seek(uint32_t index, uint32_t generation, double elapsed, bool forward);
    bool begin(uint32_t index, uint32_t generation);
    bool render(uint32_t index, uint32_t generation, Pos p);
    bool renderSequence(uint32_t index, uint32_t generation, Pos p);
    bool moveChildren(uint32_t index, uint32_t generation, double from, double to);
    bool rewindChildren(uint32_t index, uint32_t generation);
    bool rewind(uint32_t index, uint32_t generation);
    void finish(uint32_t index, uint32_t generation);
    void complete(uint32_t index, uint32_t generation);
    void makeShake(Slot& s);
    bool fire(uint32_t index, uint32_t generation, std::function<void()> Slot::*callback,
              bool once);

    // Calls `step(index, generation)` for each free-standing tween that is alive and not
    // paused, in creation order, while busy. Tweens made meanwhile wait for the next pass.
    template <class Step>
    void eachRunning(Step step);

    void add(uint32_t seqIndex, uint32_t seqGeneration, Tween child, double start);
    void kill(const Tween& t, bool complete);

    // Marks the engine busy while callbacks run, so that retired slots keep their state
    // (the callback that retired them may be running out of them) until it is over.
    struct Busy {
        explicit Busy(Impl& i) : impl(i) { ++impl.depth; }
        ~Busy() {
            if (--impl.depth == 0) impl.flush();
        }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
        Impl& impl;
    };

    TweenEngine* owner = nullptr;
    std::vector<std::unique_ptr<Slot>> slots;  // boxes keep addresses stable while slots grow
    std::vector<uint32_t> freeList;
    std::vector<uint32_t> graveyard;
    struct Entry {
        uint32_t index;
        uint32_t generation;
    };
    std::vector<Entry> running;  // free-standing tweens in creation order
    int aliveCount = 0;
    int depth = 0;
    bool updating = false;
    std::minstd_rand rng{0x7e4f01du};
};

template <class Step>
void TweenEngine::Impl::eachRunning(Step step) {
    Busy busy(*this);
    std::erase_if(running, [this](const Entry& e) {
        const Slot* s = find(e.index, e.generation);
        return !s || s->parent != kNone;
    });
    const size_t count = running.size();
    for (size_t i = 0; i < count; ++i) {
        const Entry e = running[i];
        const Slot* s = find(e.index, e.generation);
        if (!s || s->paused || s->parent != kNone) continue;
        step(e.index, e.generation, *s);
    }
}

}  // namespace pf
