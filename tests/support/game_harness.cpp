/*
 * Runs the app's game scene under a test's control: build() wires an offscreen device and
 * inspectable services into one context, starts the app on it, and afterwards time moves only when
 * step() runs a frame. Pointer and key helpers put an event into the context's input and then
 * step, so a call has been through the scene when it returns. Points on the table pass through the
 * game camera first, while buttons are looked up by node name and pressed at their screen
 * position. Painted content is shared between harnesses of one screen size until a harness is
 * resized.
 */
#include "tests/support/game_harness.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <random>

#include "platform/core/node.h"
#include "platform/render/box_collider.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "shell/new_game_window.h"
#include "state/game_manager.h"
#include "table/game_controller.h"
#include "table/group.h"
#include "table/player_prefs.h"
#include "table/poker.h"

namespace tf {

namespace {

// create_directory returns true only for a folder it has just made, so a name already in use, or
// an error put into ec, leads to another random name.
std::filesystem::path makeTempDir() {
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto p = std::filesystem::temp_directory_path() / ("tenfold-test-" + std::to_string(rd()));
        std::error_code ec;
        if (std::filesystem::create_directory(p, ec)) return p;
    }
    return std::filesystem::temp_directory_path() / "tenfold-test";
}

// Content is the same for every test of a screen size; making it once keeps the tests quick.
std::map<std::pair<int, int>, std::unique_ptr<ContentLibrary>>& contentCache() {
    static std::map<std::pair<int, int>, std::unique_ptr<ContentLibrary>> cache;
    return cache;
}

ContentLibrary& sharedContent(int w, int h) {
    // This static is set up before the cache is first touched, so at program end it is destroyed
    // after the libraries that were built with it.
    static std::unique_ptr<pf::TtfTextRasterizer> sharedText;
    if (!sharedText) sharedText = std::make_unique<pf::TtfTextRasterizer>();
    auto& slot = contentCache()[{w, h}];
    // The slot is empty for a size not seen before, and also after takeContent has moved its
    // library out; either way a new one is painted here.
    if (!slot) slot = std::make_unique<ContentLibrary>(*sharedText, w, h);
    return *slot;
}

// Takes a screen size's content out of the cache: it is about to be painted for another.
std::unique_ptr<ContentLibrary> takeContent(const ContentLibrary* which) {
    for (auto& [size, slot] : contentCache()) {
        if (slot.get() == which) return std::move(slot);
    }
    return nullptr;
}

}  // namespace

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options) : options_(std::move(options)) {
    if (options_.dataDir.empty()) {
        dataDir_ = makeTempDir();
        // Only a folder made here is deleted by the destructor. One that the test passed in stays,
        // so another harness can start from the same saved data.
        ownDir_ = true;
    } else {
        dataDir_ = options_.dataDir;
    }
    build();
}

GameHarness::~GameHarness() {
    // The app goes while the services its context points at still exist, and before its data
    // folder is removed.
    renderer_.reset();
    app_.reset();
    if (ownDir_) {
        // With an error code, a folder that cannot be removed does not throw out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

void GameHarness::build() {
    device_ = std::make_unique<pf::OffscreenDevice>(options_.width, options_.height);
    text_ = std::make_unique<pf::TtfTextRasterizer>();
    storage_ = std::make_unique<pf::Storage>(dataDir_);
    prefs_ = std::make_unique<pf::Prefs>(storage_.get());
    // Skipped when the folder already holds a started game's preferences, so reopening a data
    // folder keeps the settings stored there.
    if (options_.returning && prefs_->getInt("FirstTimeGameRunn") == 0) {
        // What a first run leaves behind.
        prefs_->setInt("FirstTimeGameRunn", 1);
        prefs_->setInt("Level", 1);
        prefs_->setInt("MixedSuit", 0);
        prefs_->setFloat("SoundVolume", 1.f);
        prefs_->setFloat("MusicVolume", 0.f);
        prefs_->setInt("ScoreView", 1);
        prefs_->setInt("TimeView", 0);
        prefs_->setInt("MovesView", 1);
        prefs_->setInt("CardsHighlight", 0);
        prefs_->setInt("HintAnimation", 0);
    }
    internet_.setReachable(options_.internet);
    screenshots_ = std::make_unique<pf::PngScreenshotService>(device_->device(), dataDir_);

    // The context holds plain pointers to objects this harness owns; they are filled in before the
    // app is built on it.
    ctx_.screenSize = {static_cast<float>(options_.width), static_cast<float>(options_.height)};
    ctx_.render = &device_->device();
    ctx_.text = text_.get();
    ctx_.audio = &audio_;
    ctx_.prefs = prefs_.get();
    ctx_.storage = storage_.get();
    ctx_.ads = &ads_;
    ctx_.internet = &internet_;
    ctx_.review = &review_;
    ctx_.urls = &urls_;
    ctx_.quit = &quit_;
    ctx_.screenshots = screenshots_.get();
    // A fixed seed makes draws from the context's random source repeat from run to run.
    ctx_.random.seed(12345);

    ContentLibrary& content = sharedContent(options_.width, options_.height);
    contentRef_ = &content;
    // The app's start-up without its splash: the start-up hook, then the game scene at once.
    app_ = std::make_unique<GameApp>(
        ctx_, [&content]() -> ContentLibrary& { return content; }, options_.links);
    app_->start(false);
    renderer_ = std::make_unique<pf::Renderer>(device_->device());
}

ContentLibrary& GameHarness::content() {
    return *contentRef_;
}

void GameHarness::step() {
    app_->scenes().step(kFrame);
    audio_.update(kFrame);
    review_.update();
    // As the app's frame loop does: the preference file follows every frame that changed it,
    // waiting after a failed write.
    prefs_->flushWhenDue(ctx_.time.realtimeSinceStartup());
    // Last on purpose: what a test put into the input before this step has to reach the scene
    // before the input turns to its next frame.
    ctx_.input.beginFrame();
}

void GameHarness::steps(int frames) {
    for (int i = 0; i < frames; ++i) step();
}

void GameHarness::advance(float seconds) {
    steps(static_cast<int>(std::lround(seconds / kFrame)));
}

void GameHarness::newGame(bool settle) {
    prepareStart();
    GameController* gc = app_->game()->gameController;
    // Read at each call, so a level the test has stored in the preferences counts for the next
    // deal.
    gc->level = PlayerPrefs(prefs_.get()).StoredLevel();
    gc->createNewGame(false);
    if (settle) advance(2.5f);
}

void GameHarness::dealDeck(const std::vector<CardInfo>& deck, int level, bool settle) {
    prepareStart();
    GameController* gc = app_->game()->gameController;
    gc->level = level;
    // The deck has to be in place before createNewGame(true), which deals it; newGame passes false
    // instead.
    gc->cardsInfo = deck;
    gc->createNewGame(true);
    if (settle) advance(2.5f);
}

void GameHarness::prepareStart() {
    NewGameWindow* w = app_->game()->newGameWindow;
    GameController* gc = app_->game()->gameController;
    GameManager* gm = app_->game()->gameManager;
    // The new-game window's deal, without its window: what the button does to the table.
    if (gc->bgBoxCollider) gc->bgBoxCollider->setEnabled(true);
    gm->destroyIconTween();
    gm->TimerStart = false;
    gm->GameStarted = false;
    gm->GameWin = false;
    gc->canRestartGame = true;
    gc->saveGame = false;
    if (w) w->gameShuffled = true;
    // What the window's closing does once a game has been started.
    for (size_t i = 0; i < gm->dockBtn.size(); ++i) {
        // The dock button at index 2 keeps whatever alpha and interactable state it has.
        if (i == 2) continue;
        gm->dockBtn[i]->setAlpha(1.f);
        gm->dockBtn[i]->setInteractable(true);
    }
}

pf::Vec2 GameHarness::worldToScreen(pf::Vec3 world) const {
    pf::Vec3 s = app_->game()->camera->worldToScreenPoint(world);
    return {s.x, s.y};
}

pf::Vec3 GameHarness::cardWorld(const Poker* card) const {
    return card->node().position();
}

// Tries points down the card's centre line, notes the first unbroken stretch where the pointer
// would pick this card, and returns the middle of it.
std::optional<pf::Vec2> GameHarness::pointOn(const Poker* card) {
    const pf::Camera& cam = *app_->game()->camera;
    const pf::Vec3 c = card->node().position();
    const float half = 0.75f * app_->game()->gameController->card_scale;
    const pf::EventSystem* ui = pf::EventSystem::current(scene());
    auto picks = [&](pf::Vec2 s) {
        // The table takes no press that the interface (the dock, a bar) takes first.
        if (ui && ui->raycast(s)) return false;
        const pf::BoxCollider* hit = pf::BoxCollider::pick(scene(), cam, s);
        return hit && &hit->node() == &card->node();
    };
    // From the top edge down: the uncovered strip of a card in a column is at its top.
    constexpr int kSteps = 80;
    int first = -1, last = -1;
    // The steps run from 1 to 79 of 80, so neither the top nor the bottom edge itself is tried.
    for (int i = 1; i < kSteps; ++i) {
        const float y = c.y + half - half * 2.f * static_cast<float>(i) / kSteps;
        const bool hit = picks(worldToScreen({c.x, y, c.z}));
        if (hit && first < 0) first = i;
        if (hit) last = i;
        if (!hit && first >= 0) break;
    }
    if (first < 0) return std::nullopt;
    // The middle of the stretch: with first 1 and last 19 the offset is 20/80 of half, a point
    // three quarters of half above the centre.
    const float y = c.y + half - half * static_cast<float>(first + last) / kSteps;
    const pf::Vec2 s = worldToScreen({c.x, y, c.z});
    // Rounding can push the point off a very thin strip, so the whole pixel is tested again, then
    // the exact point, before giving up.
    const pf::Vec2 whole{std::round(s.x), std::round(s.y)};
    if (picks(whole)) return whole;
    return picks(s) ? std::optional<pf::Vec2>(s) : std::nullopt;
}

Group* GameHarness::column(int i) const {
    return app_->game()->gameController->groupObjectArr[size_t(i)];
}

// Each pointer event gets a frame of its own, so a press and its release never fall into the same
// one.
void GameHarness::pointerDownScreen(pf::Vec2 screen) {
    ctx_.input.pointerDown(screen);
    step();
}

void GameHarness::pointerMoveScreen(pf::Vec2 screen) {
    ctx_.input.pointerMove(screen);
    step();
}

void GameHarness::pointerUpScreen(pf::Vec2 screen) {
    ctx_.input.pointerUp(screen);
    step();
}

void GameHarness::pointerDown(pf::Vec3 world) {
    pointerDownScreen(worldToScreen(world));
}
void GameHarness::pointerMove(pf::Vec3 world) {
    pointerMoveScreen(worldToScreen(world));
}
void GameHarness::pointerUp(pf::Vec3 world) {
    pointerUpScreen(worldToScreen(world));
}

// By default 8 frames: the press, six moves at 1/6, 2/6 and so on up to 1, and the release. The
// last move already lies on the target, so the release adds no jump.
void GameHarness::drag(pf::Vec3 from, pf::Vec3 to, int frames) {
    pointerDown(from);
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        pointerMove(from + (to - from) * t);
    }
    pointerUp(to);
}

void GameHarness::tap(pf::Vec3 world) {
    pointerDown(world);
    pointerUp(world);
}

std::optional<pf::Vec2> GameHarness::buttonPoint(const std::string& name) {
    pf::Button* target = nullptr;
    for (pf::Component* c : scene().components()) {
        auto* b = dynamic_cast<pf::Button*>(c);
        // Buttons of that name that cannot be used now are passed over rather than ending the
        // search, so a hidden namesake does not get in the way.
        if (!b || b->node().name() != name || !b->isInteractableNow()) continue;
        target = b;  // later ones are drawn above earlier ones
    }
    if (!target) return std::nullopt;
    return target->node().worldRect().center();
}

// The point is found once, so the release lands where the press did even if the button moves
// during the pressed frame. No frame runs when the button is not found.
bool GameHarness::pressButton(const std::string& name) {
    const std::optional<pf::Vec2> c = buttonPoint(name);
    if (!c) return false;
    pointerDownScreen(*c);
    pointerUpScreen(*c);
    return true;
}

// Takes one frame more than `frames`, for the release.
void GameHarness::backKey(int frames) {
    ctx_.input.keyDown(pf::Key::Escape);
    steps(frames);
    ctx_.input.keyUp(pf::Key::Escape);
    step();
}

// The held keys go down before the key and up after it, so they surround it within the same two
// frames.
void GameHarness::typeKey(pf::Key key, std::initializer_list<pf::Key> held) {
    for (pf::Key k : held) ctx_.input.keyDown(k);
    ctx_.input.keyDown(key);
    step();
    ctx_.input.keyUp(key);
    for (pf::Key k : held) ctx_.input.keyUp(k);
    step();
}

void GameHarness::goToBackground() {
    app_->scenes().sendApplicationPause(true);
    // After the pause message, so that preferences changed in answer to it are written too; no
    // step follows here that would do it.
    prefs_->flush();
}

void GameHarness::comeBack() {
    app_->scenes().sendApplicationPause(false);
}

void GameHarness::quitApp() {
    app_->scenes().sendApplicationQuit();
    prefs_->flush();
}

void GameHarness::resize(int width, int height) {
    // The shared library leaves the cache at the first resize only, so later harnesses of the old
    // size do not get one painted for another. contentRef_ stays valid, as only the ownership
    // moves.
    if (!ownContent_) ownContent_ = takeContent(contentRef_);
    options_.width = width;
    options_.height = height;
    // The renderer was built on the old device, so it goes before that device is replaced.
    renderer_.reset();
    device_ = std::make_unique<pf::OffscreenDevice>(width, height);
    ctx_.render = &device_->device();
    screenshots_ = std::make_unique<pf::PngScreenshotService>(device_->device(), dataDir_);
    ctx_.screenshots = screenshots_.get();
    renderer_ = std::make_unique<pf::Renderer>(device_->device());
    // By now the context points at the new device and screenshot service, which the app may use
    // while laying out again.
    app_->resize(width, height, contentRef_);
    step();
}

// Draws without stepping, so game time stands still and a test can look at a frame without
// changing what comes next.
pf::Image GameHarness::frame() {
    renderer_->render(scene(), true);
    return device_->readPixels();
}

bool GameHarness::savePng(const std::filesystem::path& path) {
    renderer_->render(scene(), true);
    return device_->savePng(path);
}

}  // namespace tf
