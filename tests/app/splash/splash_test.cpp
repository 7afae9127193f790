#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/splash_manager.h"
#include "platform/core/context.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/device/ttf_text_rasterizer.h"
#include "platform/services/screenshot_service.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "shell/screen_capt.h"
#include "state/ad_manager.h"
#include "tests/doubles/recording_audio_device.h"
#include "tests/support/game_harness.h"

namespace tf {
namespace {

class RecordingScreenshots : public pf::ScreenshotService {
  public:
    bool capture(std::string_view fileName) override {
        names.emplace_back(fileName);
        return true;
    }
    std::optional<std::string> captureNumbered(std::string_view stem,
                                               std::string_view extension) override {
        names.push_back(std::string(stem) + std::to_string(names.size() + 1) +
                        std::string(extension));
        return names.back();
    }
    std::vector<std::string> names;
};

// How many components of type T the run holds, in the active scene and the kept one.
template <class T>
int countInRun(GameApp& app) {
    int n = 0;
    for (pf::Scene* s : {app.activeScene(), &app.scenes().persistent()}) {
        for (pf::Component* c : s->components()) n += dynamic_cast<T*>(c) ? 1 : 0;
    }
    return n;
}

// The splash in front of the game scene, through the app's own scene set-up.
class SplashTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ctx.text = &text;
        ctx.audio = &audio;
        ctx.prefs = &prefs;
        ctx.screenshots = &shots;
        app = std::make_unique<GameApp>(ctx, [this]() -> ContentLibrary& { return content(); });
        app->start(true);
    }
    void TearDown() override { app.reset(); }
    ContentLibrary& content() {
        if (!content_) content_ = std::make_unique<ContentLibrary>(text, 1080, 1920);
        return *content_;
    }
    void frame() {
        app->scenes().step(1.f / 60.f);
        ctx.input.beginFrame();
    }
    void untilGameScene() {
        for (int i = 0; i < 1200 && app->activeScene()->name() == "Splash"; ++i) frame();
        ASSERT_EQ(app->activeScene()->name(), "GameScene");
    }
    void pressO() {
        ctx.input.keyDown(pf::Key::O);
        frame();
        ctx.input.keyUp(pf::Key::O);
        frame();
    }
    std::string dots() {
        pf::Node* n = app->activeScene()->find("Loading");
        return n ? n->get<pf::Text>()->text() : std::string("(gone)");
    }

    pf::Context ctx;
    pf::TtfTextRasterizer text;
    pf::RecordingAudioDevice audio{false};
    pf::Prefs prefs{nullptr};
    RecordingScreenshots shots;
    std::unique_ptr<ContentLibrary> content_;
    std::unique_ptr<GameApp> app;
};

TEST_F(SplashTest, DotsCycleSixTimesThenTheGameSceneComesAfterTheCoverCloses) {
    ASSERT_EQ(app->activeScene()->name(), "Splash");
    EXPECT_EQ(app->activeScene()->find("Version")->get<pf::Text>()->text(),
              std::string("Version: ") + TENFOLD_VERSION);
    // The advertising controller exists before the splash and only once.
    ASSERT_NE(AdManager::instance, nullptr);
    std::vector<std::string> seen;
    int frames = 0;
    int builtAt = -1;
    float coverAtSwitch = 0.f;
    while (app->activeScene()->name() == "Splash" && frames < 1200) {
        const std::string d = dots();
        if (seen.empty() || seen.back() != d) seen.push_back(d);
        coverAtSwitch = app->activeScene()->find("Fade")->get<pf::UIImage>()->color().a;
        frame();
        ++frames;
        if (builtAt < 0 && app->game()) builtAt = frames;
    }
    ASSERT_EQ(app->activeScene()->name(), "GameScene");
    // Loaded behind the splash once the logo is in, it waits for the dots and the cover.
    EXPECT_GT(builtAt, 0);
    EXPECT_LT(builtAt / 60.f, 1.2f);
    // The fade begins a frame after the half-second wait: its last splash frame is all but black.
    EXPECT_GT(coverAtSwitch, 0.99f);
    std::vector<std::string> expected;
    for (int i = 0; i < 6; ++i) {
        expected.push_back(".");
        expected.push_back("..");
        expected.push_back("...");
    }
    EXPECT_EQ(seen, expected);
    // Six cycles of 0.75 s and a frame, then 0.5 s of cover: never before about five seconds.
    EXPECT_GE(frames / 60.f, 4.5f + 0.5f);
    EXPECT_LT(frames / 60.f, 5.5f);
    EXPECT_EQ(AdManager::instance, app->game()->adManager);
}

TEST_F(SplashTest, TheAdvertisingControllerIsMadeOnceAndOutlivesTheSplash) {
    AdManager* first = AdManager::instance;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(countInRun<AdManager>(*app), 1);
    untilGameScene();
    frame();
    EXPECT_EQ(AdManager::instance, first);
    EXPECT_EQ(countInRun<AdManager>(*app), 1);
    EXPECT_EQ(&first->scene(), &app->scenes().persistent());
    EXPECT_TRUE(first->CanShow);
}

TEST_F(SplashTest, TheScreenshotKeyWorksOnTheSplashAndGoesOnInTheGameScene) {
    frame();
    pressO();
    EXPECT_EQ(shots.names.size(), 1u);
    untilGameScene();
    frame();
    EXPECT_EQ(countInRun<ScreenCapt>(*app), 1);
    pf::Node* kept = app->scenes().persistent().find("ScreenCapt");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->get<ScreenCapt>(), app->screenCapt());
    pressO();
    pressO();
    ASSERT_EQ(shots.names.size(), 3u);
    for (const std::string& n : shots.names)
        EXPECT_TRUE(n.starts_with("ScreenShot") && n.ends_with(".png")) << n;
}

// A click or a key skips the splash: the cover closes at once and the game scene comes in as
// soon as it is built, the load started early when the skip comes before the logo is in.
enum class Skip { ClickAtOnce, KeyAfterTheLogo };

class SplashSkip : public SplashTest, public ::testing::WithParamInterface<Skip> {};

TEST_P(SplashSkip, APressOrAKeyBringsTheGameSceneAtOnce) {
    const bool early = GetParam() == Skip::ClickAtOnce;
    const int before = early ? 3 : 70;
    for (int i = 0; i < before; ++i) frame();
    if (early) {
        ctx.input.pointerDown({540.f, 960.f});
        frame();
        ctx.input.pointerUp({540.f, 960.f});
    } else {
        ctx.input.keyDown(pf::Key::Space);
        frame();
        ctx.input.keyUp(pf::Key::Space);
    }
    int frames = 0;
    for (; frames < 600 && app->activeScene()->name() == "Splash"; ++frames) frame();
    ASSERT_EQ(app->activeScene()->name(), "GameScene");
    EXPECT_GE(frames / 60.f, SplashManager::kSkipCover - 0.05f) << "the cover closes first";
    EXPECT_LT(frames / 60.f, 1.f);
    EXPECT_TRUE(shots.names.empty());
}

INSTANTIATE_TEST_SUITE_P(Inputs, SplashSkip,
                         ::testing::Values(Skip::ClickAtOnce, Skip::KeyAfterTheLogo));

}  // namespace
}  // namespace tf
