/*
 * Builds the popup windows as node trees and leaves them closed until the game opens them. Most
 * follow one path: the shell makes the frame, the window component is added to its root and
 * attached, its pointer is stored where the game looks for it, and texts and buttons go onto the
 * panel. The win window is put together by hand, because its celebration runs before its panel
 * shows. Positions are offsets from an anchor given as a fraction of the parent, with y up, so
 * offsets from a top anchor are negative. Button callbacks only call their window, which does the
 * work.
 */
#include "app/window_builder.h"

#include "app/content_library.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/particle_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/vertical_layout.h"
#include "shell/escape_window.h"
#include "shell/new_game_window.h"
#include "shell/notification_window.h"
#include "shell/tutorial_manager.h"
#include "state/game_manager.h"
#include "state/no_more_moves_canvas.h"
#include "state/win_window.h"

namespace tf {

// `ui_` refers to the factory inside `shell_`, so `shell_` has to stay declared before `ui_` in
// the class: members are initialised in declaration order, whatever the order of this list.
WindowBuilder::WindowBuilder(GameScene& game, ContentLibrary& content, pf::Node& canvasRoot,
                             const GameLinks& links)
    : game_(game),
      content_(content),
      root_(canvasRoot),
      links_(links),
      shell_(game, content, canvasRoot),
      ui_(shell_.ui()) {}

// No step reads a pointer that another step sets; each needs only the scene, its manager and the
// content.
void WindowBuilder::build() {
    buildTutorial();
    buildNewGame();
    buildNoMoreMoves();
    buildWin();
    buildNotification();
    buildQuit();
}

void WindowBuilder::buildNewGame() {
    WindowShell::Frame s =
        shell_.make("NewGameWindow", {900.f, 1060.f}, "New Game", WindowShell::Motion::Pop);
    auto& w = s.root->add<NewGameWindow>();
    shell_.attach(w, s);
    game_.newGameWindow = &w;
    game_.gameManager->newGameWindow = &w;
    // The buttons stack under the headline; the panel grows or shrinks with the ones shown.
    pf::Node& content =
        ui_.node("Content", s.panel, {0.5f, 1.f}, {0.f, -196.f}, {900.f, 10.f}, {0.5f, 1.f});
    auto& stack = content.add<pf::VerticalLayout>();
    stack.spacing = 40.f;
    stack.fitTarget = s.panel;
    // 196 is the space above the stack and has to match the offset of `Content`; 70 is the margin
    // below it. With only the headline and New Deal showing, the stack takes 90 + 40 + 150 = 280,
    // and these 266 come on top of that.
    stack.fitExtra = 196.f + 70.f;
    pf::Node& head = ui_.node("Headline", &content, {0.5f, 1.f}, {0.f, 0.f}, {780.f, 90.f});
    w.NewGameWindowTxt = &ui_.label(head, "Start new game !", 50.f,
                                    pf::Color::hex(WindowShell::kCream), pf::FontStyle::Regular);
    // The callbacks outlive this function, so they hold a plain pointer to the component. It stays
    // good as long as the window does, and the buttons are part of that window's own tree.
    NewGameWindow* ngw = &w;
    ui_.button(
        "RandomShuffle", &content, {0.5f, 1.f}, {0.f, 0.f}, {700.f, 150.f}, "New Deal",
        pf::Color::hex(WindowShell::kGold), [ngw] { ngw->gameBtn("RandomShuffle"); }, 60.f,
        pf::Color::hex(WindowShell::kInk));
    pf::Button& replay = ui_.button(
        "Replay", &content, {0.5f, 1.f}, {0.f, 0.f}, {700.f, 150.f}, "Replay This Deal",
        pf::Color::hex(WindowShell::kSecondary), [ngw] { ngw->gameBtn("Replay"); }, 54.f,
        pf::Color::hex(WindowShell::kCream));
    pf::Button& resume = ui_.button(
        "LoadLastSavedGame", &content, {0.5f, 1.f}, {0.f, 0.f}, {700.f, 150.f}, "Resume Saved Game",
        pf::Color::hex(WindowShell::kSecondary), [ngw] { ngw->gameBtn("LoadLastSavedGame"); }, 54.f,
        pf::Color::hex(WindowShell::kCream));
    // These two buttons depend on there being a deal to replay or a save to resume, so the window
    // keeps their nodes and they start hidden.
    w.ReplayBtn = &replay.node();
    w.loadSaveGameBtn = &resume.node();
    w.ReplayBtn->setActive(false);
    w.loadSaveGameBtn->setActive(false);
    // Laid out by hand once all children exist and the optional buttons are off, so the panel is
    // already sized for what shows. Run before the two `setActive` calls, it would count buttons
    // that are then hidden.
    stack.layout();
    shell_.closeButton(*s.panel, "CloseBtn", [ngw] { ngw->hide(); });
}

void WindowBuilder::buildQuit() {
    WindowShell::Frame s =
        shell_.make("QuitWindow", {880.f, 720.f}, "Leave Tenfold?", WindowShell::Motion::Pop);
    auto& w = s.root->add<EscapeWindow>();
    shell_.attach(w, s);
    game_.quitWindow = &w;
    game_.gameManager->quitWindow = &w;
    pf::Node& msg = ui_.node("Message", s.panel, {0.5f, 1.f}, {0.f, -270.f}, {760.f, 120.f});
    pf::Text& t = ui_.label(msg, EscapeWindow::kSavedText, 44.f,
                            pf::Color::hex(WindowShell::kCream), pf::FontStyle::Regular);
    t.setWrap(true);
    // `kSavedText` is just the text the label starts with; this pointer gives the window access to
    // it afterwards.
    w.Message = &t;
    EscapeWindow* ew = &w;
    // Both answers close the window, and the flag tells them apart: true to quit, false to play
    // on. The buttons span -360 to -20 and 20 to 360 around the centre, which leaves a gap of 40
    // between them.
    ui_.button(
        "QuitYes", s.panel, {0.5f, 0.f}, {-190.f, 130.f}, {340.f, 140.f}, "Quit",
        pf::Color::hex(WindowShell::kSecondary), [ew] { ew->hide(true); }, 54.f,
        pf::Color::hex(WindowShell::kCream));
    ui_.button(
        "QuitNo", s.panel, {0.5f, 0.f}, {190.f, 130.f}, {340.f, 140.f}, "Play On",
        pf::Color::hex(WindowShell::kGold), [ew] { ew->hide(false); }, 54.f,
        pf::Color::hex(WindowShell::kInk));
}

void WindowBuilder::buildNotification() {
    WindowShell::Frame s =
        shell_.make("NotificationWindow", {880.f, 700.f}, "Suit Level", WindowShell::Motion::Pop);
    auto& w = s.root->add<NotificationWindow>();
    shell_.attach(w, s);
    // Only the scene gets this pointer; the game manager is not given one here, as it is for the
    // other windows.
    game_.notificationWindow = &w;
    pf::Node& msg = ui_.node("Message", s.panel, {0.5f, 1.f}, {0.f, -290.f}, {760.f, 170.f});
    pf::Text& t = ui_.label(msg, "The new suit level applies from the next deal.", 46.f,
                            pf::Color::hex(WindowShell::kCream), pf::FontStyle::Regular);
    t.setWrap(true);
    NotificationWindow* nw = &w;
    ui_.button(
        "NotificationOk", s.panel, {0.5f, 0.f}, {0.f, 120.f}, {420.f, 140.f}, "OK",
        pf::Color::hex(WindowShell::kGold), [nw] { nw->hide(); }, 58.f,
        pf::Color::hex(WindowShell::kInk));
}

void WindowBuilder::buildNoMoreMoves() {
    WindowShell::Frame s =
        shell_.make("NoMoreMovesCanvas", {900.f, 900.f}, "No More Moves", WindowShell::Motion::Pop);
    auto& w = s.root->add<NoMoreMovesCanvas>();
    shell_.attach(w, s);
    game_.noMoreMoves = &w;
    game_.gameManager->noMoreMovesCanvas = &w;
    pf::Node& msg = ui_.node("Message", s.panel, {0.5f, 1.f}, {0.f, -280.f}, {780.f, 150.f});
    pf::Text& t = ui_.label(msg, "No useful move is left and the stock is empty.", 46.f,
                            pf::Color::hex(WindowShell::kCream), pf::FontStyle::Regular);
    t.setWrap(true);
    NoMoreMovesCanvas* nm = &w;
    // Measured from the panel's bottom, this button spans 255 to 405 and the one below it 65 to
    // 215. The message ends at 545, so a third button of this height would not fit between without
    // a taller panel.
    ui_.button(
        "UndoLastMove", s.panel, {0.5f, 0.f}, {0.f, 330.f}, {700.f, 150.f}, "Undo Last Move",
        pf::Color::hex(WindowShell::kSecondary), [nm] { nm->windowBtn("UndoLastMove"); }, 54.f,
        pf::Color::hex(WindowShell::kCream));
    ui_.button(
        "NewGameBtn", s.panel, {0.5f, 0.f}, {0.f, 140.f}, {700.f, 150.f}, "New Game",
        pf::Color::hex(WindowShell::kGold), [nm] { nm->windowBtn("NewGameBtn"); }, 60.f,
        pf::Color::hex(WindowShell::kInk));
}

void WindowBuilder::buildWin() {
    pf::Scene& scene = game_.scene;
    // The window's scene object holds the celebration; the panel (`Window`) comes 3 s later.
    pf::Node& win = ui_.fill("WinWindow", &root_);
    auto& w = win.add<WinWindow>();
    game_.winWindow = &w;
    game_.gameManager->winWindow = &w;
    // This window does not go through `WindowShell::make` or `attach`, so listing it among the
    // windows and giving it its manager are done here.
    game_.gameManager->windows.push_back(&win);
    w.gameManager = game_.gameManager;
    w.storePageUrl = links_.storePage;

    // The effect is a node of the scene and not a child of the window, so the window's active flag
    // does not govern it. It has its own, and `winVfx` is the window's handle on it.
    pf::Node& vfx = scene.createNode("WinVfx");
    auto& ps = vfx.add<pf::ParticleSystem>();
    ps.setSprites(content_.sparks());
    // The width follows the screen's shape as it is at build time. At 1080 by 1920, `halfW` is
    // 3.75 * 0.5625 = 2.11, so the area is 3.375 wide and runs from -1.69 to 1.69, centred on x =
    // 0.
    const float halfW = 3.75f * scene.ctx().screenSize.x / scene.ctx().screenSize.y;
    ps.setArea({-halfW * 0.8f, -0.5f, halfW * 1.6f, 3.8f});
    // Bursts until the panel opens: later ones would go off under its shade.
    ps.setRate(5.f, 3.f);
    vfx.setActive(false);
    w.winVfx = &ps;

    pf::Node& window = ui_.fill("Window", &win);
    // The shade takes the pointer so that presses beside the panel do not reach the table. As a
    // child of `Window`, it blocks nothing until the panel is due.
    ui_.panel(window, pf::Color::hex(0x000000, 0.45f)).setRaycastTarget(true);
    w.Window = &window;
    const pf::Vec2 size{920.f, 1240.f};
    pf::Node& panel = ui_.node("WinPanel", &window, {0.5f, 0.5f}, {0.f, 0.f}, size);
    // Reaches 5 past the panel on each side and is made before the body, which covers all of it
    // but a thin gold rim. Its corner radius is larger to suit the larger outline.
    pf::Node& edge = ui_.fill("Edge", &panel, -5.f, -5.f, -5.f, -5.f);
    ui_.panel(edge, pf::Color::hex(WindowShell::kGold), 58.f).setRaycastTarget(false);
    pf::Node& body = ui_.fill("Body", &panel);
    ui_.panel(body, pf::Color::hex(WindowShell::kPanel), 54.f);
    pf::Node& trophy = ui_.node("Trophy", &panel, {0.5f, 1.f}, {0.f, -150.f}, {190.f, 190.f});
    ui_.picture(trophy, &content_.icons().icon(art::Icon::Trophy),
                pf::Color::hex(WindowShell::kGold));
    pf::Node& title = ui_.node("Title", &panel, {0.5f, 1.f}, {0.f, -320.f}, {800.f, 110.f});
    w.titleTxt = &ui_.label(title, WinWindow::kWonTitle, 84.f, pf::Color::hex(WindowShell::kGold),
                            pf::FontStyle::Black);
    // Below the deal's line, over the buttons; the panel grows to hold it when it shows.
    w.panelHeight = size.y;
    // At the base height of 1240 the footer buttons reach up to 1240 - 195 = 1045 below the
    // panel's top, while this note spans 1012 to 1068. The panel has to grow before the note
    // shows; the buttons hang on the bottom edge and move down with it.
    pf::Node& note = ui_.node("Note", &panel, {0.5f, 1.f}, {0.f, -1040.f}, {820.f, 56.f});
    w.noteTxt = &ui_.label(note, WinWindow::kWatchedNote, 40.f, pf::Color::hex(WindowShell::kGold),
                           pf::FontStyle::Bold);
    note.setActive(false);

    // `mine` and `best` are references to pointers, so each call fills in two of the window's own
    // fields. The rows are 130 high and placed 150 apart, leaving 20 between them.
    auto row = [&](const char* name, float y, const char* caption, pf::Text*& mine,
                   pf::Text*& best) {
        pf::Node& r = ui_.node(name, &panel, {0.5f, 1.f}, {0.f, y}, {800.f, 130.f});
        ui_.panel(r, pf::Color::hex(0x25382f), 30.f).setRaycastTarget(false);
        pf::Node& cap =
            ui_.node("Caption", &r, {0.f, 0.5f}, {40.f, 0.f}, {230.f, 80.f}, {0.f, 0.5f});
        ui_.label(cap, caption, 44.f, pf::Color::hex(WindowShell::kCream, 0.8f),
                  pf::FontStyle::Bold, pf::TextAlign::Left);
        pf::Node& v = ui_.node("Value", &r, {0.5f, 0.5f}, {30.f, 0.f}, {230.f, 80.f});
        mine = &ui_.label(v, "0", 54.f, pf::Color::hex(WindowShell::kCream), pf::FontStyle::Black);
        pf::Node& b = ui_.node("Best", &r, {1.f, 0.5f}, {-40.f, 0.f}, {230.f, 80.f}, {1.f, 0.5f});
        best = &ui_.label(b, "0", 44.f, pf::Color::hex(WindowShell::kGold), pf::FontStyle::Bold,
                          pf::TextAlign::Right);
    };
    // The heads use the same width and offsets as the cells in `row` (30 from the centre, 40 in
    // from the right), so each head stands over its column. Change the two together.
    pf::Node& heads = ui_.node("Heads", &panel, {0.5f, 1.f}, {0.f, -420.f}, {800.f, 60.f});
    pf::Node& thisGame = ui_.node("ThisGame", &heads, {0.5f, 0.5f}, {30.f, 0.f}, {230.f, 60.f});
    ui_.label(thisGame, "This game", 34.f, pf::Color::hex(WindowShell::kCream, 0.6f),
              pf::FontStyle::Regular);
    pf::Node& bestHead =
        ui_.node("BestHead", &heads, {1.f, 0.5f}, {-40.f, 0.f}, {230.f, 60.f}, {1.f, 0.5f});
    ui_.label(bestHead, "Best", 34.f, pf::Color::hex(WindowShell::kCream, 0.6f),
              pf::FontStyle::Regular, pf::TextAlign::Right);
    row("ScoreRow", -530.f, "Score", w.YourScore, w.HighScore);
    row("MovesRow", -680.f, "Moves", w.YourMoves, w.BestMoves);
    row("TimeRow", -830.f, "Time", w.YourTime, w.BestTime);

    WinWindow* ww = &w;
    ui_.button(
        "NewGameBtn", &panel, {0.5f, 0.f}, {-185.f, 120.f}, {390.f, 150.f}, "New Game",
        pf::Color::hex(WindowShell::kGold), [ww] { ww->footerBtn("NewGameBtn"); }, 56.f,
        pf::Color::hex(WindowShell::kInk));
    ui_.button(
        "RateBtn", &panel, {0.5f, 0.f}, {225.f, 120.f}, {310.f, 150.f}, "Rate",
        pf::Color::hex(WindowShell::kSecondary), [ww] { ww->footerBtn("RateBtn"); }, 56.f,
        pf::Color::hex(WindowShell::kCream));
    // The panel starts clear and scaled to nothing, the state its opening starts from. `win` and
    // `window` are switched off separately because they come on at different times: first the
    // celebration, then the shade and panel.
    w.Popup = &panel.add<pf::CanvasGroup>();
    w.Popup->setAlpha(0.f);
    panel.setLocalScale({0.f, 0.f, 0.f});
    window.setActive(false);
    win.setActive(false);
}

void WindowBuilder::buildTutorial() {
    WindowShell::Frame s =
        shell_.make("TutorialWindow", {960.f, 1560.f}, "How to Play", WindowShell::Motion::Pop);
    auto& w = s.root->add<TutorialManager>();
    shell_.attach(w, s);
    game_.tutorial = &w;
    game_.gameManager->tutorialManager = &w;
    TutorialManager* tm = &w;
    art::CardArt& cards = content_.showcaseCards();
    // Card art is measured in screen pixels and the layout in canvas units. Art 220 pixels wide at
    // a scale factor of 1.1 gives a `cw` of 200 and a `ch` of 300.
    const float cw = static_cast<float>(cards.cardWidth()) / game_.canvas->scaleFactor();
    const float ch = cw * 1.5f;

    struct Page {
        const char* name;
        const char* title;
        const char* text;
        // The cards of the picture: suit, rank, column, row (0 = top).
        struct Card {
            const char* suit;
            int rank;
            int col;
            int row;
        };
        // Cards are created in list order and later ones lie on top, so within a column the rows
        // must be listed from the top down.
        std::vector<Card> picture;
        const char* caption;
    };
    // The order here is the page order: a page's place in this list becomes its index in `Tuts`,
    // which is what `ShowPage` takes.
    const std::vector<Page> pages = {
        {"1Suit",
         "One Suit",
         "Move a card, or a run below it that falls by one rank, onto a card one rank higher or "
         "into an empty column. A face-down card turns over when it is uncovered.",
         {{"Spade", 9, 0, 0}, {"Spade", 8, 1, 0}, {"Spade", 7, 1, 1}, {"Spade", 6, 1, 2}},
         "The 8-7-6 run moves onto the 9."},
        {"2Suits",
         "Two Suits",
         "Any card may go on one rank higher, but only a run of one suit moves as one. Tap the "
         "stock to deal ten cards, one onto every column.",
         {{"Spade", 8, 0, 0},
          {"Heart", 7, 0, 1},
          {"Heart", 9, 1, 0},
          {"Heart", 8, 1, 1},
          {"Heart", 7, 1, 2}},
         "Red 9-8-7 moves together; black 8 with red 7 does not."},
        {"4Suits",
         "Four Suits",
         "Build King down to Ace in one suit: a full run leaves the table. Clear eight runs to "
         "win. "
         "Free columns early, and undo as often as you like.",
         {{"Spade", 13, 0, 0}, {"Heart", 12, 1, 0}, {"Club", 11, 2, 0}, {"Diamond", 10, 3, 0}},
         "Four suits: the hardest game."},
        {"MixedSuits",
         "Mixed Suits",
         "With Mixed Suits on in the settings, any King-to-Ace sequence counts as complete, "
         "whatever its suits. Runs still move only in one suit.",
         {{"Spade", 3, 0, 0},
          {"Heart", 2, 0, 1},
          {"Club", 1, 0, 2},
          {"Diamond", 3, 1, 0},
          {"Diamond", 2, 1, 1},
          {"Diamond", 1, 1, 2}},
         "Both end a run when mixed suits are on."},
    };
    for (const Page& p : pages) {
        // The insets keep a page clear of the header and of the footer buttons, which reach 110 +
        // 60 = 170 above the panel's bottom.
        pf::Node& page = ui_.fill(p.name, s.panel, 40.f, 220.f, 40.f, 190.f);
        pf::Node& head = ui_.node("PageTitle", &page, {0.5f, 1.f}, {0.f, -40.f}, {800.f, 90.f});
        ui_.label(head, p.title, 62.f, pf::Color::hex(WindowShell::kCream), pf::FontStyle::Black);
        // The height holds three rows at most: one whole card, two steps of 0.48 card widths and a
        // margin of 20 at either end. With a `cw` of 100 that is 150 + 96 + 40 = 286. A picture
        // with a fourth row would need more.
        pf::Node& pic = ui_.node("Picture", &page, {0.5f, 1.f}, {0.f, -150.f},
                                 {820.f, ch + 2.f * 0.48f * cw + 40.f}, {0.5f, 1.f});
        ui_.panel(pic, pf::Color::hex(0x0f3b27), 30.f).setRaycastTarget(false);
        int cols = 0;
        for (const auto& c : p.picture) cols = std::max(cols, c.col + 1);
        const float gap = cw * 0.5f;
        const float total = static_cast<float>(cols) * cw + static_cast<float>(cols - 1) * gap;
        for (const auto& c : p.picture) {
            // Centres the columns as a group. Four columns with a `cw` of 100 and gaps of 50 make
            // a total of 550 and stand at -225, -75, 75 and 225. They take 5.5 card widths, so
            // they fit the 820 wide picture up to a `cw` of about 149.
            const float x = -total * 0.5f + cw * 0.5f + static_cast<float>(c.col) * (cw + gap);
            const float y = -20.f - ch * 0.5f - static_cast<float>(c.row) * 0.48f * cw * 1.0f;
            pf::Node& card = ui_.node("Card", &pic, {0.5f, 1.f}, {x, y}, {cw, ch});
            ui_.picture(card, &cards.face(0, c.suit, c.rank));
        }
        // Repeats the picture's height so that the caption follows it: with a `cw` of 100 its
        // centre is at -486 and its top 15 below the picture. A change to the height above has to
        // be made here too.
        pf::Node& cap =
            ui_.node("PictureCaption", &page, {0.5f, 1.f},
                     {0.f, -150.f - (ch + 2.f * 0.48f * cw + 40.f) - 50.f}, {820.f, 70.f});
        pf::Text& capText = ui_.label(cap, p.caption, 38.f, pf::Color::hex(WindowShell::kGold),
                                      pf::FontStyle::Bold);
        capText.setWrap(true);
        pf::Node& text =
            ui_.node("Text", &page, {0.5f, 0.f}, {0.f, 20.f}, {820.f, 380.f}, {0.5f, 0.f});
        pf::Text& t = ui_.label(text, p.text, 44.f, pf::Color::hex(WindowShell::kCream),
                                pf::FontStyle::Regular);
        t.setWrap(true);
        // The text keeps its size of 44 instead of shrinking, so a longer page text has to fit the
        // 820 by 380 box as it is.
        t.setShrinkToFit(false);
        w.Tuts.push_back(&page);
    }
    // The current page is read when the button is pressed, not when it is bound.
    ui_.button(
        "TutorialPrev", s.panel, {0.f, 0.f}, {150.f, 110.f}, {220.f, 120.f}, "Back",
        pf::Color::hex(WindowShell::kSecondary), [tm] { tm->ShowPage(tm->currentPage() - 1); },
        48.f, pf::Color::hex(WindowShell::kCream));
    ui_.button(
        "TutorialNext", s.panel, {1.f, 0.f}, {-150.f, 110.f}, {220.f, 120.f}, "Next",
        pf::Color::hex(WindowShell::kSecondary), [tm] { tm->ShowPage(tm->currentPage() + 1); },
        48.f, pf::Color::hex(WindowShell::kCream));
    pf::Button& done = ui_.button(
        "TutorialDone", s.panel, {0.5f, 0.f}, {0.f, 110.f}, {300.f, 120.f}, "Done",
        pf::Color::hex(WindowShell::kGold), [tm] { tm->hide(); }, 54.f,
        pf::Color::hex(WindowShell::kInk));
    w.doneBtn = &done.node();
    w.doneBtn->setActive(false);
    // Comes last, when all pages are in `Tuts` and the Done button is assigned.
    w.ShowPage(0);
}

}  // namespace tf
