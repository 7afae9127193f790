#include "app/game_scene.h"

#include <algorithm>

#include "app/content_library.h"
#include "app/deal_builder.h"
#include "app/hint_builder.h"
#include "app/info_builder.h"
#include "app/settings_builder.h"
#include "app/ui_factory.h"
#include "app/window_builder.h"
#include "assist/confirm_window.h"
#include "assist/hint_manager.h"
#include "assist/undo_manager.h"
#include "model/card.h"
#include "platform/audio/audio_source.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "shell/deal_number_window.h"
#include "shell/escape_window.h"
#include "shell/info_window.h"
#include "shell/keyboard_shortcuts.h"
#include "shell/new_game_window.h"
#include "shell/notification_window.h"
#include "shell/solver_window.h"
#include "shell/tutorial_manager.h"
#include "state/ad_manager.h"
#include "state/game_manager.h"
#include "state/no_more_moves_canvas.h"
#include "state/recovery_journal.h"
#include "state/save_system.h"
#include "state/timer.h"
#include "state/win_window.h"
#include "table/deal_manager.h"
#include "table/game_controller.h"
#include "table/garbage_manager.h"
#include "table/group.h"
#include "table/keyboard_play.h"
#include "table/player_prefs.h"
#include "table/poker.h"
#include "table/pref_keys.h"
#include "table/sound_manager.h"
#include "table/table_hover.h"
#include "table/table_layout.h"
#include "table/wait_extantion.h"

namespace tf {

namespace {
const pf::Color kHudText = pf::Color::hex(0xf6f1e3);
const pf::Color kPill = pf::Color::hex(0x0a1712, 0.55f);
}  // namespace

GameScene::GameScene(pf::Scene& s, ContentLibrary& content, GameLinks links)
    : scene(s), content_(content), links_(std::move(links)) {
    buildManagers();
    buildWorld();
    buildHud();
    buildWindows();
    wire();
}

// Positions count from the canvas's centre. With a canvas 1920 high and a panel 1000 high the
// result is -1540: the panel's top edge is then at -1040, 80 units under the screen's bottom edge
// at -960. Before there is a canvas, a height of 1920 is taken.
float GameScene::belowTheScreen(const GameScene& game, float panelHeight) {
    const float canvasH = game.canvas ? game.canvas->size().y : 1920.f;
    return -(canvasH + panelHeight) * 0.5f - 80.f;
}

void GameScene::relayout() {
    const float before = gameController->card_scale;
    if (hintManager) hintManager->stopHintAction();
    canvas->layout();
    // The Solver's button first: a column over the stock ends above it.
    DealBuilder::placeEntry(*this);
    gameController->relayout();
    saveSystem->placeCompletedRow(before);
    layoutHud();
    // A hidden dock stays just out of sight.
    if (gameManager->DockVis && gameManager->Dock) {
        pf::Vec3 p = gameManager->Dock->position();
        p.y = gameManager->dockPos.y - gameManager->dockSlide();
        gameManager->Dock->setPosition(p);
    }
    // Closed slide windows wait below the new screen; open ones go back there.
    for (const SlideWindow& w : slideWindows) {
        const float y = belowTheScreen(*this, w.height);
        if (w.window->node().activeSelf()) {
            w.window->startedYPos = y;
        } else {
            pf::Vec3 p = w.panel->localPosition();
            w.panel->setLocalPosition({p.x, y, p.z});
        }
    }
    if (winWindow && winWindow->winVfx) {
        const float halfW = 3.75f * scene.ctx().screenSize.x / scene.ctx().screenSize.y;
        winWindow->winVfx->setArea({-halfW * 0.8f, -0.5f, halfW * 1.6f, 3.8f});
    }
}

// The smaller of the two ratios is the scale at which 1080 by 1920 still fits the screen. At 1080
// by 1920 it is 1, giving 1920 / 7.5 = 256; at 1920 by 1080 it is 0.5625, again giving 256; at
// 1080 by 2400 it is 1, giving 320. The result therefore grows only on screens narrower than 9 to
// 16. A screen side of zero would divide by zero; GameApp::resize() turns such sizes away before
// relayout().
float GameScene::unitsToCanvas() const {
    const pf::Vec2 screen = scene.ctx().screenSize;
    const float scale = std::min(screen.x / 1080.f, screen.y / 1920.f);
    return screen.y / scale / 7.5f;
}

void GameScene::buildManagers() {
    // The advertising controller lives for the whole launch, made by the start-up hook.
    adManager = AdManager::instance;

    pf::Node& camNode = scene.createNode("Main Camera");
    camNode.setPosition({0.f, 0.f, -10.f});
    camera = &camNode.add<pf::Camera>();
    camera->setOrthographicSize(3.75f);
    camera->setBackground(pf::Color::hex(0x0d2a1c));
    scene.setMainCamera(camera);

    gameController = &scene.createNode("GameController").add<GameController>();
    pool = &scene.createNode("GarbageManager").add<GarbageManager>();
    dealManager = &scene.createNode("DealManager").add<DealManager>();
    // The undo manager's node sits level with the table's origin, so that a re-made card's
    // local y matches the columns' and its x the world's.
    pf::Node& undoNode = scene.createNode("UndoManager");
    undoNode.setPosition({0.f, -3.75f, 0.f});
    undoManager = &undoNode.add<UndoManager>();
    undoManager->undo_temp_mc = &scene.createNode("undo_temp_mc", &undoNode);
    pf::Node& hintNode = scene.createNode("HintManager");
    hintManager = &hintNode.add<HintManager>();
    hintManager->hint_mc = &scene.createNode("hint_mc", &hintNode);
    saveSystem = &scene.createNode("SaveSystem").add<SaveSystem>();
    recovery = &saveSystem->node().add<RecoveryJournal>();
    timer = &scene.createNode("Timer").add<Timer>();

    pf::Node& soundNode = scene.createNode("SoundManager");
    soundManager = &soundNode.add<SoundManager>();
    auto source = [&](const char* name) -> pf::AudioSource* {
        return &scene.createNode(name, &soundNode).add<pf::AudioSource>();
    };
    soundManager->sfxGame = source("sfxGame");
    soundManager->Shuffle = source("Shuffle");
    soundManager->sfxUI = source("sfxUI");
    soundManager->GameMusic = source("GameMusic");
    soundManager->GameMusic->setLoop(false);
    sound::SoundLibrary& lib = content_.sounds();
    soundManager->click = &lib.clip("click");
    soundManager->hint = &lib.clip("hint");
    soundManager->hint2 = &lib.clip("hint2");
    soundManager->Error = &lib.clip("Error");
    soundManager->PopupIn = &lib.clip("PopupIn");
    soundManager->PopupOut = &lib.clip("PopupOut");
    soundManager->cardClick = &lib.clip("cardClick");
    soundManager->shuffle = &lib.clip("shuffle");
    soundManager->shuffle2 = &lib.clip("shuffle2");
    soundManager->FireWorks = &lib.clip("FireWorks");
    soundManager->RowComplete = &lib.clip("RowComplete");
    soundManager->music.assign(size_t(lib.musicCount()), nullptr);
    ContentLibrary* content = &content_;
    soundManager->musicSource = [content](int k) { return content->music(k); };

    gameManager = &scene.createNode("GameManager").add<GameManager>();
    keyboardPlay = &scene.createNode("KeyboardPlay").add<KeyboardPlay>();
    tableHover = &scene.createNode("TableHover").add<TableHover>();
}

void GameScene::buildWorld() {
    art::CardArt& cards = content_.cards();
    art::TableArt& tables = content_.tables();
    GameController* gc = gameController;

    pf::Node& bgNode = scene.createNode("Background");
    bgNode.setPosition({0.f, 0.f, 10.f});
    gc->Bg = &bgNode.add<pf::SpriteRenderer>();
    gc->Bg->setSortingOrder(-1000);
    for (int i = 0; i < tables.count(); ++i) gc->background.push_back(&tables.background(i));
    if (!gc->background.empty()) gc->Bg->setSprite(gc->background.front());
    gc->bgBoxCollider = &bgNode.add<pf::BoxCollider>();
    if (gc->Bg->sprite()) {
        const pf::Vec2 sz = gc->Bg->sprite()->size();
        gc->bgBoxCollider->setSize({sz.x, sz.y, 0.1f});
    }

    gc->cam = camera;
    gc->backCardsContainer = &scene.createNode("BackCardsContainer");
    pf::Node& glow = scene.createNode("completeGlow");
    auto& glowRenderer = glow.add<pf::SpriteRenderer>();
    glowRenderer.setSprite(&cards.pileMarker());
    glowRenderer.setSortingOrder(10);
    gc->completeGlow = &glow;

    // The pictures of completed runs a loaded game shows, on a row at the pile's place.
    pf::Node& row = scene.createNode("completedRow", &gc->node());
    for (int i = 0; i < 8; ++i) {
        pf::Node& pic = scene.createNode("completed_" + std::to_string(i), &row);
        pic.add<pf::SpriteRenderer>();
        pic.setActive(false);
        saveSystem->completedPokerList.push_back(&pic);
    }

    // Face styles in the order players see them; the first is the default. The large-index
    // style leads: in a column only the top of each card shows, and on a phone it reads best.
    std::vector<int> styles;
    for (int style = 0; style < cards.styleCount(); ++style) styles.push_back(style);
    std::stable_partition(styles.begin(), styles.end(),
                          [&](int style) { return cards.styleName(style) == "Large Index"; });
    for (const char* suit : model::kSuitNames) {
        SpriteCards sc;
        sc.Type = suit;
        for (int style : styles) {
            CardSprite cs;
            cs.cardStyle = cards.styleName(style);
            for (int rank = 1; rank <= 13; ++rank)
                cs.cardSpriteTexture[size_t(rank - 1)] = &cards.face(style, suit, rank);
            sc.Cards.push_back(std::move(cs));
        }
        gc->Sc.push_back(std::move(sc));
    }
    for (int i = 0; i < cards.backCount(); ++i) gc->cardBack.push_back(&cards.back(i));

    // The shadow under the cards in the hand: below them (1000 and up while held), above
    // every column at rest.
    pf::Node& shadow = scene.createNode("HandShadow");
    gc->handShadow = &shadow.add<pf::SpriteRenderer>();
    gc->handShadow->setSortingOrder(999);
    shadow.setActive(false);
    for (int n = 1; n <= 13; ++n) gc->runShadows.push_back(&cards.runShadow(n));

    // The keyboard's focus: a glow under each card of a run.
    for (int i = 0; i < 13; ++i) {
        pf::Node& mark = scene.createNode("KeyFocus", &keyboardPlay->node());
        auto& r = mark.add<pf::SpriteRenderer>();
        r.setSprite(&cards.glow());
        mark.setActive(false);
        keyboardPlay->marks.push_back(&r);
    }

    // What the mouse points at: an outline under each card of a run, and where the cards in
    // the hand would land (or not).
    auto marks = [&](const char* name, const pf::Sprite& sprite, int count) {
        std::vector<pf::SpriteRenderer*> list;
        for (int i = 0; i < count; ++i) {
            pf::Node& mark = scene.createNode(name, &tableHover->node());
            auto& r = mark.add<pf::SpriteRenderer>();
            r.setSprite(&sprite);
            mark.setActive(false);
            list.push_back(&r);
        }
        return list;
    };
    tableHover->gameController = gc;
    tableHover->runMarks = marks("HoverOutline", cards.outline(), 13);
    tableHover->landMark = marks("LandMark", cards.glow(), 1);
    tableHover->refuseMark = marks("RefuseMark", cards.refusal(), 1);

    // The column template.
    GameManager* gm = gameManager;
    const pf::Sprite* marker = &cards.columnMarker();
    gc->groupObj = [gc, gm, marker](pf::Scene& s) -> pf::Node& {
        pf::Node& n = s.createNode("group");
        auto& g = n.add<Group>();
        g.gameController = gc;
        g.gameManager = gm;
        pf::Node& empty = s.createNode("empty_glow", &n);
        auto& r = empty.add<pf::SpriteRenderer>();
        r.setSprite(marker);
        r.setSortingOrder(10);
        g.empty_glow = &empty;
        return n;
    };

    // The card template, in the pool's idle state: the face renderer on child 1.
    const pf::Sprite* glowSprite = &cards.glow();
    pool->poker = [glowSprite](pf::Scene& s) -> pf::Node& {
        pf::Node& card = s.createNode("Card");
        auto& poker = card.add<Poker>();
        pf::Node& glowNode = s.createNode("Glow", &card);
        auto& glowRenderer = glowNode.add<pf::SpriteRenderer>();
        glowRenderer.setSprite(glowSprite);
        glowNode.setActive(false);
        pf::Node& face = s.createNode("Face", &card);
        auto& faceRenderer = face.add<pf::SpriteRenderer>();
        faceRenderer.setSortingOrder(1);
        auto& collider = card.add<pf::BoxCollider>();
        collider.setSize({1.f, 1.5f, 0.1f});
        poker.Glow = &glowNode;
        poker.cardTexture = &faceRenderer;
        card.setActive(false);
        return card;
    };
    // Every card the table can hold at once, the stock pictures, and room for hint copies and
    // a run brought back by the undo.
    pool->pokersToPrewarm = 104 + 5 + 13 + 13;
}

void GameScene::buildHud() {
    UiFactory ui(scene);
    scene.createNode("EventSystem").add<pf::EventSystem>();
    pf::Node& root = scene.createNode("Canvas");
    root.makeRect();
    canvas = &root.add<pf::Canvas>();
    canvas->layout();
    canvasRoot_ = &root;
    eventSystem = pf::EventSystem::current(scene);

    art::IconArt& icons = content_.icons();
    GameManager* gm = gameManager;

    // Top bar: score, moves and (when chosen) the clock, in the margin above the columns.
    pf::Node& bar = ui.node("TopBar", &root, {0.5f, 1.f}, {0.f, 0.f}, {0.f, 0.f}, {0.5f, 1.f});
    bar.setAnchors({0.f, 1.f}, {1.f, 1.f});
    ui.panel(bar, pf::Color::hex(0x06110c, 0.32f)).setRaycastTarget(false);
    gm->TopBar = &bar;
    hud_.bar = &bar;
    auto item = [&](const char* name, float x, const std::string& text) -> pf::Node& {
        pf::Node& n = ui.node(name, &bar, {x, 0.5f}, {0.f, 0.f}, {320.f, 0.f});
        hud_.pills.push_back(&ui.panel(n, kPill));
        hud_.pills.back()->setRaycastTarget(false);
        pf::Node& t = ui.fill(std::string(name) + "Text", &n, 18.f, 4.f, 18.f, 4.f);
        ui.label(t, text, 42.f, kHudText);
        return n;
    };
    // Score and moves keep the outer places, so the bar stays balanced with or without the clock.
    pf::Node& score = item("Score", 0.19f, "Score : 500");
    pf::Node& moves = item("Moves", 0.81f, "Moves : 0");
    pf::Node& clock = item("Time", 0.5f, Timer::kLabel + Timer::GetTimerText(0.f));
    pf::Node& deal = item("Deal", 0.5f, "Deal");
    gm->Score = &score;
    gm->Moves = &moves;
    gm->Time = &clock;
    gm->scoreTxt = score.child(0)->get<pf::Text>();
    gm->movesTxt = moves.child(0)->get<pf::Text>();
    timer->timerText = clock.child(0)->get<pf::Text>();
    gm->Deal = &deal;
    gm->dealTxt = deal.child(0)->get<pf::Text>();
    score.setActive(false);
    moves.setActive(false);
    deal.setActive(false);

    // Dock: six buttons along the bottom. List order: new game, hint, settings (always usable),
    // statistics, undo, redo; shown left to right as settings, statistics, new game, hint,
    // undo, redo.
    pf::Node& dock = ui.node("Dock", &root, {0.5f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {0.5f, 0.f});
    dock.setAnchors({0.f, 0.f}, {1.f, 0.f});
    gm->Dock = &dock;
    hud_.dock = &dock;
    pf::Node& dockBg = ui.fill("DockBackground", &dock, 0.f, -60.f, 0.f, 0.f);
    ui.panel(dockBg, pf::Color::hex(0x08140f, 0.86f), 48.f);
    pf::Node& dockLine =
        ui.node("DockHighlight", &dock, {0.5f, 1.f}, {0.f, -2.f}, {0.f, 3.f}, {0.5f, 1.f});
    dockLine.setAnchors({0.04f, 1.f}, {0.96f, 1.f});
    dockLine.setSizeDelta({0.f, 3.f});
    ui.panel(dockLine, pf::Color::hex(0xffffff, 0.10f)).setRaycastTarget(false);

    struct DockEntry {
        const char* name;
        const char* caption;
        art::Icon icon;
        float slot;
    };
    const DockEntry entries[kDockButtons] = {
        {"NewGameBtn", "New Game", art::Icon::NewGame, 2},
        {"HintBtn", "Hint", art::Icon::Hint, 3},
        {"SettingsBtn", "Settings", art::Icon::Settings, 0},
        {"StatisticsBtn", "Statistics", art::Icon::Statistics, 1},
        {"UndoBtn", "Undo", art::Icon::Undo, 4},
        {"RedoBtn", "Redo", art::Icon::Redo, 5},
    };
    const float slotW = 1.f / float(kDockButtons);
    for (int i = 0; i < kDockButtons; ++i) {
        const DockEntry& e = entries[i];
        pf::Node& b =
            ui.node(e.name, &dock, {slotW * (e.slot + 0.5f), 0.5f}, {0.f, 0.f}, {200.f, 0.f});
        ui.panel(b, pf::Color::clear()).setRaycastTarget(true);
        gm->dockBtn.push_back(&b.add<pf::CanvasGroup>());
        b.add<pf::Button>();
        HudButton parts;
        parts.button = &b;
        if (i == 0) {
            parts.halo = &ui.node("NewGameHalo", &b, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
            hud_.halo = &ui.panel(*parts.halo, pf::Color::hex(0xe8b93a));
            hud_.halo->setRaycastTarget(false);
        }
        pf::Node& icon =
            ui.node(std::string(e.name) + "Icon", &b, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
        ui.picture(icon, &icons.icon(e.icon), i == 0 ? pf::Color::hex(0x2a1a05) : kHudText);
        gm->DockIcons.push_back(&icon);
        parts.icon = &icon;
        parts.caption = &ui.node(std::string(e.name) + "Label", &b, {0.5f, 0.f}, {0.f, 0.f},
                                 {196.f, 0.f}, {0.5f, 0.f});
        ui.label(*parts.caption, e.caption, 34.f, kHudText, pf::FontStyle::Bold);
        hud_.buttons.push_back(parts);
    }
    // Hint, statistics, undo and redo wait for the first game.
    for (int i : {1, 3, 4, 5}) gm->dockBtn[size_t(i)]->setInteractable(false);

    // Notification bar, below the top bar.
    pf::Node& note =
        ui.node("NotificationBar", &root, {0.5f, 1.f}, {0.f, 0.f}, {900.f, 110.f}, {0.5f, 1.f});
    ui.panel(note, pf::Color::hex(0x101010, 0.85f), 55.f).setRaycastTarget(false);
    auto& noteGroup = note.add<pf::CanvasGroup>();
    noteGroup.setAlpha(0.f);
    pf::Node& noteText = ui.fill("NotificationText", &note, 30.f, 6.f, 30.f, 6.f);
    gm->notTxt = &ui.label(noteText, "", 42.f, pf::Color::white());
    gm->notficationBar = &noteGroup;
    note.setActive(false);
    hud_.note = &note;
    layoutHud();
}

void GameScene::layoutHud() {
    // The bar fills the margin above the columns and the dock the band below the stock, both
    // in table units: they follow the canvas's units per table unit.
    const float u = unitsToCanvas();
    const pf::Vec2 screen = scene.ctx().screenSize;
    // The bars' share of the screen: their texts keep to it.
    const TableLayout::Geometry geo = TableLayout::geometry(screen.x, screen.y);
    const float barH = geo.startY * u;
    // Texts and pills keep to the bars' size: as on a landscape screen, where the canvas is
    // 1920 units high, times the bars' height over theirs there.
    const float k = barH / (0.62f * 1920.f / 7.5f);
    hud_.bar->setSizeDelta({0.f, barH});
    for (pf::UIImage* pill : hud_.pills) {
        pill->node().setSizeDelta({320.f * k, barH * 0.58f});
        pill->setCornerRadius(barH * 0.29f);
        if (pf::Text* t = pill->node().child(0)->get<pf::Text>()) t->setFontSize(42.f * k);
    }
    gameManager->arrangeTopBar(320.f * k);
    const float dockH = geo.dockHei * u;
    hud_.dock->setSizeDelta({0.f, dockH});
    const float slot = canvas->size().x / float(kDockButtons);
    const float iconSize = dockH * 0.40f;
    for (const HudButton& b : hud_.buttons) {
        b.button->setSizeDelta({std::min(320.f, slot * 0.92f), dockH * 0.9f});
        b.icon->setSizeDelta({iconSize, iconSize});
        b.icon->setLocalPosition({0.f, dockH * 0.10f, 0.f});
        b.caption->setSizeDelta({std::min(196.f, slot), dockH * 0.2f});
        if (pf::Text* t = b.caption->get<pf::Text>()) t->setFontSize(34.f * k);
        b.caption->setLocalPosition({0.f, dockH * 0.07f, 0.f});
        if (b.halo) {
            b.halo->setSizeDelta({iconSize * 1.45f, iconSize * 1.45f});
            b.halo->setLocalPosition({0.f, dockH * 0.10f, 0.f});
        }
    }
    if (hud_.halo) hud_.halo->setCornerRadius(iconSize * 0.725f);
    hud_.note->setLocalPosition({0.f, -(barH + 70.f), 0.f});
}

// Nodes made later are drawn over earlier ones, so the order of these builders is the stacking
// order of the windows. The builders must also finish before wire(), which reads the window
// pointers.
void GameScene::buildWindows() {
    WindowBuilder(*this, content_, *canvasRoot_, links_).build();
    SettingsBuilder(*this, content_, *canvasRoot_, links_).build();
    // The switch windows open over the settings window, so they come after it.
    const HintBuilder::Built hints = HintBuilder(*this, content_, *canvasRoot_).build();
    hintAnimation = hints.hintAnimation;
    cardsHighlight = hints.cardsHighlight;
    // Pages of words open over every other window.
    infoWindow = InfoBuilder(*this, content_, *canvasRoot_).build();
    DealBuilder(*this, content_, *canvasRoot_).build();
    // The cover that fades away when the scene starts, above everything.
    UiFactory ui(scene);
    // Has to stay the last node added to the canvas, or a window would show through the cover.
    pf::Node& fade = ui.fill("Fade", canvasRoot_);
    gameManager->Fade = &ui.panel(fade, pf::Color::hex(0x000000));
}

void GameScene::wire() {
    GameController* gc = gameController;
    GameManager* gm = gameManager;
    gc->gameManager = gm;
    gc->hintManager = hintManager;
    gc->undoManager = undoManager;
    gc->dealManager = dealManager;
    gm->gameController = gc;
    dealManager->gameController = gc;
    dealManager->gameManager = gm;
    dealManager->hintManager = hintManager;
    dealManager->undoManager = undoManager;
    undoManager->game_Controller = gc;
    undoManager->follow(gc->game);
    undoManager->gameManager = gm;
    undoManager->hintManager = hintManager;
    undoManager->dealManager = dealManager;
    hintManager->gameController = gc;
    hintManager->gameManager = gm;
    hintManager->undoManager = undoManager;
    saveSystem->gameController = gc;
    saveSystem->gameManager = gm;
    saveSystem->dealManager = dealManager;
    saveSystem->hintManager = hintManager;
    saveSystem->undoManager = undoManager;
    recovery->gameController = gc;
    recovery->gameManager = gm;
    recovery->undoManager = undoManager;
    recovery->saveSystem = saveSystem;
    saveSystem->journal = recovery;

    // What the table and the assistance tell the windows and the saved game above them.
    SaveSystem* ss = saveSystem;
    EscapeWindow* quit = quitWindow;
    TutorialManager* tut = tutorial;
    WinWindow* win = winWindow;
    NoMoreMovesCanvas* stuck = noMoreMoves;
    KeyboardPlay* keys = keyboardPlay;
    gc->events.backKey = [quit, keys] {
        // A run the keyboard picked up goes back first.
        if (keys && keys->takeBackKey()) return;
        if (quit) quit->show();
    };
    gc->events.firstRun = [tut] {
        if (tut) tut->show();
    };
    gc->events.won = [win] {
        if (win) win->show();
    };
    gc->events.runLanded = [ss](float y) { ss->Ypos.push_back(y); };
    gc->events.tableCleared = [ss] { ss->clearCompletedPile(); };
    undoManager->pileChanged = [ss](int runs) { ss->UpdateCompleteRow(runs); };
    hintManager->showNoMoreMoves = [stuck] {
        if (stuck) stuck->show();
    };
    if (winWindow) winWindow->newGameWindow = newGameWindow;
    // The saved game and the clock, for those that call them.
    const GameServices services{.saveSystem = saveSystem, .timer = timer};
    gm->services = services;
    if (winWindow) winWindow->services = services;
    if (newGameWindow) newGameWindow->services = services;
    if (quitWindow) quitWindow->services = services;
    if (noMoreMoves) {
        noMoreMoves->newGameWindow = newGameWindow;
        noMoreMoves->undoManager = undoManager;
    }

    // Dock bindings (list order: new game, hint, settings, statistics, undo).
    auto bind = [&](int i, std::function<void()> f) {
        if (auto* b = gm->dockBtn[size_t(i)]->node().get<pf::Button>())
            b->addListener(std::move(f));
    };
    NewGameWindow* ngw = newGameWindow;
    UndoManager* um = undoManager;
    bind(0, [ngw] {
        if (ngw) ngw->show();
    });
    bind(4, [um] { um->undo(); });
    bind(5, [um] { um->redo(); });
    wireKeys();

    // A returning player's launch begins as "At Start" says, once the scene has started.
    if (newGameWindow && PlayerPrefs(scene.ctx()).GetInt(PrefKey::FirstTimeGameRunn) != 0)
        WaitExtantion::Wait(gm, 0.f, [ngw] { ngw->AtStart(); });
}

void GameScene::wireKeys() {
    keyboardPlay->gameController = gameController;
    shortcuts = &scene.createNode("KeyboardShortcuts").add<KeyboardShortcuts>();
    KeyboardShortcuts& k = *shortcuts;
    k.gameManager = gameManager;
    k.gameController = gameController;
    k.undoManager = undoManager;
    k.hintManager = hintManager;
    k.dealManager = dealManager;
    k.newGameWindow = newGameWindow;
    k.tutorial = tutorial;
    k.autoFinish = autoFinish;
    // Enter presses a window's main button: the safe or the going-on one.
    auto main = [&](pf::Component* window, std::initializer_list<const char*> names) {
        if (!window) return;
        KeyboardShortcuts::MainButtons m;
        m.window = &window->node();
        for (const char* name : names) {
            pf::Node* n = m.window->find(name);
            if (pf::Button* b = n ? n->get<pf::Button>() : nullptr) m.buttons.push_back(b);
        }
        k.mainButtons.push_back(std::move(m));
    };
    // A saved game is what a returning player most likely wants; else a fresh deal.
    main(newGameWindow, {"LoadLastSavedGame", "RandomShuffle"});
    main(quitWindow, {"QuitNo"});
    main(notificationWindow, {"NotificationOk"});
    main(tutorial, {"TutorialDone", "TutorialNext"});
    main(noMoreMoves, {"UndoLastMove", "NewGameBtn"});
    main(winWindow, {"NewGameBtn"});
    main(infoWindow, {"InfoOk"});
    main(resetConfirm, {"ConfirmNo"});
    main(dealNumberWindow, {"KeyPlay"});
    main(solverWindow, {"NextMove", "UndoBack", "KeepThinking"});
    // The pad's digits and erase are typed too.
    if (dealNumberWindow) {
        auto typed = [&](pf::Key key, const std::string& name) {
            pf::Node* n = dealNumberWindow->node().find(name);
            if (pf::Button* b = n ? n->get<pf::Button>() : nullptr)
                k.typedButtons.push_back({key, b});
        };
        for (int d = 0; d <= 9; ++d)
            typed(static_cast<pf::Key>(static_cast<int>(pf::Key::Num0) + d),
                  "Key" + std::to_string(d));
        typed(pf::Key::Backspace, "KeyErase");
    }
}

}  // namespace tf
