#include "app/web_app.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/threading.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "app/content_library.h"
#include "app/game_app.h"
#include "app/solve_command.h"
#include "app/web_probe.h"
#include "platform/core/context.h"
#include "platform/device/sdl/sdl_window.h"
#include "platform/device/sdl_audio_device.h"
#include "platform/device/sdl_cursor_service.h"
#include "platform/device/ttf_text_rasterizer.h"
#include "platform/device/web/web_internet_monitor.h"
#include "platform/device/web/web_page.h"
#include "platform/device/web/web_screenshot_service.h"
#include "platform/device/web/web_url_opener.h"
#include "platform/render/renderer.h"
#include "platform/services/desktop_ad_provider.h"
#include "platform/services/desktop_quit_service.h"
#include "platform/services/desktop_store_review.h"
#include "platform/store/prefs.h"
#include "platform/store/storage.h"

namespace tf {

namespace {

// Everything the page's frame loop needs, alive for the page's whole life.
struct WebGame {
    explicit WebGame(bool splash);
    void frame();
    void toBackground();
    void end();

    pf::Storage storage{pf::WebPage::dataDir()};
    pf::Prefs prefs{&storage};
    pf::TtfTextRasterizer text;
    std::unique_ptr<ContentLibrary> content;
    pf::SdlWindow window;
    pf::SdlAudioDevice audio;
    pf::DesktopAdProvider ads;
    pf::WebInternetMonitor internet;
    pf::DesktopStoreReview review;
    pf::WebUrlOpener urls;
    pf::DesktopQuitService quit;
    pf::WebScreenshotService screenshots{window.device()};
    pf::SdlCursorService cursor;
    pf::Context ctx;
    std::unique_ptr<GameApp> app;
    std::unique_ptr<pf::Renderer> renderer;

    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    bool background = false;
    bool paused = false;  // the loop waits for an event or the timer
    bool slept = false;
    bool ended = false;
    bool shown = false;
    long timer = 0;
};

std::unique_ptr<WebGame> game;

void frameOf(void*) {
    if (game) game->frame();
}

void wake() {
    if (!game || !game->paused || game->ended) return;
    if (!emscripten_is_main_runtime_thread()) return;  // the timer wakes it soon enough
    game->paused = false;
    if (game->timer) emscripten_clear_timeout(game->timer);
    game->timer = 0;
    emscripten_resume_main_loop();
}

void wakeByTimer(void*) {
    if (game) game->timer = 0;
    wake();
}

WebGame::WebGame(bool splash)
    : window(pf::WindowPlacement{pf::WindowPlacement::kCentred, pf::WindowPlacement::kCentred,
                                 pf::WebPage::viewportWidth(), pf::WebPage::viewportHeight(), false,
                                 false},
             {}) {
    ctx.screenSize = {float(window.width()), float(window.height())};
    ctx.render = &window.device();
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
    ctx.cursor = &cursor;
    auto contentFor = [this]() -> ContentLibrary& {
        if (!content)
            content = std::make_unique<ContentLibrary>(text, window.width(), window.height());
        content->resize(window.width(), window.height());
        content->prepareMusicInBackground();
        return *content;
    };
    app = std::make_unique<GameApp>(ctx, contentFor);
    renderer = std::make_unique<pf::Renderer>(window.device());
    app->start(splash);
}

void WebGame::toBackground() {
    if (background || ended) return;
    background = true;
    app->scenes().sendApplicationPause(true);
    prefs.flush();
}

void WebGame::end() {
    ended = true;
    app->scenes().sendApplicationQuit();
    prefs.flush();
    emscripten_cancel_main_loop();
    pf::WebPage::showEnded();
}

void WebGame::frame() {
    if (ended) return;
    pf::WindowEvents events;
    window.pollEvents(ctx.input, events);
    if (events.resized) {
        app->resize(window.width(), window.height(), content.get());
        renderer->invalidate();
    }
    // By the window's state, not its events: the page may have sent the game to the background
    // itself (tenfold_page_closing), and a hide and show in one poll cancel out.
    if (window.inBackground()) toBackground();
    if (!window.inBackground() && background) {
        background = false;
        app->scenes().sendApplicationPause(false);
        renderer->invalidate();
    }
    if (events.quitRequested || quit.quitRequested()) return end();

    const auto now = std::chrono::steady_clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    if (!slept) dt = std::min(dt, 0.1f);
    last = now;
    app->scenes().step(dt);
    audio.update(dt);
    review.update();
    if (quit.quitRequested()) return end();
    if (events.needsRedraw) renderer->invalidate();
    bool drew = false;
    if (!background && app->activeScene()) drew = renderer->render(*app->activeScene(), false);
    prefs.flushWhenDue(ctx.time.realtimeSinceStartup());
    if (drew && !shown) {
        shown = true;
        pf::WebPage::reportFirstFrame();
    }

    // At rest the page does nothing until an event or whatever is due next (at most a second
    // away, for the odd component that polls); hidden, nothing until it is shown again.
    bool stepped = false;
    const double sceneDue = app->scenes().nextFrameDue(&stepped);
    const double due = std::min(sceneDue, audio.secondsUntilChange());
    slept = background ||
            ((!drew || (stepped && sceneDue <= audio.secondsUntilChange())) && due > 1.0 / 60.0);
    if (slept) {
        paused = true;
        emscripten_pause_main_loop();
        if (!background) {
            // Woken a frame early: the next animation frame is the one that is due.
            const double ms = std::max(1.0, (std::min(due, 1.0) - 1.0 / 60.0) * 1000.0);
            timer = emscripten_set_timeout(wakeByTimer, ms, nullptr);
        }
    }
}

}  // namespace

int WebApp::run() {
    pf::Storage::setChangeListener(pf::WebPage::syncFiles);
    game = std::make_unique<WebGame>(splash_);
    pf::WebPage::wakeOnEvents(wake);
    pf::WebPage::placePressesWhereTheyHappen();
    emscripten_set_main_loop_arg(frameOf, nullptr, 0, 1);
    return 0;
}

}  // namespace tf

// The page is being closed or left: the game is saved as when it goes to the background.
extern "C" EMSCRIPTEN_KEEPALIVE void tenfold_page_closing() {
    if (tf::game) tf::game->toBackground();
}

// For measurements: the solver on a numbered deal, in the page, as `tenfold --solve` prints it
// (to the console). Runs on the page's thread: the page stands still meanwhile.
extern "C" EMSCRIPTEN_KEEPALIVE int tenfold_solve(int level, int deal) {
    std::string l = std::to_string(level), d = std::to_string(deal);
    std::string args[] = {"tenfold", "--solve", "--level", l, "--deal", d};
    char* argv[] = {args[0].data(), args[1].data(), args[2].data(),
                    args[3].data(), args[4].data(), args[5].data()};
    return tf::SolveCommand::run(6, argv, stdout, stderr);
}

// What the page shows, for a browser test (JSON; valid until the next call).
extern "C" EMSCRIPTEN_KEEPALIVE const char* tenfold_probe() {
    static std::string text;
    if (!tf::game) return "{}";
    const float scale = float(tf::game->window.width()) / float(pf::WebPage::viewportWidth());
    text = tf::WebProbe::describe(*tf::game->app, scale);
    return text.c_str();
}
