// Painting the artwork for a 1080 x 1920 screen: the cards at the width ten columns get, and a
// table background at the screen's size.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/content/art/app_icon.h"
#include "app/content/art/card_art.h"
#include "app/content/art/table_art.h"
#include "app/content/sound/music.h"
#include "app/content/sound/sound_library.h"
#include "app/content_library.h"
#include "platform/device/ttf_text_rasterizer.h"

namespace tf::bench {
namespace {

constexpr int kW = 1080;
constexpr int kH = 1920;
constexpr std::string_view kSuits[] = {"Spade", "Heart", "Club", "Diamond"};

pf::TtfTextRasterizer& text() {
    static pf::TtfTextRasterizer t;
    return t;
}

// Every face of one style (52 pictures). A fresh CardArt each time: pictures are painted once
// and kept, so a second request would cost nothing.
void BM_PaintFacesOfOneStyle(benchmark::State& state) {
    const int style = static_cast<int>(state.range(0));
    const int width = ContentLibrary::cardWidthFor(kW, kH);
    for (auto _ : state) {
        state.PauseTiming();
        auto art = std::make_unique<art::CardArt>(text(), width);
        state.ResumeTiming();
        for (std::string_view suit : kSuits) {
            for (int rank = 1; rank <= 13; ++rank)
                benchmark::DoNotOptimize(art->face(style, suit, rank).image().data());
        }
        state.PauseTiming();
        state.SetLabel(art->styleName(style) + ", card " + std::to_string(width) + " px wide");
        art.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PaintFacesOfOneStyle)
    ->DenseRange(0, 3)
    ->ArgName("style")
    ->Unit(benchmark::kMillisecond);

void BM_PaintAllBacks(benchmark::State& state) {
    const int width = ContentLibrary::cardWidthFor(kW, kH);
    for (auto _ : state) {
        state.PauseTiming();
        auto art = std::make_unique<art::CardArt>(text(), width);
        state.ResumeTiming();
        for (int b = 0; b < art->backCount(); ++b)
            benchmark::DoNotOptimize(art->back(b).image().data());
        state.PauseTiming();
        state.counters["backs"] = art->backCount();
        art.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PaintAllBacks)->Unit(benchmark::kMillisecond);

void BM_PaintBackground(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    for (auto _ : state) {
        pf::Image img = art::TableArt::paint(index, kW, kH);
        benchmark::DoNotOptimize(img.data());
    }
}
BENCHMARK(BM_PaintBackground)->Arg(0)->ArgName("table")->Unit(benchmark::kMillisecond);

// The window's icon, painted on every start before the first frame.
void BM_PaintWindowIcon(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    for (auto _ : state) {
        pf::Image img = art::AppIcon::paint(size);
        benchmark::DoNotOptimize(img.data());
    }
}
BENCHMARK(BM_PaintWindowIcon)->Arg(64)->ArgName("px")->Unit(benchmark::kMicrosecond);

// Every sound effect, synthesised (music tracks are made on first play: see below).
void BM_SynthesiseSounds(benchmark::State& state) {
    for (auto _ : state) {
        sound::SoundLibrary lib;
        benchmark::DoNotOptimize(&lib);
    }
}
BENCHMARK(BM_SynthesiseSounds)->Unit(benchmark::kMillisecond);

// One music track, made on its first request.
void BM_SynthesiseMusicTrack(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto lib = std::make_unique<sound::SoundLibrary>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(&lib->music(static_cast<int>(state.range(0))));
        state.PauseTiming();
        lib.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SynthesiseMusicTrack)
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (int i = 0; i < sound::musicTrackCount(); ++i) b->Arg(i);
    })
    ->ArgName("track")
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tf::bench
