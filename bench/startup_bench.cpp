// From nothing to the first frame on the offscreen device at 1080 x 1920, as the desktop app
// starts: devices and services, the content (artwork and sound), the game scene built and
// started, one frame stepped and drawn.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/content_library.h"
#include "app/game_app.h"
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

// Seconds spent in each stage of one start-up.
struct Stages {
    double devices = 0, content = 0, build = 0, start = 0, firstStep = 0, firstDraw = 0;
    double total() const { return devices + content + build + start + firstStep + firstDraw; }
};

Stages startOnce(bool returning) {
    TempDir dir;
    if (returning) {
        pf::Storage s(dir.path());
        pf::Prefs p(&s);
        writeReturningPrefs(p);
    }
    GameStatics::reset();
    Stages st;
    auto mark = std::chrono::steady_clock::now();
    auto lap = [&mark](double& into) {
        const auto now = std::chrono::steady_clock::now();
        into = std::chrono::duration<double>(now - mark).count();
        mark = now;
    };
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

        lap(st.devices);
        // As the app starts: content made, its music left to a thread of its own.
        ContentLibrary content(text, 1080, 1920);
        content.prepareMusicInBackground();
        lap(st.content);
        {
            GameApp app(ctx, [&content]() -> ContentLibrary& { return content; });
            pf::Renderer renderer(device.device());
            app.start(false);
            lap(st.start);
            app.scenes().step(1.f / 60.f);
            lap(st.firstStep);
            renderer.render(*app.activeScene(), true);
            lap(st.firstDraw);
        }
        GameStatics::reset();
        return st;
    }
}

void BM_StartupToFirstFrame(benchmark::State& state) {
    const bool returning = state.range(0) != 0;
    Stages sum;
    for (auto _ : state) {
        const Stages st = startOnce(returning);
        state.SetIterationTime(st.total());
        sum.devices += st.devices;
        sum.content += st.content;
        sum.start += st.start;
        sum.firstStep += st.firstStep;
        sum.firstDraw += st.firstDraw;
    }
    // Milliseconds per start-up in each stage ("started" includes building the scene).
    auto ms = [&state](double seconds) {
        return benchmark::Counter(seconds * 1000.0 / static_cast<double>(state.iterations()));
    };
    state.counters["ms devices"] = ms(sum.devices);
    state.counters["ms content"] = ms(sum.content);
    state.counters["ms started"] = ms(sum.start);
    state.counters["ms first update"] = ms(sum.firstStep);
    state.counters["ms first draw"] = ms(sum.firstDraw);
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
