#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/core/input.h"
#include "platform/core/node.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "shell/screen_capt.h"
#include "state/game_manager.h"
#include "tests/support/game_harness.h"

namespace tf {
namespace {

std::set<std::string> screenshotsIn(const std::filesystem::path& dir) {
    static const std::regex name(R"(ScreenShot([0-9]+)\.png)");
    std::set<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string f = e.path().filename().string();
        if (std::regex_match(f, name)) found.insert(f);
    }
    return found;
}

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool isPng(const std::filesystem::path& file) {
    const std::string text = contents(file);
    return text.size() > 8 && text.substr(1, 3) == "PNG";
}

void pressO(GameHarness& h) {
    h.ctx().input.keyDown(pf::Key::O);
    h.step();
    h.ctx().input.keyUp(pf::Key::O);
    h.step();
}

TEST(ScreenshotKey, WritesOnePictureIntoTheDataFolderPerPress) {
    GameHarness h;
    h.newGame();
    h.frame();
    const auto cwdBefore = screenshotsIn(std::filesystem::current_path());
    h.ctx().input.keyDown(pf::Key::O);
    h.steps(5);  // held: still one picture
    h.ctx().input.keyUp(pf::Key::O);
    h.step();
    const auto shots = screenshotsIn(h.dataDir());
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_TRUE(isPng(h.dataDir() / *shots.begin()));
    EXPECT_EQ(screenshotsIn(std::filesystem::current_path()), cwdBefore);
}

// A folder already full of pictures, under every number a random pick could take, keeps each
// of them: the next press takes the number after the highest, the one after that the next, and
// each says where its picture went.
TEST(ScreenshotKey, APictureTakesTheNextFreeNumberAndSaysWhereItWent) {
    GameHarness h;
    h.newGame();
    for (int n = 0; n < 1000; ++n) {
        std::ofstream(h.dataDir() / ("ScreenShot" + std::to_string(n) + ".png")) << "old " << n;
    }
    h.frame();
    GameManager& gm = *h.game().gameManager;
    for (const char* expected : {"ScreenShot1000.png", "ScreenShot1001.png"}) {
        SCOPED_TRACE(expected);
        pressO(h);
        EXPECT_TRUE(isPng(h.dataDir() / expected));
        EXPECT_TRUE(gm.notbarActive);
        EXPECT_TRUE(gm.notficationBar->node().activeSelf());
        EXPECT_EQ(gm.notTxt->text(), ScreenCapt::savedText((h.dataDir() / expected).string(), ""));
        h.advance(6.f);
        EXPECT_FALSE(gm.notbarActive) << "the bar goes after a few seconds";
    }
    for (int n = 0; n < 1000; ++n) {
        ASSERT_EQ(contents(h.dataDir() / ("ScreenShot" + std::to_string(n) + ".png")),
                  "old " + std::to_string(n));
    }
    EXPECT_EQ(screenshotsIn(h.dataDir()).size(), 1002u);
    // Nothing else is left behind in the folder.
    for (const auto& e : std::filesystem::directory_iterator(h.dataDir()))
        EXPECT_EQ(e.path().filename().string().find(".tmp."), std::string::npos) << e.path();
}

// The path as the player reads it: home as "~", and a folder too long for the bar cut from the
// front, the file's name always whole.
TEST(ScreenshotKey, TheSavedTextShortensThePathSensibly) {
    struct Case {
        const char* path;
        const char* home;
        const char* shown;
    };
    const Case cases[] = {
        {"/home/ann/.local/share/tenfold/ScreenShot0001.png", "/home/ann",
         "~/.local/share/tenfold/ScreenShot0001.png"},
        {"/home/ann/.local/share/tenfold/ScreenShot0001.png", "/home/ann/",
         "~/.local/share/tenfold/ScreenShot0001.png"},
        {"/home/annie/x/ScreenShot0002.png", "/home/ann", "/home/annie/x/ScreenShot0002.png"},
        {"/tmp/t/ScreenShot0003.png", "", "/tmp/t/ScreenShot0003.png"},
        {"/srv/games/players/ann/saves/and/more/folders/tenfold/ScreenShot0004.png", "/home/ann",
         ".../and/more/folders/tenfold/ScreenShot0004.png"},
        {"/d/ScreenShot0005-a-file-name-longer-than-the-bar-can-hold.png", "",
         ".../ScreenShot0005-a-file-name-longer-than-the-bar-can-hold.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScreenCapt::savedText(c.path, c.home),
                  std::string("Screenshot saved: ") + c.shown)
            << c.path;
    }
}

}  // namespace
}  // namespace tf
