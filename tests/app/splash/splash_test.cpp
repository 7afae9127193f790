#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/game_statics.h"
#include "platform/audio/recording_audio_device.h"
#include "platform/core/context.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/device/ttf_text_rasterizer.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "shell/ad_manager.h"
#include "tests/support/game_harness.h"

namespace tf {
namespace {

// The splash in front of the game scene, through the app's own scene set-up.
class SplashTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameStatics::reset();
        ctx.text = &text;
        ctx.audio = &audio;
        ctx.prefs = &prefs;
        app = std::make_unique<GameApp>(ctx, [this]() -> ContentLibrary& { return content(); });
        app->start(true);
    }
    void TearDown() override {
        app.reset();
        GameStatics::reset();
    }
    ContentLibrary& content() {
        if (!content_) content_ = std::make_unique<ContentLibrary>(text, 1080, 1920);
        return *content_;
    }
    void frame() { app->scenes().step(1.f / 60.f); }
    std::string dots() {
        pf::Node* n = app->activeScene()->find("Loading");
        return n ? n->get<pf::Text>()->text() : std::string("(gone)");
    }

    pf::Context ctx;
    pf::TtfTextRasterizer text;
    pf::RecordingAudioDevice audio{false};
    pf::Prefs prefs{nullptr};
    std::unique_ptr<ContentLibrary> content_;
    std::unique_ptr<GameApp> app;
};

TEST_F(SplashTest, DotsCycleSixTimesThenTheGameSceneComesAfterTheCoverCloses) {
    ASSERT_EQ(app->activeScene()->name(), "Splash");
    EXPECT_EQ(app->activeScene()->find("Version")->get<pf::Text>()->text(), std::string("Version: ") + TENFOLD_VERSION);
    // The advertising controller exists before the splash and only once.
    ASSERT_NE(AdManager::instance, nullptr);
    std::vector<std::string> seen;
    int frames = 0;
    while (app->activeScene()->name() == "Splash" && frames < 1200) {
        const std::string d = dots();
        if (seen.empty() || seen.back() != d) seen.push_back(d);
        frame();
        ++frames;
    }
    ASSERT_EQ(app->activeScene()->name(), "GameScene");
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

}  // namespace
}  // namespace tf
