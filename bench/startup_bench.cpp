// From nothing to the first frame on the offscreen device at 1080 x 1920, as the desktop app
// starts: devices and services, then either the splash (its first frame; the game's content is
// made later, behind it) or, as with --no-splash, the content and the game scene at once. A
// third benchmark runs the whole splash and times the two long frames it holds: the one that
// builds the game scene in the background and the one that switches to it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/content_library.h"
#include "app/game_app.h"
#include "app/game_scene.h"
#include "bench/temp_dir.h"
#include "tests/doubles/recording_audio_device.h"
#include "platform/core/context.h"
#include "platform/core/scene.h"
#include "platform/device/offscreen/offscreen_device.h"
#include "platform/device/png_screenshot_service.h"
#include "platform/device/ttf_text_rasterizer.h"
#include "platform/render/renderer.h"
#include "tests/doubles/fake_internet_monitor.h"
#include "tests/doubles/recording_ad_provider.h"
#include "tests/doubles/recording_quit_service.h"
#include "tests/doubles/recording_store_review.h"
#include "tests/doubles/recording_url_opener.h"
#include "platform/store/prefs.h"
#include "platform/store/storage.h"

namespace tf::bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.f / 60.f;

void writeReturningPrefs(pf::Prefs& prefs) {
    prefs.setInt("FirstTimeGameRunn", 1);
    prefs.setInt("Level", 1);
    prefs.setFloat("SoundVolume", 1.f);
    prefs.setFloat("MusicVolume", 0.f);
    prefs.setInt("ScoreView", 1);
    prefs.setInt("MovesView", 1);
    prefs.flush();
}

double since(Clock::time_point& mark) {
    const auto now = Clock::now();
    const double s = std::chrono::duration<double>(now - mark).count();
    mark = now;
    return s;
}

// A data folder (a returning player's, or empty) that outlives the run below.
struct DataDir {
    explicit DataDir(bool returning) {
        if (!returning) return;
        pf::Storage s(dir.path());
        pf::Prefs p(&s);
        writeReturningPrefs(p);
    }
    TempDir dir;
};

// The devices and services of the desktop app, on the offscreen device.
struct Rig {
    explicit Rig(const std::filesystem::path& data)
        : storage(data), prefs(&storage), screenshots(device.device(), data) {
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
    }
    // As the app makes it: when the game scene is built, its music left to a thread of its own.
    ContentLibrary& content() {
        if (!made) {
            made = std::make_unique<ContentLibrary>(text, 1080, 1920);
            made->prepareMusicInBackground();
        }
        return *made;
    }

    pf::OffscreenDevice device{1080, 1920};
    pf::TtfTextRasterizer text;
    pf::RecordingAudioDevice audio{false};
    pf::Storage storage;
    pf::Prefs prefs;
    pf::RecordingAdProvider ads;
    pf::FakeInternetMonitor internet;
    pf::RecordingStoreReview review;
    pf::RecordingUrlOpener urls;
    pf::RecordingQuitService quit;
    pf::PngScreenshotService screenshots;
    pf::Context ctx;
    std::unique_ptr<ContentLibrary> made;
};

// Seconds spent in each stage of one start-up.
struct Stages {
    double devices = 0, content = 0, start = 0, firstStep = 0, firstDraw = 0;
    double total() const { return devices + content + start + firstStep + firstDraw; }
    void add(const Stages& o) {
        devices += o.devices;
        content += o.content;
        start += o.start;
        firstStep += o.firstStep;
        firstDraw += o.firstDraw;
    }
};

Stages startOnce(bool returning, bool splash) {
    DataDir data(returning);
    Stages st;
    auto mark = Clock::now();
    {
        Rig rig(data.dir.path());
        st.devices = since(mark);
        // Without the splash the content comes first, as the game scene needs it at once.
        if (!splash) rig.content();
        st.content = since(mark);
        GameApp app(rig.ctx, [&rig]() -> ContentLibrary& { return rig.content(); });
        pf::Renderer renderer(rig.device.device());
        app.start(splash);
        st.start = since(mark);
        app.scenes().step(kFrame);
        st.firstStep = since(mark);
        renderer.render(*app.activeScene(), true);
        st.firstDraw = since(mark);
    }
    return st;
}

void report(benchmark::State& state, const Stages& sum, bool withContent) {
    // Milliseconds per start-up in each stage ("started" includes building the scene).
    auto ms = [&state](double seconds) {
        return benchmark::Counter(seconds * 1000.0 / static_cast<double>(state.iterations()));
    };
    state.counters["ms devices"] = ms(sum.devices);
    if (withContent) state.counters["ms content"] = ms(sum.content);
    state.counters["ms started"] = ms(sum.start);
    state.counters["ms first update"] = ms(sum.firstStep);
    state.counters["ms first draw"] = ms(sum.firstDraw);
}

void BM_StartupToFirstFrame(benchmark::State& state) {
    const bool returning = state.range(0) != 0;
    Stages sum;
    for (auto _ : state) {
        const Stages st = startOnce(returning, false);
        state.SetIterationTime(st.total());
        sum.add(st);
    }
    report(state, sum, true);
    state.SetLabel(returning ? "returning player" : "first run (tutorial)");
}
BENCHMARK(BM_StartupToFirstFrame)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("returning")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_StartupToSplashFirstFrame(benchmark::State& state) {
    Stages sum;
    for (auto _ : state) {
        const Stages st = startOnce(true, true);
        state.SetIterationTime(st.total());
        sum.add(st);
    }
    report(state, sum, false);
    state.SetLabel("returning player");
}
BENCHMARK(BM_StartupToSplashFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The whole splash of a returning player, every frame stepped and drawn as the loop does
// (unchanged frames skipped). The time is that of the frame that builds the game scene; the
// switch frame starts the game scene and draws its first frame.
void BM_SplashFrameBuildingGameScene(benchmark::State& state) {
    double build = 0, switching = 0, longestOther = 0;
    for (auto _ : state) {
        DataDir data(true);
        {
            Rig rig(data.dir.path());
            GameApp app(rig.ctx, [&rig]() -> ContentLibrary& { return rig.content(); });
            pf::Renderer renderer(rig.device.device());
            app.start(true);
            double buildFrame = 0, switchFrame = 0, other = 0;
            for (int frame = 0; frame < 600; ++frame) {
                const bool built = app.game() != nullptr;
                auto mark = Clock::now();
                app.scenes().step(kFrame);
                const bool switched = app.activeScene()->name() == "GameScene";
                renderer.render(*app.activeScene());
                const double s = since(mark);
                if (!built && app.game()) {
                    buildFrame = s;
                } else if (switched) {
                    // The game scene's start-up and its first frame drawn.
                    switchFrame = s;
                    break;
                } else if (frame > 0 && s > other) {
                    other = s;
                }
            }
            state.SetIterationTime(buildFrame);
            build += buildFrame;
            switching += switchFrame;
            longestOther = std::max(longestOther, other);
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ms switch frame"] = benchmark::Counter(switching * 1000.0 / n);
    state.counters["ms longest other splash frame after the first"] =
        benchmark::Counter(longestOther * 1000.0);
    state.SetLabel("returning player");
}
BENCHMARK(BM_SplashFrameBuildingGameScene)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace tf::bench
