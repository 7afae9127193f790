/*
 * Keeps tweens in reusable slots and moves them along a timeline of absolute times. update hands a
 * running slot's new elapsed time to seek, which begins the tween once its delay has passed, turns
 * the time into a cycle and a position with locate, and lets render write the value. A sequence
 * renders by seeking its children, so the same path recurses, forwards or backwards. Callbacks may
 * retire a tween halfway, so these methods take index and generation and report false once it is
 * gone, and retire leaves slot contents in place while depth is above zero.
 */
#include "platform/tween/tween_engine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/core/node.h"
#include "platform/tween/easing.h"
#include "platform/tween/tween_engine_impl.h"

namespace pf {

// generation is not reset here: retire has advanced it, and it must keep its value so that handles
// to the earlier tween do not match the slot's next one.
void TweenEngine::Impl::Slot::reset() {
    alive = false;
    kind = Kind::Wait;
    delay = 0.0;
    duration = 0.0;
    ease = kDefaultEase;
    loops = 1;
    loopType = LoopType::Restart;
    step = 0.0;
    onStart = nullptr;
    onComplete = nullptr;
    started = false;
    paused = false;
    atEnd = false;
    elapsed = 0.0;
    parent = kNone;
    node = nullptr;
    channel = {};
    getter = nullptr;
    setter = nullptr;
    from = {};
    to = {};
    strength = 0.f;
    vibrato = 10;
    randomness = 90.f;
    snapping = false;
    fadeOut = true;
    points.clear();
    children.clear();
    lastStart = 0.0;
    cycle = 0;
    // Lies before any child's start, since add clamps starts to zero, so the first move counts as
    // forward even when it goes to time 0.
    pos = -1.0;
}

// --- slots ----------------------------------------------------------------------------------

Tween TweenEngine::Impl::create(Kind kind, float duration) {
    // Slots are held by pointer, so Slot references further up the stack stay valid when a
    // callback creates a tween and the vector grows.
    uint32_t index;
    if (!freeList.empty()) {
        index = freeList.back();
        freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back(std::make_unique<Slot>());
    }
    Slot& s = *slots[index];
    s.alive = true;
    s.kind = kind;
    s.duration = std::max(0.f, duration);
    ++aliveCount;
    // Entries of dead tweens are dropped at the start of each update; if nothing updates,
    // keep the list from growing anyway.
    if (!updating && running.size() > 2 * static_cast<size_t>(aliveCount) + 32) {
        // With 10 tweens alive the list is swept once it holds more than 52 entries.
        std::erase_if(running, [this](const Entry& e) { return !alive(e.index, e.generation); });
    }
    running.push_back({index, s.generation});
    return Tween(owner, index, s.generation);
}

// The slot keeps a bare pointer to the node, and begin and render use it unchecked, so a node's
// tweens have to be killed before the node goes away.
Tween TweenEngine::Impl::createNodeTween(Kind kind, Node& node, Vec3 target, float duration) {
    Tween t = create(kind, duration);
    Slot& s = *slots[t.index_];
    s.node = &node;
    s.to = target;
    return t;
}

// Clearing alive and advancing the generation come first, so the tween counts as gone before its
// children are visited. Retiring a dead slot does nothing, which lets killAll reach a child both
// through its sequence and by its own index.
void TweenEngine::Impl::retire(uint32_t index) {
    Slot& s = *slots[index];
    if (!s.alive) return;
    s.alive = false;
    ++s.generation;
    --aliveCount;
    for (const Child& c : s.children) {
        if (alive(c.index, c.generation)) retire(c.index);
    }
    // A setter runs straight from its slot, and callers up the stack still hold references to it.
    // Resetting now would destroy the function while it executes, so the slot waits in the
    // graveyard and cannot be reused until flush.
    if (depth > 0) {
        graveyard.push_back(index);
    } else {
        s.reset();
        freeList.push_back(index);
    }
}

void TweenEngine::Impl::flush() {
    // Indexing with a fresh size check tolerates the graveyard growing while a reset destroys
    // captured callback state.
    for (size_t i = 0; i < graveyard.size(); ++i) {
        slots[graveyard[i]]->reset();
        freeList.push_back(graveyard[i]);
    }
    graveyard.clear();
}

// --- timeline -------------------------------------------------------------------------------

double TweenEngine::Impl::cycleLength(const Slot& s) const {
    return s.duration;
}

// Returns -1 for an endless tween without a parent, otherwise at least 1.
int TweenEngine::Impl::loopCount(const Slot& s) const {
    // Endless loops of nothing would never end; inside a sequence a child plays its loops once.
    if (s.duration <= 0.0 || s.loops == 0) return 1;
    if (s.loops < 0) return s.parent == kNone ? -1 : 1;
    return s.loops;
}

// Leaves out the delay. The infinite length keeps seek from finding an endless tween done.
double TweenEngine::Impl::totalLength(const Slot& s) const {
    const int n = loopCount(s);
    return n < 0 ? HUGE_VAL : s.duration * n;
}

// With a 1 s cycle, 2.5 s of active time is cycle 2 at 0.5. An exact 2.0 is cycle 2 at 0, the
// start of the next cycle rather than the end of the last. The max absorbs a tiny negative
// remainder from rounding.
TweenEngine::Impl::Pos TweenEngine::Impl::locate(const Slot& s, double active) const {
    const double d = cycleLength(s);
    if (d <= 0.0) return {0, 0.0};
    const double k = std::floor(active / d);
    return {static_cast<long long>(k), std::max(0.0, active - k * d)};
}

// Takes an absolute time, delay included, so a sequence can place a child anywhere. With delay
// 0.5, duration 1 and two loops, elapsed 1.7 gives active time 1.2, which is cycle 1 at 0.2;
// elapsed 2.5 is the end. False means the tween no longer exists, which includes having just
// finished here.
bool TweenEngine::Impl::seek(uint32_t index, uint32_t generation, double elapsed, bool forward) {
    Slot* s = find(index, generation);
    if (!s) return false;
    s->elapsed = elapsed;
    if (!s->started) {
        // The slack starts a tween whose summed frame times fall a rounding error short of the
        // delay.
        if (elapsed + kSlack < s->delay) return true;
        if (!begin(index, generation)) return false;
    }
    const double active = std::max(0.0, elapsed - s->delay);
    const int n = loopCount(*s);
    const bool done = n >= 0 && active + kSlack >= totalLength(*s);
    // The end is pinned to the last cycle's full length. For two 1 s loops at active time 2.0,
    // locate would answer cycle 2 at 0 and put the value back at its start.
    const Pos p = done ? Pos{n - 1, cycleLength(*s)} : locate(*s, active);
    if (!render(index, generation, p)) return false;
    if (!done) {
        // Leaving the end again, as in a yoyo's way back, lets onComplete run on the next forward
        // pass.
        s->atEnd = false;
        return true;
    }
    // A tween on its own is retired at its end; a child stays alive so that its sequence can play
    // it again.
    if (s->parent == kNone) {
        finish(index, generation);
        return false;
    }
    if (!forward || s->atEnd) return true;
    s->atEnd = true;
    return fire(index, generation, &Slot::onComplete, false);
}

bool TweenEngine::Impl::begin(uint32_t index, uint32_t generation) {
    Slot& s = *slots[index];
    // Set before the getter and onStart run, so a callback that completes this same tween does not
    // begin it a second time.
    s.started = true;
    switch (s.kind) {
        case Kind::Move:
            s.from = s.node->position();
            break;
        case Kind::LocalMove:
            s.from = s.node->localPosition();
            break;
        case Kind::LocalMoveY:
            // Kinds that drive a single float keep it in the x of from and to, whichever axis it
            // stands for.
            s.from.x = s.node->localPosition().y;
            break;
        case Kind::MoveY:
            s.from.x = s.node->position().y;
            break;
        case Kind::Scale:
            s.from = s.node->localScale();
            break;
        case Kind::Shake:
            s.from = s.node->position();
            // The path is drawn once at the start, so further loops repeat the same shake.
            makeShake(s);
            break;
        case Kind::Channel:
            s.from.x = s.channel.get(s.channel.target, s.channel.name);
            break;
        case Kind::Value:
            // Without a getter the tween runs from the value reset left in from.
            if (s.getter) {
                float v;
                {
                    Busy busy(*this);
                    v = s.getter();
                }
                // The getter may have killed this tween, so its result waits in a local until that
                // is ruled out.
                if (!alive(index, generation)) return false;
                s.from.x = v;
            }
            break;
        case Kind::Wait:
            break;
        case Kind::Sequence:
            s.cycle = 0;
            s.pos = -1.0;
            break;
    }
    return fire(index, generation, &Slot::onStart, true);
}

bool TweenEngine::Impl::render(uint32_t index, uint32_t generation, Pos p) {
    Slot& s = *slots[index];
    if (s.kind == Kind::Sequence) return renderSequence(index, generation, p);

    const double d = cycleLength(s);
    // A cycle's end is reached exactly; the times before it in steps.
    const double t =
        s.step > 0.0 && p.time < d ? std::floor(p.time / s.step + kSlack) * s.step : p.time;
    // A zero duration counts as full progress and lands on the target at once. With step 0.25 in a
    // 1 s cycle, time 0.6 was held at 0.5, so u is 0.5.
    double u = d > 0.0 ? std::clamp(t / d, 0.0, 1.0) : 1.0;
    // Mirrored before easing, so the way back retraces the same curve: with OutQuad, 0.75 into an
    // odd 1 s cycle gives u 0.25 and eased 0.4375, as 0.25 did on the way out.
    if (s.loopType == LoopType::Yoyo && (p.cycle & 1)) u = 1.0 - u;
    const float e = easing::apply(s.ease, static_cast<float>(u));
    // The ends return a and b themselves, because a + (b - a) can differ from b in floating point.
    // Other values are not clamped, so OutBack can overshoot the target.
    auto mix = [e](float a, float b) { return e == 0.f ? a : (e == 1.f ? b : a + (b - a) * e); };
    auto mix3 = [&](Vec3 a, Vec3 b) { return Vec3{mix(a.x, b.x), mix(a.y, b.y), mix(a.z, b.z)}; };

    switch (s.kind) {
        case Kind::Move:
            s.node->setPosition(mix3(s.from, s.to));
            break;
        case Kind::LocalMove:
            s.node->setLocalPosition(mix3(s.from, s.to));
            break;
        case Kind::LocalMoveY: {
            // The other axes are read afresh, so something else can drive them at the same time.
            Vec3 lp = s.node->localPosition();
            lp.y = mix(s.from.x, s.to.x);
            s.node->setLocalPosition(lp);
            break;
        }
        case Kind::MoveY: {
            Vec3 wp = s.node->position();
            wp.y = mix(s.from.x, s.to.x);
            s.node->setPosition(wp);
            break;
        }
        case Kind::Scale:
            s.node->setLocalScale(mix3(s.from, s.to));
            break;
        case Kind::Shake: {
            Vec3 at = s.from;
            // OutBack goes above 1, which would index past the last point. At 1 the offset is
            // skipped and the node is back exactly where it stood.
            const float k = std::clamp(e, 0.f, 1.f);
            if (k < 1.f && s.points.size() >= 2) {
                const size_t segments = s.points.size() - 1;
                // With 10 segments, k 0.25 gives x 2.5: halfway between points 2 and 3.
                const float x = k * static_cast<float>(segments);
                const size_t i = std::min(static_cast<size_t>(x), segments - 1);
                const float f = x - static_cast<float>(i);
                Vec2 off = s.points[i] + (s.points[i + 1] - s.points[i]) * f;
                if (s.snapping) off = {std::round(off.x), std::round(off.y)};
                at.x += off.x;
                at.y += off.y;
            }
            s.node->setPosition(at);
            break;
        }
        case Kind::Channel:
            s.channel.set(s.channel.target, s.channel.name, mix(s.from.x, s.to.x));
            break;
        case Kind::Value:
            if (s.setter) {
                Busy busy(*this);
                s.setter(mix(s.from.x, s.to.x));
            }
            return alive(index, generation);
        case Kind::Wait:
        case Kind::Sequence:
            break;
    }
    return true;
}

// For 1 s Restart loops, a step from 0.5 in cycle 0 to 0.3 in cycle 2 plays to 1, rewinds, plays a
// whole cycle, rewinds, then plays to 0.3.
bool TweenEngine::Impl::renderSequence(uint32_t index, uint32_t generation, Pos p) {
    Slot& s = *slots[index];
    // Copied, so a callback that appends children does not change the cycle length halfway through
    // this step.
    const double d = s.duration;
    const bool yoyo = s.loopType == LoopType::Yoyo;
    // Cycles passed over in this step are played to their end first, so that every child
    // lands and calls back in order.
    while (s.cycle < p.cycle) {
        const double end = (yoyo && (s.cycle & 1)) ? 0.0 : d;
        if (!moveChildren(index, generation, s.pos, end)) return false;
        ++s.cycle;
        if (!yoyo) {
            if (!rewindChildren(index, generation)) return false;
            s.pos = -1.0;
        } else {
            // After a forward cycle the next one runs back from d; after a backward one, -1 makes
            // the next move count as forward.
            s.pos = (s.cycle & 1) ? d : -1.0;
        }
    }
    // In an odd yoyo cycle of a 2 s sequence, time 0.5 is position 1.5. At the cycle's full length
    // the position is 0, so two yoyo loops end where they began.
    const double at = (yoyo && (p.cycle & 1)) ? d - p.time : p.time;
    return moveChildren(index, generation, s.pos, at);
}

bool TweenEngine::Impl::moveChildren(uint32_t index, uint32_t generation, double from, double to) {
    Slot& s = *slots[index];
    s.pos = to;
    // Callbacks may append to the sequence: index, and copy each entry before using it.
    if (to >= from) {
        for (size_t i = 0; i < s.children.size(); ++i) {
            const Child c = s.children[i];
            const Slot* ch = find(c.index, c.generation);
            // Children already at their end are passed over, which keeps onComplete from repeating
            // on later frames of the same pass.
            if (!ch || ch->atEnd || to + kSlack < c.start) continue;
            // The clamp lands a child on its end when the step goes past it: start 1, span 0.5 and
            // a move to 3 give 0.5.
            seek(c.index, c.generation, std::clamp(to - c.start, 0.0, c.span), true);
            // A child's callback may have killed the whole sequence.
            if (!alive(index, generation)) return false;
        }
    } else {
        // Backwards, later children give way to earlier ones.
        for (size_t i = s.children.size(); i-- > 0;) {
            const Child c = s.children[i];
            const Slot* ch = find(c.index, c.generation);
            if (!ch || !ch->started) continue;
            const double local = std::clamp(to - c.start, 0.0, c.span);
            // Children that ended before this point have nothing to undo. Moving back to 1.5, a
            // finished child over 0..1 gets local time 1 and is skipped, while one that started at
            // 2 gets 0 and returns to its start value.
            if (ch->elapsed <= local) continue;
            seek(c.index, c.generation, local, false);
            if (!alive(index, generation)) return false;
        }
    }
    return true;
}

// Runs from last to first, so that when children share a target the earliest start value is
// written last: after moves 0 to 1 and 1 to 2, the second restores 1, then the first restores 0.
bool TweenEngine::Impl::rewindChildren(uint32_t index, uint32_t generation) {
    Slot& s = *slots[index];
    for (size_t i = s.children.size(); i-- > 0;) {
        const Child c = s.children[i];
        const Slot* ch = find(c.index, c.generation);
        if (!ch || !ch->started) continue;
        rewind(c.index, c.generation);
        if (!alive(index, generation)) return false;
    }
    return true;
}

// started stays set, so the next pass reuses the recorded start value and does not run onStart
// again.
bool TweenEngine::Impl::rewind(uint32_t index, uint32_t generation) {
    Slot& s = *slots[index];
    s.atEnd = false;
    s.elapsed = 0.0;
    if (s.kind == Kind::Sequence) {
        if (!rewindChildren(index, generation)) return false;
        s.cycle = 0;
        s.pos = -1.0;
        return true;
    }
    // Back to the value it started from the first time.
    return render(index, generation, Pos{0, 0.0});
}

void TweenEngine::Impl::finish(uint32_t index, uint32_t generation) {
    Busy busy(*this);
    Slot* s = find(index, generation);
    if (!s) return;
    std::function<void()> done = std::move(s->onComplete);
    // Retired before its callback runs: inside onComplete the handle is already invalid, and
    // isTweening no longer counts this tween.
    retire(index);
    if (done) done();
}

// A tween still in its delay is begun here, so its start value is read and onStart runs before it
// jumps. For a sequence, render plays the remaining cycles with their callbacks.
void TweenEngine::Impl::complete(uint32_t index, uint32_t generation) {
    Busy busy(*this);
    Slot* s = find(index, generation);
    if (!s) return;
    if (!s->started && !begin(index, generation)) return;
    const int n = loopCount(*s);
    const double d = cycleLength(*s);
    Pos p{n - 1, d};
    // An endless tween finishes the cycle it is in: 3.4 s into 1 s loops that is cycle 3, which
    // for a yoyo ends at the start value.
    if (n < 0) p.cycle = locate(*s, std::max(0.0, s->elapsed - s->delay)).cycle;
    if (!render(index, generation, p)) return;
    finish(index, generation);
}

// Fills points with offsets from the resting position. The first and last stay zero, so the shake
// leaves from rest and returns to it. Vibrato 10 over 0.5 s gives 5 segments and 6 points.
void TweenEngine::Impl::makeShake(Slot& s) {
    // At least two segments, so that one point in between can be displaced even for a very short
    // shake or zero vibrato.
    const int segments = std::max(2, static_cast<int>(std::lround(s.vibrato * s.duration)));
    s.points.assign(static_cast<size_t>(segments) + 1, Vec2{});
    std::uniform_real_distribution<float> full(0.f, 360.f);
    const float spread = std::clamp(s.randomness, 0.f, 180.f);
    std::uniform_real_distribution<float> deviation(-spread, spread);
    float angle = full(rng);
    for (int i = 1; i < segments; ++i) {
        // Each point swings to roughly the opposite side of the one before. A spread of 0 keeps
        // the shake on one line; larger values turn it by up to that many degrees.
        if (i > 1) angle += 180.f + deviation(rng);
        // Fading over 5 segments scales the four inner points to 4/5, 3/5, 2/5 and 1/5 of the
        // strength.
        const float amp =
            s.strength *
            (s.fadeOut ? static_cast<float>(segments - i) / static_cast<float>(segments) : 1.f);
        const float rad = angle * std::numbers::pi_v<float> / 180.f;
        s.points[static_cast<size_t>(i)] = {amp * std::cos(rad), amp * std::sin(rad)};
    }
}

bool TweenEngine::Impl::fire(uint32_t index, uint32_t generation,
                             std::function<void()> Slot::*callback, bool once) {
    Slot& s = *slots[index];
    if (!(s.*callback)) return true;
    Busy busy(*this);
    // Run it out of the slot: it may kill its own tween or set a new callback.
    std::function<void()> f = std::move(s.*callback);
    // A moved-from function is in an unspecified state, so it is emptied explicitly; the test
    // after the call then tells whether the callback set a new one.
    s.*callback = nullptr;
    f();
    Slot* after = find(index, generation);
    // A repeatable callback goes back for the next pass unless the tween died or the callback put
    // another in its place.
    if (!once && after && !(after->*callback)) after->*callback = std::move(f);
    return after != nullptr;
}

// --- sequences and kills --------------------------------------------------------------------

void TweenEngine::Impl::add(uint32_t seqIndex, uint32_t seqGeneration, Tween child, double start) {
    Slot* seq = find(seqIndex, seqGeneration);
    Slot* ch = find(child);
    // Requests that do not fit are ignored: a dead handle, a sequence added to itself, or a child
    // that already has a parent.
    if (!seq || seq->kind != Kind::Sequence || !ch || ch == seq || ch->parent != kNone) return;
    // A sequence cannot hold one of its own ancestors.
    for (uint32_t p = seq->parent; p != kNone; p = slots[p]->parent) {
        if (p == child.index_) return;
    }
    // Must come before totalLength: with a parent, endless loops count as one and the span is
    // finite.
    ch->parent = seqIndex;
    ch->elapsed = 0.0;
    start = std::max(0.0, start);
    // Delay 0.5 and two 1 s loops give a span of 2.5. The span is a snapshot, so later changes to
    // the child do not move its place, and a nested sequence has to be filled before it is added.
    const double span = ch->delay + totalLength(*ch);
    // Kept in order of start so that a step over several starts meets them in time order;
    // children that start together keep the order they were added in.
    auto at = std::upper_bound(seq->children.begin(), seq->children.end(), start,
                               [](double t, const Child& c) { return t < c.start; });
    seq->children.insert(at, {child.index_, child.generation_, start, span});
    seq->lastStart = start;
    // A child inserted early may end before the present end, which must not shrink.
    seq->duration = std::max(seq->duration, start + span);
}

void TweenEngine::Impl::kill(const Tween& t, bool completeIt) {
    if (!find(t)) return;
    if (completeIt) {
        complete(t.index_, t.generation_);
    } else {
        retire(t.index_);
    }
}

// --- the engine -----------------------------------------------------------------------------

TweenEngine::TweenEngine() : impl_(std::make_unique<Impl>()) {
    impl_->owner = this;
}

// Defined here, where Impl is a complete type, as the unique_ptr needs in order to delete it.
TweenEngine::~TweenEngine() = default;

Tween TweenEngine::move(Node& node, Vec3 worldTarget, float duration) {
    return impl_->createNodeTween(Impl::Kind::Move, node, worldTarget, duration);
}

Tween TweenEngine::localMove(Node& node, Vec3 localTarget, float duration) {
    return impl_->createNodeTween(Impl::Kind::LocalMove, node, localTarget, duration);
}

Tween TweenEngine::localMoveY(Node& node, float localY, float duration) {
    return impl_->createNodeTween(Impl::Kind::LocalMoveY, node, {localY, 0.f, 0.f}, duration);
}

Tween TweenEngine::moveY(Node& node, float worldY, float duration) {
    return impl_->createNodeTween(Impl::Kind::MoveY, node, {worldY, 0.f, 0.f}, duration);
}

Tween TweenEngine::scale(Node& node, Vec3 target, float duration) {
    return impl_->createNodeTween(Impl::Kind::Scale, node, target, duration);
}

Tween TweenEngine::shake(Node& node, float duration, float strength, int vibrato, float randomness,
                         bool snapping, bool fadeOut) {
    Tween t = impl_->createNodeTween(Impl::Kind::Shake, node, {}, duration);
    // These settings are read by makeShake when the tween begins, so they can be filled in after
    // creation.
    Impl::Slot& s = *impl_->slots[t.index_];
    s.strength = strength;
    s.vibrato = std::max(0, vibrato);
    s.randomness = randomness;
    s.snapping = snapping;
    s.fadeOut = fadeOut;
    return t;
}

Tween TweenEngine::channel(const FloatChannel& c, float target, float duration) {
    Tween t = impl_->create(Impl::Kind::Channel, duration);
    Impl::Slot& s = *impl_->slots[t.index_];
    // Copies the pointers, not what they point to: target and name must stay valid as long as the
    // tween can use them.
    s.channel = c;
    s.to.x = target;
    return t;
}

Tween TweenEngine::value(std::function<float()> get, std::function<void(float)> set, float target,
                         float duration) {
    Tween t = impl_->create(Impl::Kind::Value, duration);
    Impl::Slot& s = *impl_->slots[t.index_];
    s.getter = std::move(get);
    s.setter = std::move(set);
    s.to.x = target;
    return t;
}

Tween TweenEngine::wait(float duration) {
    return impl_->create(Impl::Kind::Wait, duration);
}

// Starts with no length and grows as children are added. Left empty, it counts as done at the
// first update past its delay.
Sequence TweenEngine::sequence() {
    return Sequence(impl_->create(Impl::Kind::Sequence, 0.f));
}

void TweenEngine::update(float dt) {
    Impl& m = *impl_;
    if (m.updating) return;  // a callback asking for an update: this one is already running
    m.updating = true;
    m.eachRunning([&m, dt](uint32_t index, uint32_t generation, const Impl::Slot& s) {
        m.seek(index, generation, s.elapsed + dt, true);
    });
    m.updating = false;
}

void TweenEngine::completeAll(int rounds) {
    Impl& m = *impl_;
    if (m.updating) return;
    // Shares the flag with update, so a callback can start neither of the two while one is
    // running. The rounds stop early once anyRunning finds nothing but paused tweens.
    m.updating = true;
    // Tweens started by the callbacks of one round are completed in the next, in their order.
    for (int r = 0; r < rounds && anyRunning(); ++r) {
        m.eachRunning([&m](uint32_t index, uint32_t generation, const Impl::Slot&) {
            m.complete(index, generation);
        });
    }
    m.updating = false;
}

// Scans the slots rather than the running list, so children of sequences are found too. A killed
// child leaves a gap: its sequence skips it but keeps its duration.
int TweenEngine::killTweensOf(const Node& node) {
    Impl& m = *impl_;
    int killed = 0;
    for (size_t i = 0; i < m.slots.size(); ++i) {
        const Impl::Slot& s = *m.slots[i];
        if (s.alive && s.node == &node) {
            m.retire(static_cast<uint32_t>(i));
            ++killed;
        }
    }
    return killed;
}

bool TweenEngine::isTweening(const Node& node) const {
    for (const auto& s : impl_->slots) {
        if (s->alive && s->node == &node) return true;
    }
    return false;
}

void TweenEngine::killAll() {
    Impl& m = *impl_;
    for (size_t i = 0; i < m.slots.size(); ++i) m.retire(static_cast<uint32_t>(i));
}

int TweenEngine::activeCount() const {
    return impl_->aliveCount;
}

// Children are left out because their sequence drives them; a tween waiting for its delay counts.
bool TweenEngine::anyRunning() const {
    const Impl& m = *impl_;
    for (const Impl::Entry& e : m.running) {
        const Impl::Slot* s = m.find(e.index, e.generation);
        if (s && !s->paused && s->parent == Impl::kNone) return true;
    }
    return false;
}

// Gives infinity when nothing is running.
double TweenEngine::nextChangeIn() const {
    const Impl& m = *impl_;
    double due = std::numeric_limits<double>::infinity();
    for (const Impl::Entry& e : m.running) {
        const Impl::Slot* s = m.find(e.index, e.generation);
        if (!s || s->paused || s->parent != Impl::kNone) continue;
        // Tweens still in their delay and sequences ask for the next frame too, since the steps
        // worked out below do not describe them.
        if (s->step <= 0.0 || s->kind == Impl::Kind::Sequence || !s->started) return 0.0;
        const double active = std::max(0.0, s->elapsed - s->delay);
        const double d = m.cycleLength(*s);
        const Impl::Pos p = m.locate(*s, active);
        // The next step, or the end of the cycle if that comes first.
        const double next =
            std::min((std::floor(p.time / s->step + Impl::kSlack) + 1.0) * s->step, d);
        // With step 0.25 in a 0.6 s cycle, time 0.55 has its next step at 0.75, so the cycle's end
        // at 0.6 wins and the wait is 0.05.
        due = std::min(due, std::max(0.0, next - p.time));
    }
    return due;
}

// Uses the same function as render, so a curve sampled here matches a tween's; t outside 0..1 is
// pinned to the ends.
float TweenEngine::evaluate(Ease ease, float t) {
    return easing::apply(ease, t);
}

}  // namespace pf
