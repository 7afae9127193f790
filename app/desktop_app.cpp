#include "app/desktop_app.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <thread>

#include "app/content/art/app_icon.h"
#include "app/content_library.h"
#include "app/game_app.h"
#include "app/game_scene.h"
#include "platform/core/context.h"
#include "platform/core/scene.h"
#include "platform/device/png_screenshot_service.h"
#include "platform/device/sdl/sdl_window.h"
#include "platform/device/sdl_audio_device.h"
#include "platform/device/sdl_cursor_service.h"
#include "platform/device/ttf_text_rasterizer.h"
#include "platform/render/renderer.h"
#include "platform/services/desktop_ad_provider.h"
#include "platform/services/desktop_internet_monitor.h"
#include "platform/services/desktop_quit_service.h"
#include "platform/services/desktop_store_review.h"
#include "platform/services/desktop_url_opener.h"
#include "platform/services/quit_signals.h"
#include "platform/store/folder_lock.h"
#include "platform/store/prefs.h"
#include "platform/store/storage.h"
#include "table/pref_keys.h"

namespace tf {

namespace {

// How long a window's size must stay put before the pictures are painted for it.
constexpr auto kRepaintAfterResize = std::chrono::milliseconds(200);
// The window's icon; window managers scale it for their task bars and switchers.
constexpr int kWindowIconSize = 64;

// For measurements: TENFOLD_LAUNCHED_AT (nanoseconds of the system clock when the program was
// started) asks for the time to the first frame on the screen, on stderr.
void reportFirstFrame() {
    const char* at = std::getenv("TENFOLD_LAUNCHED_AT");
    if (!at || !*at) return;
    const long long launched = std::atoll(at);
    const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    std::fprintf(stderr, "tenfold: first frame %.1f ms after launch\n",
                 double(now - launched) / 1e6);
}

// The window's last size and place, in the preferences.
pf::WindowPlacement storedPlacement(const pf::Prefs& prefs) {
    pf::WindowPlacement p;
    p.width = prefs.getInt(PrefKey::WindowWidth);
    p.height = prefs.getInt(PrefKey::WindowHeight);
    if (p.width <= 0 || p.height <= 0 || p.width > 16384 || p.height > 16384 ||
        p.width < DesktopOptions::minimumWidth(p.height)) {
        p.width = p.height = 0;  // none, or none to trust: a first window
    }
    if (prefs.hasKey(PrefKey::WindowX) && prefs.hasKey(PrefKey::WindowY)) {
        p.x = prefs.getInt(PrefKey::WindowX);
        p.y = prefs.getInt(PrefKey::WindowY);
    }
    p.maximized = prefs.getInt(PrefKey::WindowMaximized) == 1;
    p.fullScreen = prefs.getInt(PrefKey::WindowFullScreen) == 1;
    return p;
}

void storePlacement(pf::Prefs& prefs, const pf::WindowPlacement& p) {
    prefs.setInt(PrefKey::WindowWidth, p.width);
    prefs.setInt(PrefKey::WindowHeight, p.height);
    if (p.x != pf::WindowPlacement::kCentred && p.y != pf::WindowPlacement::kCentred) {
        prefs.setInt(PrefKey::WindowX, p.x);
        prefs.setInt(PrefKey::WindowY, p.y);
    }
    prefs.setInt(PrefKey::WindowMaximized, p.maximized ? 1 : 0);
    prefs.setInt(PrefKey::WindowFullScreen, p.fullScreen ? 1 : 0);
}

}  // namespace

std::string DesktopApp::alreadyOpenText(const std::filesystem::path& dataDir, bool lines) {
    const char* gap = lines ? "\n" : " ";
    return std::string("Tenfold is already open on the data folder") + gap + dataDir.string() +
           "." + (lines ? "\n\n" : " ") +
           "Play on in that window; this one closes so that neither game is lost.";
}

int DesktopOptions::minimumWidth(int height) {
    return static_cast<int>(static_cast<float>(height) * kMinimumAspect) + 1;
}

int DesktopApp::run() {
    using Clock = std::chrono::steady_clock;
#if defined(__GLIBC__)
    // One heap for every thread, set before the first thread starts. Each solver thread would
    // otherwise leave an arena of its own holding the top of its last search's tables, which
    // malloc_trim does not give back (it shrinks only the main heap's top).
    mallopt(M_ARENA_MAX, 1);
#endif
    pf::Storage storage(options_.dataDir.empty() ? pf::Storage::defaultDataDir()
                                                 : options_.dataDir);
    // Held until the game ends. A folder whose lock cannot even be made (read-only, or a file
    // in its place) is played on in memory, as when its files cannot be written.
    const pf::FolderLock lock(storage.dataDir());
    if (lock.heldElsewhere()) {
        const std::string text = alreadyOpenText(storage.dataDir());
        std::fprintf(stderr, "tenfold: %s\n", text.c_str());
        pf::SdlWindow::showMessage("Tenfold", alreadyOpenText(storage.dataDir(), true));
        return kAlreadyOpen;
    }
    pf::installQuitSignalHandlers();
    pf::Prefs prefs(&storage);
    pf::TtfTextRasterizer text;
    // The game's content outlives the audio device, which plays its clips where they lie. When
    // the window's size is known beforehand, the content (the sound effects, the table the
    // player chose) is made while the window opens; else when the game scene loads.
    std::unique_ptr<ContentLibrary> content;
    std::thread contentMaker;
    struct JoinAtExit {
        std::thread& t;
        ~JoinAtExit() {
            if (t.joinable()) t.join();
        }
    } joinContentMaker{contentMaker};
    // The size asked for wins over the last one, which wins over a first window's.
    pf::WindowPlacement placement;
    if (options_.width > 0 && options_.height > 0) {
        placement.width = options_.width;
        placement.height = options_.height;
    } else {
        placement = storedPlacement(prefs);
    }
    if (placement.width > 0 && placement.height > 0 && !placement.maximized &&
        !placement.fullScreen) {
        const int table = prefs.getInt(PrefKey::Bg);
        contentMaker =
            std::thread([&content, &text, table, w = placement.width, h = placement.height] {
                try {
                    content = std::make_unique<ContentLibrary>(text, w, h);
                    if (table >= 0 && table < content->tables().count())
                        content->tables().background(table).image();
                } catch (const std::exception&) {
                    content.reset();  // made again when the scene asks for it
                }
            });
    }
    pf::SdlWindow window(placement, &storage);
    window.setMinimumSize(360, 400, DesktopOptions::kMinimumAspect);
    window.setIcon(art::AppIcon::paint(kWindowIconSize));
    pf::SdlAudioDevice audio;
    pf::DesktopAdProvider ads;
    pf::DesktopInternetMonitor internet;
    pf::DesktopStoreReview review;
    pf::DesktopUrlOpener urls;
    pf::DesktopQuitService quit;
    pf::PngScreenshotService screenshots(window.device(), storage.dataDir());
    pf::SdlCursorService cursor;

    pf::Context ctx;
    ctx.screenSize = {static_cast<float>(window.width()), static_cast<float>(window.height())};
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

    auto contentFor = [&]() -> ContentLibrary& {
        if (contentMaker.joinable()) contentMaker.join();
        if (!content)
            content = std::make_unique<ContentLibrary>(text, window.width(), window.height());
        // Made for the size asked for at the start; the window may have another by now.
        content->resize(window.width(), window.height());
        content->prepareMusicInBackground();
        return *content;
    };
    GameApp app(ctx, contentFor);
    pf::Renderer renderer(window.device());
    app.start(options_.splash);

    // For measurements: draw and present every frame even when nothing changed.
    const char* every = std::getenv("TENFOLD_PRESENT_EVERY_FRAME");
    const bool presentEveryFrame = every && std::string(every) == "1";
    // For measurements: TENFOLD_FRAME_COUNT names a file kept holding the frames drawn so far.
    const char* countPath = std::getenv("TENFOLD_FRAME_COUNT");
    std::FILE* frameCount = countPath && *countPath ? std::fopen(countPath, "w") : nullptr;
    long long framesDrawn = 0;
    bool repaintDue = false;  // the pictures are painted for the new size at repaintAt
    Clock::time_point repaintAt{};

    auto frameTime = [&ctx] {
        const int rate = ctx.targetFrameRate > 0 ? ctx.targetFrameRate : 60;
        return std::chrono::nanoseconds(1'000'000'000 / rate);
    };
    auto last = Clock::now();
    auto next = last + frameTime();
    bool background = false;
    bool slept = false;
    bool shown = false;
    while (true) {
        pf::WindowEvents events;
        window.pollEvents(ctx.input, events);
        if (ctx.input.getKeyDown(pf::Key::F11)) window.toggleFullScreen();
        if (events.resized) {
            // While the size keeps changing the screen shows its first picture at the new size
            // stretched (laid out again, with the pictures painted for the old size); the
            // pictures are painted afresh once no new size has come for a moment (and once the
            // content is made: the game scene makes it).
            app.resize(window.width(), window.height(), nullptr);
            renderer.invalidate();
            repaintDue = true;
            repaintAt = Clock::now() + kRepaintAfterResize;
        }
        if (repaintDue && Clock::now() >= repaintAt && !contentMaker.joinable() && content) {
            repaintDue = false;
            app.resize(window.width(), window.height(), content.get());
            renderer.release();
        }
        if (events.wentToBackground && !background) {
            background = true;
            app.scenes().sendApplicationPause(true);
            storePlacement(prefs, window.placement());
            prefs.flush();
        }
        if (events.cameBack && background) {
            background = false;
            app.scenes().sendApplicationPause(false);
            renderer.invalidate();
        }
        if (events.quitRequested || pf::pendingQuitSignal() != 0 || quit.quitRequested()) break;

        const auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        // After a stall (a debugger, a slow frame) the game goes on where it was; after a sleep
        // at rest, time has passed for the game too (delayed actions, the clock, the music).
        if (!slept) dt = std::min(dt, 0.1f);
        last = now;
        app.scenes().step(dt);
        audio.update(dt);
        review.update();
        if (quit.quitRequested()) break;
        if (events.needsRedraw) renderer.invalidate();
        bool drew = false;
        if (!background && app.activeScene()) {
            drew = repaintDue ? renderer.renderHeld(*app.activeScene())
                              : renderer.render(*app.activeScene(), presentEveryFrame);
        }
        prefs.flushWhenDue(ctx.time.realtimeSinceStartup());
        if (drew && frameCount) {
            std::rewind(frameCount);
            std::fprintf(frameCount, "%12lld\n", ++framesDrawn);
            std::fflush(frameCount);
        }
        if (drew && !shown) {
            shown = true;
            reportFirstFrame();
        }

        // At rest (nothing drawn, nothing moving) sleep until an event or whatever is due
        // next, at most a second (for the odd component that polls).
        bool stepped = false;
        const double sceneDue = app.scenes().nextFrameDue(&stepped);
        const double audioDue = audio.secondsUntilChange();
        double due = std::min(sceneDue, audioDue);
        if (repaintDue) {
            const double until = std::chrono::duration<double>(repaintAt - Clock::now()).count();
            due = std::min(due, std::max(0.0, until));
        }
        const double frameSeconds = std::chrono::duration<double>(frameTime()).count();
        // A drawn frame keeps the loop going (its picture may start what the next one shows),
        // except before a stepped loop's next step (the New Game pulse): nothing moves between.
        slept = (!drew || (stepped && sceneDue <= audioDue)) && !presentEveryFrame &&
                due > frameSeconds;
        if (slept) {
            window.waitForEvent(std::min(due, 1.0));
            next = Clock::now() + frameTime();
            continue;
        }
        std::this_thread::sleep_until(next);
        next += frameTime();
        // After a stall (a debugger, a slow frame, a scene loading) count again, not race.
        if (Clock::now() > next + frameTime()) next = Clock::now() + frameTime();
    }
    if (frameCount) std::fclose(frameCount);
    app.scenes().sendApplicationQuit();
    storePlacement(prefs, window.placement());
    prefs.flush();
    return 0;
}

}  // namespace tf
