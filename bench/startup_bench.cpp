// From nothing to the first frame on the offscreen device at 1080 x 1920, as the desktop app
// starts: devices and services, the content (artwork and sound), the game scene built and
// started, one frame stepped and drawn.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/content_library.h"
#include "app/game_scene.h"
#include "app/game_statics.h"
#include "bench/temp_dir.h"
#include "platform/audio/recording_audio_device.h"
#include "platform/core/context.h"
#include "platform/core/scene.h"
#include "platform/device/offscreen/offscreen_device.h"
#include "platform/device/png_screenshot_service.h"
#include "platform/device/ttf_text_rasterizer.h"
#include "platform/render/renderer.h"
#include "platform/services/fake_internet_monitor.h"
#include "platform/services/recording_ad_provider.h"
#include "platform/services/recording_quit_service.h"
#include "platform/services/recording_store_review.h"
#include "platform/services/recording_url_opener.h"
#include "platform/store/prefs.h"
#include "platform/store/storage.h"

namespace tf::bench {
namespace {

void writeReturningPrefs(pf::Prefs& prefs) {
    prefs.setInt("FirstTimeGameRunn", 1);
    prefs.setInt("Level", 1);
    prefs.setFloat("SoundVolume", 1.f);
    prefs.setFloat("MusicVolume", 0.f);
    prefs.setInt("ScoreView", 1);
    prefs.setInt("MovesView", 1);
    prefs.flush();
}

// One start-up; returns the seconds it took.
double startOnce(bool returning) {
    TempDir dir;
    if (returning) {
        pf::Storage s(dir.path());
        pf::Prefs p(&s);
        writeReturningPrefs(p);
    }
    GameStatics::reset();
    const auto t0 = std::chrono::steady_clock::now();
    {
        pf::OffscreenDevice device(1080, 1920);
        pf::TtfTextRasterizer text;
        pf::RecordingAudioDevice audio(false);
        pf::Storage storage(dir.path());
        pf::Prefs prefs(&storage);
        pf::RecordingAdProvider ads;
        pf::FakeInternetMonitor internet;
        pf::RecordingStoreReview review;
        pf::RecordingUrlOpener urls;
        pf::RecordingQuitService quit;
        pf::PngScreenshotService screenshots(device.device(), dir.path());
        pf::Context ctx;
        ctx.screenSize = {1080.f, 1920.f};
        ctx.render = &device.device();
        ctx.text = &text;
        ctx.audio = &audio;
        ctx.prefs = &prefs;
        ctx.storage = &storage;
        ctx.ads = &ads;
        ctx.internet = &internet;
        ctx.review = &review;
        ctx.urls = &urls;
        ctx.quit = &quit;
        ctx.screenshots = &screenshots;

        ContentLibrary content(text, 1080, 1920);
        pf::Scene scene(ctx, "GameScene");
        GameScene game(scene, content);
        pf::Renderer renderer(device.device());
        scene.start();
        scene.step(1.f / 60.f);
        renderer.render(scene, true);
        const auto t1 = std::chrono::steady_clock::now();
        GameStatics::reset();
        return std::chrono::duration<double>(t1 - t0).count();
    }
}

void BM_StartupToFirstFrame(benchmark::State& state) {
    const bool returning = state.range(0) != 0;
    for (auto _ : state) state.SetIterationTime(startOnce(returning));
    state.SetLabel(returning ? "returning player" : "first run (tutorial)");
}
BENCHMARK(BM_StartupToFirstFrame)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("returning")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace tf::bench
