/*
 * Adds the solver, the solution player, the winnable deals and the auto-finish to a game scene,
 * together with their buttons and windows. The parts are created first, the interface then stores
 * pointers to its nodes in them, and wiring comes last, when both ends of each link exist. The two
 * round buttons are placed by static functions that work from the current screen size alone, so
 * they can be run again for a new layout. The existing new-game and win windows are extended in
 * place if they have the nodes looked for.
 */
#include "app/deal_builder.h"

#include <algorithm>

#include "app/content_library.h"
#include "assist/auto_finish.h"
#include "assist/solution_finder.h"
#include "assist/solution_player.h"
#include "assist/undo_manager.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/vertical_layout.h"
#include "shell/deal_number_window.h"
#include "shell/new_game_window.h"
#include "shell/solver_window.h"
#include "state/game_manager.h"
#include "state/win_window.h"
#include "state/winnable_deals.h"
#include "table/deal_manager.h"
#include "table/game_controller.h"
#include "table/table_layout.h"

namespace tf {

namespace {

constexpr uint32_t kError = 0xf08a5d;  // warm, readable on the panel
// Sets the caption's font size and also the height reserved for it: sizeRoundButton, placeFinish
// and placeEntry all reckon with this plus 10, so the three must agree.
constexpr float kEntryCaption = 30.f;

}  // namespace

// ui_ is taken from shell_, so shell_ has to be declared before it in the class: members are
// initialised in order of declaration, not in the order written here.
DealBuilder::DealBuilder(GameScene& game, ContentLibrary& content, pf::Node& canvasRoot)
    : game_(game),
      content_(content),
      root_(canvasRoot),
      shell_(game, content, canvasRoot),
      ui_(shell_.ui()) {}

// The order matters. The entry buttons are stored in parts made by buildParts, the new-game
// window's button captures the number pad's window, and wire() dereferences the solver's entry and
// both new windows.
void DealBuilder::build() {
    buildParts();
    buildEntry();
    buildFinish();
    buildSolverWindow();
    buildNumberPad();
    extendNewGameWindow();
    extendWinWindow();
    wire();
}

void DealBuilder::buildParts() {
    pf::Scene& scene = game_.scene;
    game_.solutionFinder = &scene.createNode("SolutionFinder").add<SolutionFinder>();
    game_.solutionPlayer = &scene.createNode("SolutionPlayer").add<SolutionPlayer>();
    game_.winnableDeals = &scene.createNode("WinnableDeals").add<WinnableDeals>();
    game_.autoFinish = &scene.createNode("AutoFinish").add<AutoFinish>();
}

// Builds the button with zero sizes and leaves it inactive; sizeRoundButton gives it its measures.
// That function finds the pieces again by name (the button's name plus Disc, Icon or Label, and
// Ring and Face), so a name changed here must change there too.
pf::Node& DealBuilder::roundButton(const std::string& name, art::Icon icon,
                                   const std::string& caption, bool gold) {
    pf::Node& entry = ui_.node(name, &root_, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {0.5f, 0.f});
    // The clear panel over the whole entry takes the pointer, while ring and face let it through.
    // The touch area is therefore the entry's rectangle, wider than the visible disc.
    ui_.panel(entry, pf::Color::clear()).setRaycastTarget(true);
    pf::Node& disc =
        ui_.node(name + "Disc", &entry, {0.5f, 1.f}, {0.f, 0.f}, {0.f, 0.f}, {0.5f, 1.f});
    pf::Node& ring = ui_.fill("Ring", &disc, -3.f, -3.f, -3.f, -3.f);
    ui_.panel(ring, pf::Color::hex(WindowShell::kGold, gold ? 1.f : 0.55f)).setRaycastTarget(false);
    pf::Node& face = ui_.fill("Face", &disc);
    ui_.panel(face, gold ? pf::Color::hex(WindowShell::kGold) : pf::Color::hex(0x08140f, 0.9f))
        .setRaycastTarget(false);
    pf::Node& picture = ui_.node(name + "Icon", &disc, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
    ui_.picture(picture, &content_.icons().icon(icon),
                pf::Color::hex(gold ? WindowShell::kInk : WindowShell::kGold));
    pf::Node& cap =
        ui_.node(name + "Label", &entry, {0.5f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {0.5f, 0.f});
    ui_.label(cap, caption, kEntryCaption, pf::Color::hex(WindowShell::kCream),
              pf::FontStyle::Bold);
    entry.add<pf::Button>();
    entry.setActive(false);
    // With the table's own controls, below every window.
    int below = -1;
    // Finds the lowest sibling index among the windows lying directly under the root: with windows
    // at 5, 7 and 9 the entry goes to 5. List entries may be null, and windows under other parents
    // are passed over because their indices count among other siblings. With no match, below stays
    // -1 and the entry keeps its place.
    for (pf::Node* w : game_.gameManager->windows) {
        if (w && w->parent() == &root_ && (below < 0 || w->siblingIndex() < below))
            below = w->siblingIndex();
    }
    if (below >= 0) entry.setSiblingIndex(below);
    return entry;
}

// `d` is the disc's diameter in canvas units. For 120 with a caption the entry becomes 160 × 160,
// the face gets a radius of 60, the ring 63 and the icon a side of 96. Half the side as corner
// radius is what makes the squares round. An entry without its disc or label is left untouched.
void DealBuilder::sizeRoundButton(pf::Node& entry, float d, bool caption) {
    const std::string name = entry.name();
    pf::Node* disc = entry.find(name + "Disc");
    pf::Node* cap = entry.find(name + "Label");
    if (!disc || !cap) return;
    const float captionH = kEntryCaption + 10.f;
    entry.setSizeDelta({d + 40.f, d + (caption ? captionH : 0.f)});
    cap->setActive(caption);
    disc->setSizeDelta({d, d});
    auto round = [](pf::Node* n, float r) {
        if (pf::UIImage* img = n ? n->get<pf::UIImage>() : nullptr) img->setCornerRadius(r);
    };
    round(disc->find("Ring"), d * 0.5f + 3.f);
    round(disc->find("Face"), d * 0.5f);
    if (pf::Node* icon = disc->find(name + "Icon")) icon->setSizeDelta({d * 0.8f, d * 0.8f});
    cap->setSizeDelta({d + 40.f, kEntryCaption + 6.f});
}

// A round button in the right margin just above the stock, where the table's own tools are.
void DealBuilder::buildEntry() {
    pf::Node& entry = roundButton("SolverEntry", art::Icon::Compass, "Solver", false);
    game_.solutionFinder->entry = &entry;
    placeEntry(game_);
}

// Where the stock lay: the stock is spent whenever there is an endgame to play out.
void DealBuilder::buildFinish() {
    pf::Node& entry = roundButton("FinishEntry", art::Icon::Play, "Finish", true);
    game_.autoFinish->button = &entry;
    AutoFinish* finish = game_.autoFinish;
    // The listener can be added at once because the part it calls already exists; the solver's
    // entry has to wait for its window, until wire().
    if (auto* b = entry.get<pf::Button>()) b->addListener([finish] { finish->finish(); });
    placeFinish(game_);
}

void DealBuilder::placeFinish(GameScene& game) {
    pf::Node* entry = game.autoFinish ? game.autoFinish->button : nullptr;
    if (!entry) return;
    const pf::Vec2 screen = game.scene.ctx().screenSize;
    const TableLayout::Geometry g = TableLayout::geometry(screen.x, screen.y);
    const float u = game.unitsToCanvas();
    // The solver's size, and no higher than the stock's card with its caption, centred on it.
    const float captionH = kEntryCaption + 10.f;
    // With a card of 130 × 180 canvas units and a large dock, the card's height decides: min(143,
    // 180 - 40) = 140, and disc plus caption fill the 180 exactly.
    const float d =
        std::min(std::min(g.cardW * 1.1f, g.dockHei * 0.5f) * u, g.cardH * u - captionH);
    // The entry's pivot is at its bottom centre, so half the total height comes off the stock's
    // centre line.
    entry->setLocalPosition({g.stockX * u, g.stockY * u - (d + captionH) * 0.5f, 0.f});
    sizeRoundButton(*entry, d, true);
}

// Places both round buttons, the finish button first, and tells the game controller how much
// height the solver's entry takes above the stock. If there is an entry, game.gameController must
// be set. Geometry is in world units, while d, room, beside, below and y are in canvas units; `u`
// converts between them.
void DealBuilder::placeEntry(GameScene& game) {
    placeFinish(game);
    pf::Node* entry = game.solutionFinder ? game.solutionFinder->entry : nullptr;
    if (!entry) return;
    const pf::Vec2 screen = game.scene.ctx().screenSize;
    const TableLayout::Geometry g = TableLayout::geometry(screen.x, screen.y);
    GameController* gc = game.gameController;
    const float cardW = g.cardW;
    const float cardH = g.cardH;
    // Where the dealer lays the stock: its x, and the top of its highest picture.
    float x = g.stockX;
    // Five pictures lie on the stock's spot at most, so the highest is four steps up.
    const float stockTop = g.stockY + cardH * 0.5f + gc->back_stay_dis * 4.f * cardW;
    const float u = game.unitsToCanvas();
    // Clear of the completed runs too: the pile grows down the same margin, and a wide screen
    // leaves little height between seven runs (the eighth wins) and the stock. There the disc
    // stands beside the stock when the columns leave room for it, else it is smaller and,
    // with less room still, goes without its caption.
    const float pileLow = GameController::hei_750 - g.startY - cardH -
                          GameController::back_next_dis_normal * 0.5f *
                              static_cast<float>(GameController::kRunsToWin - 2) * cardW;
    // Seven completed runs have six steps between them, hence kRunsToWin - 2 above. `room` is the
    // canvas height left between the lowest of them and the stock, and can be small or negative on
    // a wide screen.
    const float room = (pileLow - stockTop) * u;
    const float captionH = kEntryCaption + 10.f;
    // As wide as a card on a narrow screen; where the cards grow large, the dock's size.
    float d = std::min(cardW * 1.1f, g.dockHei * 0.5f) * u, below = 30.f;
    float y = stockTop * u + below;
    bool caption = true;
    const float besideL = g.columnX(9) + cardW * 0.5f, besideR = g.stockX - cardW * 0.5f;
    const float beside = (besideR - besideL) * u;
    // The entry takes the pointer 20 units either side of the disc; its caption ("Solver")
    // wants about 100.
    constexpr float kSide = 20.f, kCaptionW = 100.f, kAir = 4.f;
    // A disc of 120 needs 120 + 40 + 2 · 30 = 220 units of room to stand here at full size.
    if (room >= d + captionH + 2.f * below) {
        // Above the stock.
    } else if (beside - 2.f * (kSide + kAir) >=
               std::max(kCaptionW - 2.f * kSide, cardW * 0.3f * u)) {
        x = (besideL + besideR) * 0.5f;
        // The entry is 40 wider than the disc, so this keeps 4 units free on either side: a gap of
        // 150 allows a disc of 102 and an entry of 142.
        d = std::min(d, beside - 2.f * (kSide + kAir));
        // The bottom pivot sets the entry on the lower edge of the stock's card.
        y = (g.stockY - cardH * 0.5f) * u;
    } else {
        below = 10.f;
        // With room for 130 the captioned disc gets 130 - 40 - 20 = 70. If a card is 160 wide that
        // is under half of it, so the caption goes and the disc gets 130 - 20 = 110.
        d = room - captionH - 2.f * below;
        if (d < cardW * 0.5f * u) {
            caption = false;
            d = room - 2.f * below;
        }
        // The disc stops shrinking at 0.3 of a card's width, even if the room is less than that.
        d = std::max(d, cardW * 0.3f * u);
        y = stockTop * u + below;
    }
    entry->setLocalPosition({x * u, y, 0.f});
    // Over the stock it keeps a column there off it.
    const bool over = x == g.stockX;
    // The height reserved above the stock, in world units, margins included: with u = 100, a disc
    // of 120, its caption and margins of 30 give 2.2. Beside the stock nothing is reserved.
    gc->toolRoom = over ? (y + d + (caption ? captionH : 0.f) + below) / u - stockTop : 0.f;
    sizeRoundButton(*entry, d, caption);
}

void DealBuilder::buildSolverWindow() {
    WindowShell::Frame s =
        shell_.make("SolverWindow", {900.f, 1000.f}, "Solver", WindowShell::Motion::Pop);
    auto& w = s.root->add<SolverWindow>();
    shell_.attach(w, s);
    game_.solverWindow = &w;
    pf::Node& deal = ui_.node("Deal", s.panel, {0.5f, 1.f}, {0.f, -225.f}, {780.f, 60.f});
    w.dealTxt =
        &ui_.label(deal, "", 38.f, pf::Color::hex(WindowShell::kGold, 0.85f), pf::FontStyle::Bold);
    pf::Node& verdict = ui_.node("Verdict", s.panel, {0.5f, 1.f}, {0.f, -330.f}, {800.f, 100.f});
    w.verdictTxt = &ui_.label(verdict, SolverWindow::kThinking, 60.f,
                              pf::Color::hex(WindowShell::kCream), pf::FontStyle::Black);
    pf::Node& detail = ui_.node("Detail", s.panel, {0.5f, 1.f}, {0.f, -460.f}, {780.f, 140.f});
    pf::Text& t = ui_.label(detail, "", 42.f, pf::Color::hex(WindowShell::kCream, 0.75f),
                            pf::FontStyle::Regular);
    t.setWrap(true);
    w.detailTxt = &t;
    SolverWindow* sw = &w;
    pf::Button& next = ui_.button(
        "NextMove", s.panel, {0.5f, 0.f}, {0.f, 330.f}, {700.f, 150.f}, "Show Next Move",
        pf::Color::hex(WindowShell::kGold), [sw] { sw->windowBtn("NextMove"); }, 58.f,
        pf::Color::hex(WindowShell::kInk));
    // Watch It Win, Undo and Keep Thinking share one spot above the panel's lower edge, so showing
    // two of them together would stack them. All the action buttons start inactive.
    pf::Button& watch = ui_.button(
        "WatchItWin", s.panel, {0.5f, 0.f}, {0.f, 140.f}, {700.f, 150.f}, "Watch It Win",
        pf::Color::hex(WindowShell::kSecondary), [sw] { sw->windowBtn("WatchItWin"); }, 56.f,
        pf::Color::hex(WindowShell::kCream));
    pf::Button& undo = ui_.button(
        "UndoBack", s.panel, {0.5f, 0.f}, {0.f, 140.f}, {700.f, 150.f}, "Undo",
        pf::Color::hex(WindowShell::kGold), [sw] { sw->windowBtn("UndoBack"); }, 58.f,
        pf::Color::hex(WindowShell::kInk));
    pf::Button& think = ui_.button(
        "KeepThinking", s.panel, {0.5f, 0.f}, {0.f, 140.f}, {700.f, 150.f}, "Keep Thinking",
        pf::Color::hex(WindowShell::kGold), [sw] { sw->windowBtn("KeepThinking"); }, 58.f,
        pf::Color::hex(WindowShell::kInk));
    w.thinkBtn = &think.node();
    w.thinkBtn->setActive(false);
    w.nextMoveBtn = &next.node();
    w.watchBtn = &watch.node();
    w.undoBtn = &undo.node();
    // The caption is found by the button's name plus Caption, and its text component is kept so
    // that the window can reword it.
    if (pf::Node* cap = undo.node().find("UndoBackCaption")) w.undoCaption = cap->get<pf::Text>();
    w.nextMoveBtn->setActive(false);
    w.watchBtn->setActive(false);
    w.undoBtn->setActive(false);
    // The texts end 530 below the panel's top; a button takes 150 and its margins.
    w.fullHeight = 1000.f;
    // Fits the texts and one button: the button's centre lies 140 above the bottom, so it spans 65
    // to 215, and 795 - 215 leaves 50 under the texts. Moving the button or the detail text means
    // adjusting these sums.
    w.undoHeight = 530.f + 50.f + 150.f + 65.f;
    w.shortHeight = 530.f + 80.f;
    shell_.closeButton(*s.panel, "SolverClose", [sw] { sw->hide(); });
}

void DealBuilder::buildNumberPad() {
    const float keyW = 240.f, keyH = 150.f, gapX = 30.f, gapY = 28.f;
    // Four rows and three gaps come to 600 + 84 = 684, so the panel is 560 + 684 + 80 = 1324 high.
    // The three columns with their gaps are 780 wide, the same as the entry box.
    const float padH = 4.f * keyH + 3.f * gapY;
    const float top = -560.f;
    WindowShell::Frame s = shell_.make("DealNumberWindow", {900.f, -top + padH + 80.f},
                                       "Deal Number", WindowShell::Motion::Pop);
    auto& w = s.root->add<DealNumberWindow>();
    shell_.attach(w, s);
    game_.dealNumberWindow = &w;
    DealNumberWindow* dw = &w;

    pf::Node& level = ui_.node("Level", s.panel, {0.5f, 1.f}, {0.f, -225.f}, {800.f, 56.f});
    w.levelTxt = &ui_.label(level, "", 36.f, pf::Color::hex(WindowShell::kCream, 0.7f),
                            pf::FontStyle::Regular);
    pf::Node& box = ui_.node("Entry", s.panel, {0.5f, 1.f}, {0.f, -355.f}, {780.f, 170.f});
    pf::Node& boxEdge = ui_.fill("Edge", &box, -3.f, -3.f, -3.f, -3.f);
    // The edge reaches 3 units beyond the face, and its radius is 3 larger, which keeps the border
    // even round the corners.
    ui_.panel(boxEdge, pf::Color::hex(WindowShell::kGold, 0.45f), 43.f).setRaycastTarget(false);
    pf::Node& boxFace = ui_.fill("Face", &box);
    ui_.panel(boxFace, pf::Color::hex(0x0e1915), 40.f).setRaycastTarget(false);
    pf::Node& hint = ui_.fill("Placeholder", &box, 30.f, 10.f, 30.f, 10.f);
    ui_.label(hint, "Deal number", 64.f, pf::Color::hex(WindowShell::kCream, 0.22f),
              pf::FontStyle::Bold);
    w.placeholder = &hint;
    // Digits and placeholder fill the same rectangle, so the placeholder has to be hidden while a
    // number is shown.
    pf::Node& digits = ui_.fill("Digits", &box, 30.f, 10.f, 30.f, 10.f);
    w.entryTxt =
        &ui_.label(digits, "", 96.f, pf::Color::hex(WindowShell::kCream), pf::FontStyle::Black);
    pf::Node& error = ui_.node("Error", s.panel, {0.5f, 1.f}, {0.f, -485.f}, {800.f, 60.f});
    w.errorTxt = &ui_.label(error, "", 40.f, pf::Color::hex(kError), pf::FontStyle::Bold);
    error.setActive(false);

    // 1 2 3 / 4 5 6 / 7 8 9 / erase 0 play
    const char* keys[12] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "Erase", "0", "Play"};
    for (int i = 0; i < 12; ++i) {
        const std::string k = keys[i];
        // Columns sit at -270, 0 and 270, and rows step down by 178 from -635. Key "5" (i = 4) is
        // in column 1, row 1, at (0, -813).
        const float kx = (static_cast<float>(i % 3) - 1.f) * (keyW + gapX);
        const float ky = top - keyH * 0.5f - static_cast<float>(i / 3) * (keyH + gapY);
        const bool play = k == "Play";
        const bool erase = k == "Erase";
        // The listener copies `k`, which lasts for one turn of the loop only. The same string
        // names the node and is passed to key(), so renaming a key changes what the window
        // receives.
        pf::Button& b = ui_.button(
            "Key" + k, s.panel, {0.5f, 1.f}, {kx, ky}, {keyW, keyH}, erase ? "" : k,
            pf::Color::hex(play ? WindowShell::kGold : WindowShell::kSecondary),
            [dw, k] { dw->key(k); }, play ? 58.f : 70.f,
            pf::Color::hex(play ? WindowShell::kInk : WindowShell::kCream));
        if (erase) {
            pf::Node& icon =
                ui_.node("EraseIcon", &b.node(), {0.5f, 0.5f}, {0.f, 0.f}, {86.f, 86.f});
            ui_.picture(icon, &content_.icons().icon(art::Icon::Erase),
                        pf::Color::hex(WindowShell::kCream));
        }
        // A rounded key rather than a pill.
        if (auto* img = b.node().get<pf::UIImage>()) img->setCornerRadius(36.f);
    }
    shell_.closeButton(*s.panel, "DealNumberClose", [dw] { dw->hide(); });
}

void DealBuilder::extendNewGameWindow() {
    NewGameWindow* ngw = game_.newGameWindow;
    if (!ngw) return;
    pf::Node* content = ngw->node().find("Content");
    pf::Node* head = content ? content->find("Headline") : nullptr;
    pf::Node* shuffle = content ? content->find("RandomShuffle") : nullptr;
    // All the nodes needed are checked before anything is added, so a window with a different
    // structure is left as it was.
    if (!content || !head || !shuffle) return;
    pf::Node& line = ui_.node("DealLine", content, {0.5f, 1.f}, {0.f, 0.f}, {780.f, 56.f});
    ngw->dealNumberTxt =
        &ui_.label(line, "", 40.f, pf::Color::hex(WindowShell::kGold, 0.9f), pf::FontStyle::Bold);
    line.setSiblingIndex(head->siblingIndex() + 1);
    line.setActive(false);
    if (pf::Node* cap = shuffle->find("RandomShuffleCaption"))
        ngw->newDealCaption = cap->get<pf::Text>();
    DealNumberWindow* dw = game_.dealNumberWindow;
    pf::Button& byNumber = ui_.button(
        "DealByNumber", content, {0.5f, 1.f}, {0.f, 0.f}, {700.f, 150.f}, "Play a Deal by Number",
        pf::Color::hex(WindowShell::kSecondary), [dw] { dw->show(); }, 54.f,
        pf::Color::hex(WindowShell::kCream));
    // The shuffle button's index is read after the deal line went in, since that insertion shifts
    // it: with the headline at 0 and shuffle at 2, the line takes 1, shuffle moves to 3 and this
    // button takes 4.
    byNumber.node().setSiblingIndex(shuffle->siblingIndex() + 1);
    // Both new children were given the position (0, 0); the layout has to run again to put them in
    // the stack.
    if (auto* stack = content->get<pf::VerticalLayout>()) stack->layout();
}

void DealBuilder::extendWinWindow() {
    WinWindow* win = game_.winWindow;
    pf::Node* panel = win ? win->node().find("WinPanel") : nullptr;
    if (!panel) return;
    pf::Node& line = ui_.node("Deal", panel, {0.5f, 1.f}, {0.f, -965.f}, {800.f, 60.f});
    win->dealTxt =
        &ui_.label(line, "", 40.f, pf::Color::hex(WindowShell::kCream, 0.7f), pf::FontStyle::Bold);
}

// Expects the earlier steps to have run: the finder's entry, the number window and the solver
// window are used without a check. The new-game window may be absent, in which case the number
// window is given a null pointer.
void DealBuilder::wire() {
    SolutionFinder* finder = game_.solutionFinder;
    SolutionPlayer* player = game_.solutionPlayer;
    WinnableDeals* deals = game_.winnableDeals;
    finder->gameController = game_.gameController;
    finder->gameManager = game_.gameManager;
    finder->undoManager = game_.undoManager;
    finder->hintManager = game_.hintManager;
    player->gameController = game_.gameController;
    player->gameManager = game_.gameManager;
    player->dealManager = game_.dealManager;
    player->undoManager = game_.undoManager;
    deals->solutionFinder = finder;
    AutoFinish* finish = game_.autoFinish;
    finish->gameController = game_.gameController;
    finish->finder = finder;
    finish->player = player;
    // The player's own question comes first: the certifying work waits while it is answered.
    finder->solving = [deals](bool on) { deals->setPaused(on); };
    if (game_.newGameWindow) game_.newGameWindow->winnableDeals = deals;
    game_.dealNumberWindow->newGameWindow = game_.newGameWindow;
    game_.solverWindow->finder = finder;
    game_.solverWindow->player = player;
    SolverWindow* sw = game_.solverWindow;
    if (auto* b = finder->entry->get<pf::Button>()) b->addListener([sw] { sw->show(); });
}

}  // namespace tf
