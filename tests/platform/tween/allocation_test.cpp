#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/render/material.h"
#include "platform/render/material_tween.h"
#include "tween_fixture.h"

// Counts heap allocations of the whole program while a test asks for it.
namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

// The replacements pair malloc with free, which the compiler cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace pf::testing {
namespace {

TEST_F(TweenTest, SteadyFramesDoNotAllocate) {
    Node& a = node("a");
    Node& b = node("b");
    Material mat;
    float v = 0.f;
    tweens.move(a, {1.f, 2.f, 0.f}, 0.7f).loops(-1, LoopType::Yoyo);
    tweens.shake(b, 0.4f, 0.2f).loops(-1);
    fade(tweens, mat, 0.f, 0.3f).loops(-1, LoopType::Yoyo);
    tweens.value([&] { return v; }, [&](float x) { v = x; }, 1.f, 0.5f).loops(-1);
    Sequence s = tweens.sequence();
    s.append(tweens.scale(a, Vec3::all(2.f), 0.2f))
        .append(materialFloat(tweens, mat, Material::kNegativeFade, 1.f, 0.2f))
        .appendInterval(0.1f)
        .loops(-1);
    // Short tweens that come and go take the slots the finished ones leave.
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            tweens.wait(0.1f);
            tweens.update(kFrame);
        }
    };
    frames(120);  // everything has started and the slot pool has grown to its size
    const int alive = tweens.activeCount();

    allocations = 0;
    counting = true;
    frames(600);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(tweens.activeCount(), alive);
}

}  // namespace
}  // namespace pf::testing
