#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "app/content_library.h"
#include "app/game_app.h"
#include "app/game_scene.h"
#include "platform/core/context.h"
#include "platform/core/scene.h"
#include "platform/device/offscreen/offscreen_device.h"
#include "platform/device/png_screenshot_service.h"
#include "platform/device/ttf_text_rasterizer.h"
#include "platform/render/renderer.h"
#include "platform/store/prefs.h"
#include "platform/store/storage.h"
#include "table/card_info.h"
#include "tests/doubles/fake_internet_monitor.h"
#include "tests/doubles/recording_ad_provider.h"
#include "tests/doubles/recording_audio_device.h"
#include "tests/doubles/recording_quit_service.h"
#include "tests/doubles/recording_store_review.h"
#include "tests/doubles/recording_url_opener.h"

namespace tf {

class Group;
class Poker;

// The game scene exactly as the app builds it, on the offscreen device, with a temporary data
// directory, recording services, and a fixed frame time of 1/60 s. What the game keeps for a
// whole run goes with its scene, as when the app ends.
class GameHarness {
  public:
    struct Options {
        int width = 1080;
        int height = 1920;
        // Empty: a fresh temporary folder, removed afterwards.
        std::filesystem::path dataDir{};
        // Write first-run preferences before the scene starts, so that it takes the returning
        // path (no tutorial).
        bool returning = true;
        bool internet = false;
        // A store page, so that the rate buttons have one to open.
        GameLinks links{.storePage = "https://tenfold.test/store", .privacyPolicy = {}};
    };

    GameHarness();
    explicit GameHarness(Options options);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    static constexpr float kFrame = 1.f / 60.f;

    pf::Scene& scene() { return *app_->activeScene(); }
    GameScene& game() { return *app_->game(); }
    GameApp& app() { return *app_; }
    pf::Context& ctx() { return ctx_; }
    ContentLibrary& content();
    pf::Prefs& prefs() { return *prefs_; }
    pf::Storage& storage() { return *storage_; }
    pf::RecordingAudioDevice& audio() { return audio_; }
    pf::RecordingAdProvider& ads() { return ads_; }
    pf::FakeInternetMonitor& internet() { return internet_; }
    pf::RecordingStoreReview& review() { return review_; }
    pf::RecordingUrlOpener& urls() { return urls_; }
    pf::RecordingQuitService& quit() { return quit_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // One frame, or whole frames until `seconds` have passed.
    void step();
    void steps(int frames);
    void advance(float seconds);
    // Deals a new game (as the new-game window's deal does) and lets it settle.
    void newGame(bool settle = true);
    // Deals exactly this deck (in dealing order) at that level, as a replay deals a deck.
    void dealDeck(const std::vector<CardInfo>& deck, int level = 1, bool settle = true);

    // The primary pointer at a world point (table) or a canvas point (user interface,
    // 1080 x 1920 reference units from the bottom-left), one frame per call.
    void pointerDown(pf::Vec3 world);
    void pointerMove(pf::Vec3 world);
    void pointerUp(pf::Vec3 world);
    void pointerDownScreen(pf::Vec2 screen);
    void pointerMoveScreen(pf::Vec2 screen);
    void pointerUpScreen(pf::Vec2 screen);
    // Press, drag in a few frames, release.
    void drag(pf::Vec3 from, pf::Vec3 to, int frames = 6);
    void tap(pf::Vec3 world);
    // Presses the active button of that node name with the real pointer; false if there is
    // none that is visible and interactable.
    bool pressButton(const std::string& name);
    // Where pressButton would press that button (screen pixels from the bottom-left).
    std::optional<pf::Vec2> buttonPoint(const std::string& name);
    // The back key held for `frames` frames.
    void backKey(int frames = 1);
    // A key typed with `held` (Ctrl, Shift) down around it: one frame down, one up.
    void typeKey(pf::Key key, std::initializer_list<pf::Key> held = {});

    pf::Vec2 worldToScreen(pf::Vec3 world) const;
    pf::Vec3 cardWorld(const Poker* card) const;
    // A whole-pixel screen point that the pointer would pick `card` at: the middle of the strip
    // of it that no later card and no part of the interface covers, on its centre line; none
    // when nothing of it is pickable.
    std::optional<pf::Vec2> pointOn(const Poker* card);
    Group* column(int i) const;

    // App lifecycle.
    void goToBackground();
    void comeBack();
    void quitApp();

    // The window takes a new size, as the desktop's does: the screen, the content (this
    // harness's own from now on) and the scene laid out again; one frame runs.
    void resize(int width, int height);

    // The current frame, drawn now.
    pf::Image frame();
    bool savePng(const std::filesystem::path& path);

  private:
    void build();
    void prepareStart();

    Options options_;
    std::filesystem::path dataDir_;
    bool ownDir_ = false;
    pf::Context ctx_;
    std::unique_ptr<pf::OffscreenDevice> device_;
    std::unique_ptr<pf::TtfTextRasterizer> text_;
    pf::RecordingAudioDevice audio_{true};
    std::unique_ptr<pf::Storage> storage_;
    std::unique_ptr<pf::Prefs> prefs_;
    pf::RecordingAdProvider ads_;
    pf::FakeInternetMonitor internet_;
    pf::RecordingStoreReview review_;
    pf::RecordingUrlOpener urls_;
    pf::RecordingQuitService quit_;
    std::unique_ptr<pf::PngScreenshotService> screenshots_;
    ContentLibrary* contentRef_ = nullptr;
    std::unique_ptr<ContentLibrary> ownContent_;
    std::unique_ptr<GameApp> app_;
    std::unique_ptr<pf::Renderer> renderer_;
};

}  // namespace tf
