/*
 * Builds the settings window, the statistics window with its reset question, and three appearance
 * pickers, then ties them to each other, to the game manager and to the dock. build() first finds
 * the window that the new ones must lie beneath, runs one builder per window, and sets the shared
 * links once both ends exist. The builders lean on common helpers for scroll areas, rows, pills
 * and markers, which return the piece that the window's component needs to keep. Click handlers
 * hold plain pointers to components on the window nodes, not to this builder.
 */
#include "app/settings_builder.h"

#include <algorithm>
#include <memory>

#include "app/content/art/ui_art.h"
#include "app/content_library.h"
#include "app/window_builder.h"
#include "assist/cards_highlight.h"
#include "assist/confirm_window.h"
#include "assist/hint_animation.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/vertical_layout.h"
#include "shell/change_background_window.h"
#include "shell/change_card_bg.h"
#include "shell/change_card_texture.h"
#include "shell/notification_window.h"
#include "shell/settings_manager.h"
#include "shell/tutorial_manager.h"
#include "state/game_manager.h"
#include "state/statistics_window.h"
#include "table/card_info.h"
#include "table/game_controller.h"

namespace tf {

namespace {

constexpr uint32_t kRow = 0x25382f;
constexpr uint32_t kInk = 0x2a1a05;  // dark text on gold
constexpr float kRowWidth = 880.f;
constexpr float kHeaderBottom = 196.f;  // header and its margin, from the panel's top

// Keeps the toggle and slider pieces alive as long as the scene that draws them.
class UiArtKeeper : public pf::Component {
  public:
    // Owns the pictures. art_, On_Off and the images in the rows hold bare addresses into this
    // object, so replacing it while the settings window exists would leave them dangling.
    std::unique_ptr<art::UiArt> art;
};

}  // namespace

// ui_ is taken from shell_, so shell_ has to be declared before it in the class: members are
// initialised in the order of their declaration, not in the order of this list.
SettingsBuilder::SettingsBuilder(GameScene& game, ContentLibrary& content, pf::Node& canvasRoot,
                                 const GameLinks& links)
    : game_(game),
      content_(content),
      root_(canvasRoot),
      links_(links),
      shell_(game, content, canvasRoot),
      ui_(shell_.ui()) {}

// Needs the game manager, game controller and canvas in the scene, with the controller's
// backgrounds, card backs and card styles already filled in, because the pickers make one row per
// entry. The notification window and the tutorial may be absent.
void SettingsBuilder::build() {
    // Windows already in the canvas (the notification and the tutorial among them) open over
    // the settings stack: ours go below the first of them.
    for (pf::Node* w : game_.gameManager->windows) {
        // Sibling indexes can be compared only under one parent, so windows nested elsewhere are
        // passed over.
        if (!w || w->parent() != &root_) continue;
        // Keeps the lowest window: with indexes 7, 4 and 9 the one at 4 stays. The node is stored
        // and not its number, since the number changes with each window put in below it.
        if (!firstEarlierWindow_ || w->siblingIndex() < firstEarlierWindow_->siblingIndex())
            firstEarlierWindow_ = w;
    }

    // Each builder slips its window in directly beneath the same earlier window, so a later one
    // ends up above those built before it. Settings come first and lie under the pickers that open
    // from them.
    buildSettings();
    buildStatistics();
    buildBackgrounds();
    buildCardBacks();
    buildCardFaces();
    // The copy lets the handler hold the picker itself. Using the member inside the lambda would
    // capture this builder, which need not live as long as the button.
    ChangeCardTexture* faces = cardFaces;
    cardFacesEntry_->addListener([faces] { faces->showWindow(); });

    // These links wait until now because each needs two finished windows. The card-face picker has
    // no field here, as its row calls it directly.
    SettingsManager* s = settings;
    s->changeBgWindow = backgrounds;
    s->changeCardBgWindow = cardBacks;
    s->tutorialWindow = game_.tutorial;
    s->notificationwindow = game_.notificationWindow;
    if (game_.notificationWindow) game_.notificationWindow->settingsManager = s;
    if (game_.tutorial) game_.tutorial->settingsWindow = s;
    backgrounds->settingsManager = s;
    cardBacks->settingsWindow = s;

    GameManager* gm = game_.gameManager;
    gm->settingsManager = s;
    gm->statisticsWindow = statistics;
    gm->changeBackgroundWindow = backgrounds;
    gm->changeCardBg = cardBacks;
    gm->changeCardTexture = cardFaces;
    // InfoBuilder reads this pointer to link its own window, so its build has to come after this
    // one for that link to be made.
    game_.settings = s;
    bindDock();
}

void SettingsBuilder::placeBelowEarlierWindows(pf::Node& root) {
    // Taking over the earlier window's index pushes that window up by one. If it stands at 4, the
    // new root becomes 4 and it moves to 5; the next root then goes to 5, above the previous one.
    // That is why the index is read afresh on each call. With no earlier window, the root stays
    // where the shell put it.
    if (firstEarlierWindow_) root.setSiblingIndex(firstEarlierWindow_->siblingIndex());
}

pf::ScrollView& SettingsBuilder::scrollArea(pf::Node& panel, bool centred) {
    // The insets run left, bottom, right, top. In the 980-wide settings panel this leaves 920, so
    // an 880 row has 20 free on each side; the 960-wide pickers get 900 for their 860 rows.
    pf::Node& view = ui_.fill("Scroll", &panel, 30.f, 36.f, 30.f, kHeaderBottom);
    // Catches drags that start between the rows.
    ui_.panel(view, pf::Color::clear()).setRaycastTarget(true);
    auto& scroll = view.add<pf::ScrollView>();
    const pf::Vec2 anchor = centred ? pf::Vec2{0.5f, 0.5f} : pf::Vec2{0.5f, 1.f};
    // The height of 10 is a placeholder: fitTarget lets the stack size this node to its rows.
    // Callers add their rows to it and then call layout(). centred moves only the anchor, from the
    // view's top edge to its middle; the settings list uses the top, the pickers the middle.
    pf::Node& content =
        ui_.node("Content", &view, anchor, {0.f, 0.f}, {view.rectSize().x, 10.f}, {0.5f, 1.f});
    auto& stack = content.add<pf::VerticalLayout>();
    stack.spacing = 18.f;
    stack.paddingTop = 12.f;
    stack.paddingBottom = 24.f;
    stack.fitTarget = &content;
    scroll.setContent(&content);
    return scroll;
}

// ---------------------------------------------------------------------------------------------
// Settings

void SettingsBuilder::sectionTitle(pf::Node& content, const std::string& text) {
    pf::Node& n = ui_.node(text + "Section", &content, {0.5f, 1.f}, {0.f, 0.f}, {kRowWidth, 64.f});
    pf::Node& t = ui_.fill("Text", &n, 16.f, 0.f, 16.f, 0.f);
    ui_.label(t, text, 36.f, pf::Color::hex(WindowShell::kGold, 0.85f), pf::FontStyle::Black,
              pf::TextAlign::Left);
}

pf::Node& SettingsBuilder::row(pf::Node& content, const std::string& name, float height) {
    // The zero offset is a starting value, since the stack places the rows. What counts here is
    // the size and the order in which rows are added.
    pf::Node& r = ui_.node(name, &content, {0.5f, 1.f}, {0.f, 0.f}, {kRowWidth, height});
    ui_.panel(r, pf::Color::hex(kRow), 30.f);
    return r;
}

// Makes the whole row the button but returns just the switch picture, which the settings manager
// keeps. The switch starts as off whatever the stored choice is. art_ must be set before the first
// call.
pf::UIImage& SettingsBuilder::toggleRow(pf::Node& content, const std::string& name,
                                        const std::string& caption, const std::string& detail,
                                        std::function<void()> onClick) {
    pf::Node& r = row(content, name, detail.empty() ? 120.f : 150.f);
    r.add<pf::Button>().addListener(std::move(onClick));
    // Without a detail line the row is 120 high and the caption sits in the middle; with one it is
    // 150 high, and the caption moves up 20 to make room beneath it.
    const float captionY = detail.empty() ? 0.f : 20.f;
    pf::Node& cap =
        ui_.node("Caption", &r, {0.f, 0.5f}, {40.f, captionY}, {620.f, 60.f}, {0.f, 0.5f});
    ui_.label(cap, caption, 46.f, pf::Color::hex(WindowShell::kCream), pf::FontStyle::Bold,
              pf::TextAlign::Left);
    if (!detail.empty()) {
        pf::Node& d =
            ui_.node("Detail", &r, {0.f, 0.5f}, {40.f, -32.f}, {620.f, 44.f}, {0.f, 0.5f});
        ui_.label(d, detail, 32.f, pf::Color::hex(WindowShell::kCream, 0.6f),
                  pf::FontStyle::Regular, pf::TextAlign::Left);
    }
    pf::Node& sw = ui_.node("Toggle", &r, {1.f, 0.5f}, {-40.f, 0.f}, {120.f, 66.f}, {1.f, 0.5f});
    return ui_.picture(sw, &art_->toggleOff());
}

// Builds a volume row and returns its slider. The row gets the name with "Row" added, because the
// plain name goes to the slider's own node.
pf::Slider& SettingsBuilder::sliderRow(pf::Node& content, const std::string& name,
                                       const std::string& caption, art::Icon icon,
                                       std::function<void()> onChange,
                                       std::function<void()> onRelease) {
    pf::Node& r = row(content, name + "Row", 130.f);
    pf::Node& ic = ui_.node("Icon", &r, {0.f, 0.5f}, {40.f, 0.f}, {56.f, 56.f}, {0.f, 0.5f});
    ui_.picture(ic, &content_.icons().icon(icon), pf::Color::hex(WindowShell::kCream));
    pf::Node& cap = ui_.node("Caption", &r, {0.f, 0.5f}, {116.f, 0.f}, {200.f, 60.f}, {0.f, 0.5f});
    ui_.label(cap, caption, 46.f, pf::Color::hex(WindowShell::kCream), pf::FontStyle::Bold,
              pf::TextAlign::Left);
    // The slider's whole rect takes the pointer; the handle's centre marks the value.
    pf::Node& sn = ui_.node(name, &r, {1.f, 0.5f}, {-70.f, 0.f}, {480.f, 90.f}, {1.f, 0.5f});
    ui_.panel(sn, pf::Color::clear()).setRaycastTarget(true);
    pf::Node& track = ui_.node("Track", &sn, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 16.f});
    // Anchors on both side edges with a width delta of 0 make the track as wide as the slider,
    // while 16 stays its height. The pictures give up their aspect ratio so that they can stretch
    // with it.
    track.setAnchors({0.f, 0.5f}, {1.f, 0.5f});
    track.setSizeDelta({0.f, 16.f});
    ui_.picture(track, &art_->sliderTrack()).setPreserveAspect(false);
    pf::Node& fill = ui_.fill("Fill", &track);
    ui_.picture(fill, &art_->sliderFill()).setPreserveAspect(false);
    pf::Node& handle = ui_.node("Handle", &sn, {0.f, 0.5f}, {0.f, 0.f}, {80.f, 80.f});
    ui_.picture(handle, &art_->sliderHandle());
    auto& slider = sn.add<pf::Slider>();
    slider.setFill(&fill);
    slider.setHandle(&handle);
    // The new value is dropped here, so onChange has to read it from the slider. Release is a
    // separate callback: the volume rows save there, which keeps saving out of every small step of
    // a drag.
    slider.addOnValueChanged([f = std::move(onChange)](float) { f(); });
    slider.addOnRelease(std::move(onRelease));
    return slider;
}

pf::Button& SettingsBuilder::entryRow(pf::Node& content, const std::string& name,
                                      const std::string& caption, art::Icon icon,
                                      std::function<void()> onClick) {
    pf::Node& r = row(content, name, 120.f);
    auto& b = r.add<pf::Button>();
    // An empty handler must not be added, since calling an empty std::function throws. The
    // card-face row passes none and uses the returned button to bind its handler later.
    if (onClick) b.addListener(std::move(onClick));
    pf::Node& ic = ui_.node("Icon", &r, {0.f, 0.5f}, {40.f, 0.f}, {56.f, 56.f}, {0.f, 0.5f});
    ui_.picture(ic, &content_.icons().icon(icon), pf::Color::hex(WindowShell::kCream));
    pf::Node& cap = ui_.node("Caption", &r, {0.f, 0.5f}, {116.f, 0.f}, {600.f, 60.f}, {0.f, 0.5f});
    ui_.label(cap, caption, 46.f, pf::Color::hex(WindowShell::kCream), pf::FontStyle::Bold,
              pf::TextAlign::Left);
    pf::Node& more = ui_.node("More", &r, {1.f, 0.5f}, {-40.f, 0.f}, {44.f, 44.f}, {1.f, 0.5f});
    ui_.picture(more, &content_.icons().icon(art::Icon::ChevronRight),
                pf::Color::hex(WindowShell::kCream, 0.6f));
    return b;
}

// Fills the scroll list from top to bottom and stores in the manager every switch, marker, pill
// and slider it has to update. The order of the calls is the order of the rows on screen.
void SettingsBuilder::buildSettings() {
    WindowShell::Frame sh = shell_.make("SettingsWindow", {980.f, 1720.f}, "Settings",
                                        WindowShell::Motion::Slide, 0.55f);
    placeBelowEarlierWindows(*sh.root);
    auto& keeper = sh.root->add<UiArtKeeper>();
    // Drawn for the canvas scale at this moment, and before any toggle or slider row, because both
    // take their pictures through art_.
    keeper.art = std::make_unique<art::UiArt>(game_.canvas->scaleFactor());
    art_ = keeper.art.get();

    auto& w = sh.root->add<SettingsManager>();
    shell_.attach(w, sh);
    // Set before the rows are made: buildPlayRows() reads this member, and the handlers below
    // capture the same pointer.
    settings = &w;
    SettingsManager* s = &w;
    w.gameController = game_.gameController;
    // Position 0 is the on picture and position 1 the off picture.
    w.On_Off = {&art_->toggleOn(), &art_->toggleOff()};
    w.storePageUrl = links_.storePage;
    w.privacyPolicyUrl = links_.privacyPolicy;
    w.Sr = &scrollArea(*sh.panel, false);
    pf::Node& content = *w.Sr->content();

    sectionTitle(content, "SUIT LEVEL");
    const char* levels[3][3] = {{"SuitLevel1", "One Suit", "Spades only"},
                                {"SuitLevel2", "Two Suits", "Spades and hearts"},
                                {"SuitLevel3", "Four Suits", "Every suit: the hardest game"}};
    // The rows pass levels 1, 2 and 3, so the four-suit game is level 3, not 4. The level is
    // copied into the handler because the loop counter is gone by the time of a press.
    for (int i = 0; i < 3; ++i) {
        w.suitToggle[size_t(i)] = &toggleRow(content, levels[i][0], levels[i][1], levels[i][2],
                                             [s, level = i + 1] { s->SetSuit(level); });
    }
    w.mixedSuitToggle = &toggleRow(content, "MixedSuit", "Mixed Suits",
                                   "Any King-to-Ace run completes", [s] { s->setMixedSuit(); });
    // The toggle is the switch picture, so its node's parent is the whole row. This gives the
    // manager a handle on the row with its caption and detail, not just the switch.
    w.mixedSuitObj = w.mixedSuitToggle->node().parent();

    sectionTitle(content, "DEALS");
    w.winnableOnlyToggle =
        &toggleRow(content, "WinnableOnly", "Winnable Deals Only",
                   "New Deal picks deals the solver has won", [s] { s->setWinnableOnly(); });
    std::vector<pf::Node*> gradeButtons;
    // The words get 200 because the pills leave no more: they end at 40 + 200 = 240, and four
    // pills of 138 with three gaps of 16 and the right margin of 40 take 640 of the 880, so they
    // start at 240 too.
    w.gradeSelected = &pillRow(
        content, "WinnableGradeRow", "Grade", "How hard", 200.f,
        {"GradeAny", "GradeEasy", "GradeMedium", "GradeHard"}, {"Any", "Easy", "Medium", "Hard"},
        {138.f, 90.f}, [s](int i) { s->setWinnableGrade(i); }, gradeButtons, 30.f);
    // Stops at the shorter of the two lists, so adding a grade name without a matching slot in
    // gradeBtn leaves that pill out of the manager's list.
    for (size_t i = 0; i < gradeButtons.size() && i < w.gradeBtn.size(); ++i)
        w.gradeBtn[i] = gradeButtons[i];

    sectionTitle(content, "DISPLAY");
    w.showTimeToggle = &toggleRow(content, "ShowTime", "Show Time", "A clock in the top bar",
                                  [s] { s->SetGameInfoView("ShowTime"); });
    w.cardsHightlightToggle =
        &toggleRow(content, "CardsHightlight", "Card Highlight", "Grey out cards that cannot move",
                   [s] { s->SetGameInfoView("CardsHightlight"); });

    sectionTitle(content, "HINTS");
    pf::Node& hints = row(content, "HintAnimationRow", 150.f);
    pf::Node& hcap =
        ui_.node("Caption", &hints, {0.f, 0.5f}, {40.f, 20.f}, {440.f, 60.f}, {0.f, 0.5f});
    ui_.label(hcap, "Hint Animation", 46.f, pf::Color::hex(WindowShell::kCream),
              pf::FontStyle::Bold, pf::TextAlign::Left);
    pf::Node& hdet =
        ui_.node("Detail", &hints, {0.f, 0.5f}, {40.f, -32.f}, {440.f, 44.f}, {0.f, 0.5f});
    ui_.label(hdet, "Cards fly to their move", 32.f, pf::Color::hex(WindowShell::kCream, 0.6f),
              pf::FontStyle::Regular, pf::TextAlign::Left);
    std::vector<pf::Node*> hintButtons;
    w.Selected = &pills(
        hints, {"HintAnimationOff", "HintAnimationOn"}, {"Off", "On"}, {160.f, 90.f},
        [s](int i) { s->setHintAnimation(i); }, hintButtons);
    // Two names went in, so two buttons came out. Off is 0 and On is 1, the same numbers that the
    // pills pass to setHintAnimation().
    w.hintBtn = {hintButtons[0], hintButtons[1]};

    // The two switch windows show each choice with a preview; they come after this window is
    // built, so the rows look them up when pressed.
    GameScene* game = &game_;
    // If the scene has no such window, the press does nothing.
    entryRow(content, "HintStyles", "Hint Styles", art::Icon::Hint, [game] {
        if (game->hintAnimation) game->hintAnimation->show();
    });
    entryRow(content, "HighlightStyles", "Card Highlight", art::Icon::Check, [game] {
        if (game->cardsHighlight) game->cardsHighlight->show();
    });

    // The place of this call puts the play section between the hints and the sound.
    buildPlayRows(content);

    sectionTitle(content, "SOUND");
    w.soundVolume = &sliderRow(
        content, "SoundVolume", "Sound", art::Icon::Sound, [s] { s->setSoundVolume(); },
        [s] { s->saveSlider("SoundVolume"); });
    w.musicVolume = &sliderRow(
        content, "MusicVolume", "Music", art::Icon::Music, [s] { s->setMusicVolume(); },
        [s] { s->saveSlider("MusicVolume"); });

    sectionTitle(content, "APPEARANCE");
    entryRow(content, "changeBgWindow", "Table Background", art::Icon::Palette,
             [s] { s->showSettingsWindow("changeBgWindow"); });
    entryRow(content, "changeCardBgWindow", "Card Back", art::Icon::Cards,
             [s] { s->showSettingsWindow("changeCardBgWindow"); });
    // The face-style picker opens over the settings without taking the top-most flag; bound
    // once it is built.
    cardFacesEntry_ = &entryRow(content, "changeCardTexture", "Card Faces", art::Icon::Heart, {});

    sectionTitle(content, "MORE");
    entryRow(content, "HowToPlay", "How to Play", art::Icon::Tutorial,
             [s] { s->showSettingsWindow("TutorialWindow"); });
    entryRow(content, "KeyboardHelp", "Keyboard", art::Icon::Keyboard,
             [s] { s->showKeyboardHelp(); });
    entryRow(content, "PrivacyPolicy", "Privacy Policy", art::Icon::Info,
             [s] { s->showPrivacyPolicy(); });
    // The two 420-wide buttons are centred 225 to either side of the middle, which leaves a gap of
    // 30 between them and keeps both inside the row's width.
    pf::Node& footer = ui_.node("Footer", &content, {0.5f, 1.f}, {0.f, 0.f}, {kRowWidth, 150.f});
    ui_.button(
        "RateBtn", &footer, {0.5f, 0.5f}, {-225.f, 0.f}, {420.f, 130.f}, "Rate Us",
        pf::Color::hex(WindowShell::kGold), [s] { s->footerBtn("RateBtn"); }, 54.f,
        pf::Color::hex(kInk));
    ui_.button(
        "QuitBtn", &footer, {0.5f, 0.5f}, {225.f, 0.f}, {420.f, 130.f}, "Quit",
        pf::Color::hex(WindowShell::kSecondary), [s] { s->footerBtn("QuitBtn"); }, 54.f,
        pf::Color::hex(WindowShell::kCream));

    // Runs after the last row has been added; a row added below this point would need another pass
    // to be placed.
    content.get<pf::VerticalLayout>()->layout();
    shell_.closeButton(*sh.panel, "SettingsClose", [s] { s->hide(); });
}

// Adds a captioned row and fills it with pills. The caller picks wordsWidth so that the words stop
// before the leftmost pill; nothing here checks it. Returns the marker, and appends the pill nodes
// to buttons in the order of names.
pf::Node& SettingsBuilder::pillRow(pf::Node& content, const std::string& name,
                                   const std::string& caption, const std::string& detail,
                                   float wordsWidth, const std::vector<std::string>& names,
                                   const std::vector<std::string>& captions, pf::Vec2 pill,
                                   const std::function<void(int)>& onPick,
                                   std::vector<pf::Node*>& buttons, float fontSize) {
    pf::Node& r = row(content, name, 150.f);
    pf::Node& cap =
        ui_.node("Caption", &r, {0.f, 0.5f}, {40.f, 20.f}, {wordsWidth, 60.f}, {0.f, 0.5f});
    ui_.label(cap, caption, 46.f, pf::Color::hex(WindowShell::kCream), pf::FontStyle::Bold,
              pf::TextAlign::Left);
    pf::Node& det =
        ui_.node("Detail", &r, {0.f, 0.5f}, {40.f, -32.f}, {wordsWidth, 44.f}, {0.f, 0.5f});
    ui_.label(det, detail, 32.f, pf::Color::hex(WindowShell::kCream, 0.6f), pf::FontStyle::Regular,
              pf::TextAlign::Left);
    return pills(r, names, captions, pill, onPick, buttons, fontSize);
}

// A choice of a few pills at the right of a row, with a marker on the chosen one.
pf::Node& SettingsBuilder::pills(pf::Node& row, const std::vector<std::string>& names,
                                 const std::vector<std::string>& captions, pf::Vec2 pill,
                                 const std::function<void(int)>& onPick,
                                 std::vector<pf::Node*>& buttons, float fontSize) {
    const float n = static_cast<float>(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        // x is the pill's centre, counted back from the row's right edge: a margin of 40, the
        // pills to its right with half of itself, and a gap of 16 for each of them. Three pills of
        // 150 get -447, -281 and -115.
        const float x = -40.f - pill.x * (n - static_cast<float>(i) - 0.5f) -
                        16.f * (n - static_cast<float>(i) - 1.f);
        // onPick and i are copied into the handler, as both the caller's function object and the
        // loop counter are gone when the pill is pressed.
        pf::Button& b = ui_.button(
            names[i], &row, {1.f, 0.5f}, {x, 0.f}, pill, captions[i],
            pf::Color::hex(WindowShell::kSecondary), [onPick, i] { onPick(static_cast<int>(i)); },
            fontSize, pf::Color::hex(WindowShell::kCream));
        buttons.push_back(&b.node());
    }
    // The marker hangs on the first pill whatever the stored choice is. buttons must therefore
    // come in empty, or front() would be a pill of another row, and names must hold at least one
    // entry.
    pf::Node& marker = ui_.node("Selected", buttons.front(), {0.5f, 0.5f}, {0.f, 0.f}, pill);
    // Half the height as radius gives round ends. The marker covers the pill, so it is kept out of
    // raycasts to let presses reach the button beneath.
    ui_.panel(marker, pf::Color::hex(WindowShell::kGold, 0.30f), pill.y * 0.5f)
        .setRaycastTarget(false);
    pf::Node& underline =
        ui_.node("Underline", &marker, {0.5f, 0.f}, {0.f, 12.f}, {70.f, 8.f}, {0.5f, 0.f});
    ui_.panel(underline, pf::Color::hex(WindowShell::kGold), 4.f).setRaycastTarget(false);
    return marker;
}

// Called from buildSettings() once settings and art_ are set, since it uses both.
void SettingsBuilder::buildPlayRows(pf::Node& content) {
    SettingsManager* s = settings;
    sectionTitle(content, "PLAY");
    s->tapToMoveToggle = &toggleRow(content, "TapToMove", "Tap to Move",
                                    "A tap sends a card where it fits", [s] { s->setTapToMove(); });
    // The words end short of the three pills.
    std::vector<pf::Node*> buttons;
    // The words end at 40 + 300 = 340. Three pills of 150 with two gaps of 16 and the margin of 40
    // take 522 of the 880, so the first one starts at 358.
    s->speedSelected = &pillRow(
        content, "CardSpeedRow", "Card Speed", "Deals, moves and undo", 300.f,
        {"SpeedNormal", "SpeedFast", "SpeedInstant"}, {"Normal", "Fast", "Instant"}, {150.f, 90.f},
        [s](int i) { s->setAnimationSpeed(i); }, buttons, 36.f);
    for (size_t i = 0; i < buttons.size() && i < s->speedBtn.size(); ++i)
        s->speedBtn[i] = buttons[i];
    // A new list and not the one above: pills() appends to it and puts the marker on its first
    // entry.
    std::vector<pf::Node*> starts;
    s->atStartSelected = &pillRow(
        content, "AtStartRow", "At Start", "What a launch begins with", 300.f,
        {"AtStartTable", "AtStartResume", "AtStartNewDeal"}, {"Table", "Resume", "New"},
        {150.f, 90.f}, [s](int i) { s->setAtStart(i); }, starts, 36.f);
    for (size_t i = 0; i < starts.size() && i < s->atStartBtn.size(); ++i)
        s->atStartBtn[i] = starts[i];
}

// ---------------------------------------------------------------------------------------------
// Statistics

void SettingsBuilder::buildStatistics() {
    // Three cards of 448 with gaps of 20 run from 196 to 1580 below the panel's top. The panel is
    // 1560 + 3 * 78 = 1794 high, which leaves the strip below them for the reset button.
    constexpr float kCard = 448.f;  // a level's figures: four rows of two
    WindowShell::Frame sh = shell_.make("StatisticsWindow", {960.f, 1560.f + 3.f * 78.f},
                                        "Statistics", WindowShell::Motion::Slide, 0.55f);
    placeBelowEarlierWindows(*sh.root);
    auto& w = sh.root->add<StatisticsWindow>();
    shell_.attach(w, sh);
    statistics = &w;
    StatisticsWindow* st = &w;
    const char* titles[3] = {"One Suit", "Two Suits", "Four Suits"};
    for (int i = 0; i < 3; ++i) {
        pf::Node& card = ui_.node("Suit" + std::to_string(i), sh.panel, {0.5f, 1.f},
                                  {0.f, -kHeaderBottom - static_cast<float>(i) * (kCard + 20.f)},
                                  {kRowWidth, kCard}, {0.5f, 1.f});
        ui_.panel(card, pf::Color::hex(kRow), 34.f).setRaycastTarget(false);
        pf::Node& head =
            ui_.node("Title", &card, {0.f, 1.f}, {40.f, -24.f}, {800.f, 70.f}, {0.f, 1.f});
        ui_.label(head, titles[i], 52.f, pf::Color::hex(WindowShell::kGold), pf::FontStyle::Black,
                  pf::TextAlign::Left);
        SuitInfo info;
        // The table holds the addresses of the label pointers in info, so that one loop can fill
        // them all. Its order must match names, or figures would land under the wrong node name.
        pf::Text** cells[8] = {&info.GamesPlayed, &info.GamesWon,  &info.GamesLost, &info.WinRate,
                               &info.HighScore,   &info.BestMoves, &info.BestTime,  &info.Streak};
        const char* names[8] = {"GamesPlayed", "GamesWon",  "GamesLost", "WinRate",
                                "HighScore",   "BestMoves", "BestTime",  "Streak"};
        for (int k = 0; k < 8; ++k) {
            // The first four figures go down the left column and the other four down the right,
            // with k % 4 as the line. BestMoves is k = 5, so it sits at x = 460 and y = -118 - 78
            // = -196.
            const float x = k < 4 ? 40.f : 460.f;
            const float y = -118.f - static_cast<float>(k % 4) * 78.f;
            pf::Node& cell =
                ui_.node(names[k], &card, {0.f, 1.f}, {x, y}, {390.f, 64.f}, {0.f, 1.f});
            *cells[k] = &ui_.label(cell, "", 40.f, pf::Color::hex(WindowShell::kCream),
                                   pf::FontStyle::Regular, pf::TextAlign::Left);
        }
        // Stored only after the loop, because cells points into this local and the list receives a
        // copy. Position 0 is one suit, 1 is two suits and 2 is four suits.
        w.suit.push_back(info);
    }
    ui_.button(
        "ResetStats", sh.panel, {0.5f, 0.f}, {0.f, 120.f}, {420.f, 130.f}, "Reset",
        pf::Color::hex(WindowShell::kSecondary), [st] { st->askReset(); }, 54.f,
        pf::Color::hex(WindowShell::kCream));
    shell_.closeButton(*sh.panel, "StatisticsClose", [st] { st->hide(); });
    // Comes after the statistics window has its final place, since the question takes its position
    // from that window's index.
    buildResetConfirm(*sh.root);
}

// Just above the statistics window, which it asks for.
void SettingsBuilder::buildResetConfirm(pf::Node& statisticsRoot) {
    WindowShell::Frame s = shell_.make("ResetStatsWindow", {880.f, 680.f}, "Reset Statistics?",
                                       WindowShell::Motion::Pop);
    s.root->setSiblingIndex(statisticsRoot.siblingIndex() + 1);
    auto& w = s.root->add<ConfirmWindow>();
    shell_.attach(w, s);
    game_.resetConfirm = &w;
    statistics->resetConfirm = &w;
    StatisticsWindow* st = statistics;
    // The reset button of the statistics window just asks; the figures are cleared through this
    // callback.
    w.confirmed = [st] { st->resetValues(); };
    pf::Node& msg = ui_.node("Message", s.panel, {0.5f, 1.f}, {0.f, -300.f}, {760.f, 180.f});
    pf::Text& t = ui_.label(msg,
                            "The games, records and winning streaks of every suit level are "
                            "cleared for good.",
                            44.f, pf::Color::hex(WindowShell::kCream), pf::FontStyle::Regular);
    t.setWrap(true);
    ConfirmWindow* cw = &w;
    // Both buttons call the same method and are told apart by the name passed in, so that string
    // matters as much as the node's name.
    ui_.button(
        "ConfirmYes", s.panel, {0.5f, 0.f}, {-190.f, 130.f}, {340.f, 140.f}, "Reset",
        pf::Color::hex(WindowShell::kSecondary), [cw] { cw->windowBtn("ConfirmYes"); }, 54.f,
        pf::Color::hex(WindowShell::kCream));
    ui_.button(
        "ConfirmNo", s.panel, {0.5f, 0.f}, {190.f, 130.f}, {340.f, 140.f}, "Cancel",
        pf::Color::hex(WindowShell::kGold), [cw] { cw->windowBtn("ConfirmNo"); }, 54.f,
        pf::Color::hex(WindowShell::kInk));
}

// ---------------------------------------------------------------------------------------------
// Appearance pickers

pf::Node& SettingsBuilder::pickerMarker(pf::Node& parent, pf::Vec2 size, float washLeft) {
    // The marker has the size of a whole option row and starts on the first one. washLeft falls
    // between picture and caption: a background's picture box ends at 340, the wash starts at 360
    // and the caption at 380.
    pf::Node& marker = ui_.node("Selected", &parent, {0.5f, 0.5f}, {0.f, 0.f}, size);
    // The wash leaves the option's picture alone, so that its colours read true.
    pf::Node& wash = ui_.fill("Wash", &marker, washLeft, 0.f, 0.f, 0.f);
    ui_.panel(wash, pf::Color::hex(WindowShell::kGold, 0.16f), 30.f).setRaycastTarget(false);
    pf::Node& tick =
        ui_.node("Tick", &marker, {1.f, 0.5f}, {-40.f, 0.f}, {76.f, 76.f}, {1.f, 0.5f});
    ui_.panel(tick, pf::Color::hex(WindowShell::kGold), 38.f).setRaycastTarget(false);
    pf::Node& icon = ui_.node("TickIcon", &tick, {0.5f, 0.5f}, {0.f, 0.f}, {46.f, 46.f});
    ui_.picture(icon, &content_.icons().icon(art::Icon::Check), pf::Color::hex(kInk));
    return marker;
}

pf::Node& SettingsBuilder::optionRow(pf::Node& content, const std::string& name, pf::Vec2 size,
                                     const std::string& caption, float captionLeft,
                                     std::function<void()> onClick) {
    // The caption's width leaves 140 free at the right. The tick needs 76 plus its margin of 40,
    // so 24 remain between them; a background's name gets 860 - 380 - 140 = 340.
    pf::Node& r = ui_.node(name, &content, {0.5f, 1.f}, {0.f, 0.f}, size);
    ui_.panel(r, pf::Color::hex(kRow), 30.f);
    r.add<pf::Button>().addListener(std::move(onClick));
    // The right end is the tick's.
    pf::Node& cap = ui_.node("Caption", &r, {0.f, 0.5f}, {captionLeft, 0.f},
                             {size.x - captionLeft - 140.f, 70.f}, {0.f, 0.5f});
    ui_.label(cap, caption, 46.f, pf::Color::hex(WindowShell::kCream), pf::FontStyle::Bold,
              pf::TextAlign::Left);
    return r;
}

// Makes one row per background in the game controller. The index i serves as row position, name,
// thumbnail and the number given to SetBg(), so the controller's list and the table art must keep
// the same order.
void SettingsBuilder::buildBackgrounds() {
    WindowShell::Frame sh = shell_.make("ChangeBackgroundWindow", {960.f, 1640.f}, "Background",
                                        WindowShell::Motion::Slide, 0.3f);
    placeBelowEarlierWindows(*sh.root);
    auto& w = sh.root->add<ChangeBackgroundWindow>();
    shell_.attach(w, sh);
    backgrounds = &w;
    ChangeBackgroundWindow* bw = &w;
    w.bgScroll = &scrollArea(*sh.panel, true);
    pf::Node& content = *w.bgScroll->content();
    art::TableArt& tables = content_.tables();
    const pf::Vec2 size{860.f, 470.f};
    const int count = static_cast<int>(game_.gameController->background.size());
    for (int i = 0; i < count; ++i) {
        pf::Node& r = optionRow(content, "Background" + std::to_string(i), size, tables.name(i),
                                380.f, [bw, i] { bw->SetBg(i); });
        // The thumbnail takes the window's shape (tall or wide, and again at each new size):
        // it is fitted into a box that leaves the name its room.
        pf::Node& pic =
            ui_.node("Picture", &r, {0.f, 0.5f}, {40.f, 0.f}, {300.f, 420.f}, {0.f, 0.5f});
        ui_.picture(pic, &tables.thumbnail(i));
        w.Bg.push_back(&r);
    }
    // With no backgrounds there is no row to hang the marker on, and Selected keeps its initial
    // value.
    if (!w.Bg.empty()) w.Selected = &pickerMarker(*w.Bg.front(), size, 360.f);
    content.get<pf::VerticalLayout>()->layout();
    shell_.closeButton(*sh.panel, "BackgroundClose", [bw] { bw->hide(); });
}

// Works like the background picker, with one row per card back of the game controller. Its list
// and the showcase art must agree in order, because i picks the name and the picture and is also
// what setCardBg() receives.
void SettingsBuilder::buildCardBacks() {
    WindowShell::Frame sh =
        shell_.make("ChangeCardBg", {960.f, 1640.f}, "Card Back", WindowShell::Motion::Slide, 0.3f);
    placeBelowEarlierWindows(*sh.root);
    auto& w = sh.root->add<ChangeCardBg>();
    shell_.attach(w, sh);
    cardBacks = &w;
    ChangeCardBg* cw = &w;
    w.bgScroll = &scrollArea(*sh.panel, true);
    pf::Node& content = *w.bgScroll->content();
    art::CardArt& cards = content_.showcaseCards();
    const pf::Vec2 size{860.f, 280.f};
    const int count = static_cast<int>(game_.gameController->cardBack.size());
    for (int i = 0; i < count; ++i) {
        pf::Node& r = optionRow(content, "CardBack" + std::to_string(i), size, cards.backName(i),
                                270.f, [cw, i] { cw->setCardBg(i); });
        pf::Node& pic =
            ui_.node("Picture", &r, {0.f, 0.5f}, {60.f, 0.f}, {160.f, 240.f}, {0.f, 0.5f});
        ui_.picture(pic, &cards.back(i));
        w.CardBg.push_back(&r);
    }
    // The picture ends at 220, so the wash may start at 250, short of the caption at 270.
    if (!w.CardBg.empty()) w.Selected = &pickerMarker(*w.CardBg.front(), size, 250.f);
    content.get<pf::VerticalLayout>()->layout();
    shell_.closeButton(*sh.panel, "CardBackClose", [cw] { cw->hide(); });
}

// Makes one row per card style, following the controller's list and not the art's, so two
// different numbers are in play: the row's own index, which is what setSelected() gets, and the
// art's style number, used just for the pictures.
void SettingsBuilder::buildCardFaces() {
    WindowShell::Frame sh = shell_.make("ChangeCardTexture", {960.f, 1640.f}, "Card Faces",
                                        WindowShell::Motion::Slide, 0.3f);
    placeBelowEarlierWindows(*sh.root);
    auto& w = sh.root->add<ChangeCardTexture>();
    shell_.attach(w, sh);
    cardFaces = &w;
    ChangeCardTexture* tw = &w;
    w.bgScroll = &scrollArea(*sh.panel, true);
    pf::Node& content = *w.bgScroll->content();
    art::CardArt& cards = content_.showcaseCards();
    const pf::Vec2 size{860.f, 280.f};
    // The table's order of styles (the option numbers) is the one the scene chose.
    GameController* gc = game_.gameController;
    // front() on an empty Sc would be undefined, so an empty local list stands in and no rows are
    // made. It has to outlive the reference below.
    const std::vector<CardSprite> none;
    const std::vector<CardSprite>& styles = gc->Sc.empty() ? none : gc->Sc.front().Cards;
    for (size_t n = 0; n < styles.size(); ++n) {
        // Finds the art's number for this style by its name. If the table's second style is the
        // art's style 0, the row draws with 0 but still selects 1. A name that the art does not
        // know falls back to style 0.
        int style = 0;
        for (int k = 0; k < cards.styleCount(); ++k) {
            if (cards.styleName(k) == styles[n].cardStyle) style = k;
        }
        const int i = static_cast<int>(n);
        pf::Node& r = optionRow(content, "CardFace" + std::to_string(i), size, styles[n].cardStyle,
                                420.f, [tw, i] { tw->setSelected(i); });
        // The two sample cards lie side by side, from 50 to 210 and from 225 to 385, which keeps
        // them left of the marker's wash at 400.
        const int ranks[2] = {1, 13};
        for (int k = 0; k < 2; ++k) {
            pf::Node& pic =
                ui_.node("Picture", &r, {0.f, 0.5f}, {50.f + static_cast<float>(k) * 175.f, 0.f},
                         {160.f, 240.f}, {0.f, 0.5f});
            ui_.picture(pic, &cards.face(style, "Heart", ranks[k]));
        }
        w.CardBg.push_back(&r);
    }
    if (!w.CardBg.empty()) w.Selected = &pickerMarker(*w.CardBg.front(), size, 400.f);
    content.get<pf::VerticalLayout>()->layout();
    shell_.closeButton(*sh.panel, "CardFaceClose", [tw] { tw->hideWindow(); });
}

// ---------------------------------------------------------------------------------------------
// Dock

void SettingsBuilder::bindDock() {
    // Runs last in build(), because the handlers need both finished windows.
    GameManager* gm = game_.gameManager;
    auto bind = [&](size_t i, std::function<void()> f) {
        // A dock that is too short, has an empty slot or a slot without a Button is passed over,
        // and that window then has no dock button.
        if (i >= gm->dockBtn.size() || !gm->dockBtn[i]) return;
        if (auto* b = gm->dockBtn[i]->node().get<pf::Button>()) b->addListener(std::move(f));
    };
    SettingsManager* s = settings;
    StatisticsWindow* st = statistics;
    // The numbers are positions in dockBtn and must follow its order; position 1 belongs to the
    // hint, as HintBuilder states.
    bind(2, [s] { s->show(); });
    bind(3, [st] { st->show(); });
}

}  // namespace tf
