// One frame's draw of a full table on the offscreen device at 1080 x 1920, beside a bare loop
// of SDL calls that draws the same sprites into the same rectangles: the difference is what the
// engine adds (collecting and sorting the draw list, its signature, the device's bookkeeping).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/bench_table.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/sprite.h"

namespace tf::bench {
namespace {

uint8_t channel(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

// The baseline: a software renderer over its own surface, one SDL texture per picture, and the
// frame as a flat list of SDL calls' arguments.
class BareSdlFrame {
  public:
    // `unblendOpaque`: pictures without a transparent pixel, drawn untinted, are copied
    // without blending (what SDL does fastest).
    BareSdlFrame(int w, int h, const pf::DrawList& list, pf::Color clear,
                 bool unblendOpaque = false)
        : unblendOpaque_(unblendOpaque) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface_) throw std::runtime_error(SDL_GetError());
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) throw std::runtime_error(SDL_GetError());
        clear_ = {channel(clear.r), channel(clear.g), channel(clear.b), channel(clear.a)};
        for (const pf::DrawCommand& c : list.commands()) {
            Op op;
            op.fill = c.sprite == nullptr;
            if (c.sprite) op.tex = texture(*c.sprite, c.highlight, c.tint.a >= 1.f);
            covered_ += double(c.dst.w) * double(c.dst.h);
            if (c.sprite && (std::lround(c.dst.w) != c.src.w || std::lround(c.dst.h) != c.src.h)) {
                ++scaled_;
                scaledCover_ += double(c.dst.w) * double(c.dst.h);
            }
            op.src = {c.src.x, c.src.y, c.src.w, c.src.h};
            op.dst = {c.dst.x, c.dst.y, c.dst.w, c.dst.h};
            op.r = channel(c.tint.r);
            op.g = channel(c.tint.g);
            op.b = channel(c.tint.b);
            op.a = channel(c.tint.a);
            op.clip = c.clip;
            ops_.push_back(op);
        }
        for (const pf::IntRect& r : list.clips()) clips_.push_back({r.x, r.y, r.w, r.h});
        covered_ /= double(w) * double(h);
        scaledCover_ /= double(w) * double(h);
    }
    ~BareSdlFrame() {
        for (auto& [key, t] : textures_) SDL_DestroyTexture(t);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    BareSdlFrame(const BareSdlFrame&) = delete;
    BareSdlFrame& operator=(const BareSdlFrame&) = delete;

    size_t drawCalls() const { return ops_.size(); }
    // Pixels drawn per pixel of the output.
    double overdraw() const { return covered_; }
    int unblended() const { return unblended_; }
    // Pictures drawn at a size other than their own (resampled every frame), and their area
    // per pixel of the output.
    int scaled() const { return scaled_; }
    double scaledCover() const { return scaledCover_; }

    void draw() {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
        SDL_RenderClear(renderer_);
        int clip = -1;
        for (const Op& op : ops_) {
            if (op.clip != clip) {
                clip = op.clip;
                SDL_RenderSetClipRect(renderer_, clip >= 0 ? &clips_[size_t(clip)] : nullptr);
            }
            if (op.a == 0) continue;
            if (op.fill) {
                SDL_SetRenderDrawBlendMode(renderer_,
                                           op.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer_, op.r, op.g, op.b, op.a);
                SDL_RenderFillRectF(renderer_, &op.dst);
                continue;
            }
            if (!op.tex) continue;
            SDL_SetTextureColorMod(op.tex, op.r, op.g, op.b);
            SDL_SetTextureAlphaMod(op.tex, op.a);
            SDL_RenderCopyF(renderer_, op.tex, &op.src, &op.dst);
        }
        SDL_RenderPresent(renderer_);
    }

  private:
    struct Op {
        SDL_Texture* tex = nullptr;
        SDL_Rect src{};
        SDL_FRect dst{};
        uint8_t r = 255, g = 255, b = 255, a = 255;
        int clip = -1;
        bool fill = false;
    };

    static bool opaque(const pf::Image& img) {
        const uint32_t* p = img.data();
        for (size_t i = 0, n = size_t(img.width()) * size_t(img.height()); i < n; ++i) {
            if (pf::Image::alpha(p[i]) != 255) return false;
        }
        return true;
    }

    SDL_Texture* texture(const pf::Sprite& s, bool highlight, bool solidTint) {
        const bool mayUnblend = unblendOpaque_ && solidTint;
        const uint64_t key = (s.id() * 2 + (highlight ? 1 : 0)) * 2 + (mayUnblend ? 1 : 0);
        if (auto it = textures_.find(key); it != textures_.end()) return it->second;
        const pf::Image img = highlight ? s.image().highlighted() : s.image();
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, img.width(), img.height());
        if (t) {
            SDL_UpdateTexture(t, nullptr, img.data(), img.width() * 4);
            const bool unblend = mayUnblend && opaque(img);
            unblended_ += unblend ? 1 : 0;
            SDL_SetTextureBlendMode(t, unblend ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        }
        textures_[key] = t;
        return t;
    }

    bool unblendOpaque_;
    double covered_ = 0;
    int unblended_ = 0;
    int scaled_ = 0;
    double scaledCover_ = 0;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Color clear_{};
    std::unordered_map<uint64_t, SDL_Texture*> textures_;
    std::vector<Op> ops_;
    std::vector<SDL_Rect> clips_;
};

bool fullTable(benchmark::State& state, BenchTable& t) {
    t.fullTable();
    t.settle(2.f);
    if (t.cardsInColumns() != 104) {
        state.SkipWithError("the stock did not deal out to 104 cards in the columns");
        return false;
    }
    return true;
}

// The engine's draw, forced (as if something had changed): collect, sort, sign, submit, present.
void BM_DrawFullTable(benchmark::State& state) {
    BenchTable t;
    if (!fullTable(state, t)) return;
    pf::Renderer& r = t.renderer();
    for (int i = 0; i < 3; ++i) r.render(t.harness().scene(), true);  // textures made here
    AllocCounter::Scope allocs;
    for (auto _ : state) r.render(t.harness().scene(), true);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocs.now()), benchmark::Counter::kAvgIterations);
    state.counters["draw calls"] = static_cast<double>(r.lastList().commands().size());
}
BENCHMARK(BM_DrawFullTable)->Unit(benchmark::kMicrosecond);

// The same frame as straight SDL_RenderCopyF calls; with argument 1, pictures without a
// transparent pixel are copied unblended (a measure of what blending everything costs).
void BM_DrawFullTableBareSdl(benchmark::State& state) {
    BenchTable t;
    if (!fullTable(state, t)) return;
    pf::DrawList list;
    t.renderer().collect(t.harness().scene(), list);
    const pf::Camera* cam = t.harness().scene().mainCamera();
    BareSdlFrame bare(1080, 1920, list, cam ? cam->background() : pf::Color::black(),
                      state.range(0) != 0);
    for (int i = 0; i < 3; ++i) bare.draw();
    for (auto _ : state) bare.draw();
    state.counters["draw calls"] = static_cast<double>(bare.drawCalls());
    state.counters["overdraw"] = bare.overdraw();
    state.counters["resampled"] = bare.scaled();
    state.counters["resampled cover"] = bare.scaledCover();
    if (state.range(0) != 0) state.counters["unblended"] = bare.unblended();
}
BENCHMARK(BM_DrawFullTableBareSdl)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("unblend_opaque")
    ->Unit(benchmark::kMicrosecond);

// Both draws in turn in one loop, so that other work on the machine weighs on both alike:
// the ratio is the engine's overhead.
void BM_DrawEngineOverBareSdl(benchmark::State& state) {
    BenchTable t;
    if (!fullTable(state, t)) return;
    pf::Renderer& r = t.renderer();
    pf::Scene& scene = t.harness().scene();
    pf::DrawList list;
    r.collect(scene, list);
    const pf::Camera* cam = scene.mainCamera();
    BareSdlFrame bare(1080, 1920, list, cam ? cam->background() : pf::Color::black());
    for (int i = 0; i < 3; ++i) {
        r.render(scene, true);
        bare.draw();
    }
    using Clock = std::chrono::steady_clock;
    double engine = 0, baseline = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        r.render(scene, true);
        const auto t1 = Clock::now();
        bare.draw();
        const auto t2 = Clock::now();
        engine += std::chrono::duration<double>(t1 - t0).count();
        baseline += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["engine ms"] = engine * 1000.0 / n;
    state.counters["bare ms"] = baseline * 1000.0 / n;
    state.counters["ratio"] = baseline > 0 ? engine / baseline : 0;
}
BENCHMARK(BM_DrawEngineOverBareSdl)->UseManualTime()->Unit(benchmark::kMillisecond);

// What the engine does per frame besides SDL's drawing: the draw list and its signature.
void BM_CollectDrawList(benchmark::State& state) {
    BenchTable t;
    if (!fullTable(state, t)) return;
    pf::DrawList list;
    uint64_t sig = 0;
    for (int i = 0; i < 3; ++i) t.renderer().collect(t.harness().scene(), list);  // lists grow here
    AllocCounter::Scope allocs;
    for (auto _ : state) {
        t.renderer().collect(t.harness().scene(), list);
        sig ^= list.signature();
    }
    benchmark::DoNotOptimize(sig);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocs.now()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CollectDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tf::bench
