/*
 * Lays out two switch windows, connects the dock's hint button and gives the hint manager its
 * delay node. build() runs these steps and hands back both windows. Each window goes through the
 * same stages: a frame from the shell, the window component on the frame's root, a close button, a
 * drawn preview, a description, then an On and an Off button with a marker on the stored choice.
 * Positions and panel heights are worked out in canvas units from the card art's width.
 */
#include "app/hint_builder.h"

#include "app/content_library.h"
#include "app/window_builder.h"
#include "assist/cards_highlight.h"
#include "assist/hint_animation.h"
#include "assist/hint_manager.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "state/game_manager.h"
#include "table/player_prefs.h"
#include "table/pref_keys.h"

namespace tf {

namespace {

constexpr uint32_t kFelt = 0x0f3b27;
// With centres 190 either side of the middle and a width of 320, the buttons reach from 30 to 350
// on their side: 60 between them, and 100 to the edge of a 900 wide panel.
constexpr float kButtonW = 320.f;
constexpr float kButtonH = 140.f;
constexpr float kButtonY = 120.f;  // centre above the panel's bottom edge
constexpr float kButtonX = 190.f;  // centre either side of the middle

}  // namespace

// ui_ refers to the factory that shell_ hands out, so shell_ must stay declared before it in the
// class; members are initialised in that order.
HintBuilder::HintBuilder(GameScene& game, ContentLibrary& content, pf::Node& canvasRoot)
    : game_(game),
      content_(content),
      root_(canvasRoot),
      shell_(game, content, canvasRoot),
      ui_(shell_.ui()) {}

HintBuilder::Built HintBuilder::build() {
    HintManager* hm = game_.hintManager;
    if (hm && !hm->delay_mc) hm->delay_mc = &game_.scene.createNode("delay_mc", &hm->node());
    bindHintButton();
    Built b;
    b.hintAnimation = buildHintAnimation();
    b.cardsHighlight = buildCardsHighlight();
    return b;
}

void HintBuilder::bindHintButton() {
    GameManager* gm = game_.gameManager;
    HintManager* hm = game_.hintManager;
    // The dock needs at least two entries for index 1; with a shorter dock, or without either
    // manager, the button stays unbound.
    if (!gm || !hm || gm->dockBtn.size() <= size_t(kHintDockButton)) return;
    if (auto* b = gm->dockBtn[size_t(kHintDockButton)]->node().get<pf::Button>())
        b->addListener([hm] { hm->GetHint(); });
}

pf::Button& HintBuilder::switchButton(const std::string& name, pf::Node& panel, float x, float y,
                                      const std::string& caption) {
    // Both look alike: the marker alone tells the choice.
    return ui_.button(name, &panel, {0.5f, 0.f}, {x, y}, {kButtonW, kButtonH}, caption,
                      pf::Color::hex(WindowShell::kSecondary), nullptr, 58.f,
                      pf::Color::hex(WindowShell::kCream));
}

// The returned node has no size and sits on its parent's centre, so the badge lands on the same
// corner whether the parent is a whole button or a zero-size node at the button's centre.
pf::Node& HintBuilder::marker(pf::Node& parent) {
    pf::Node& m = ui_.node("Selected", &parent, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
    // Centred on its place, the badge sits on the button's top-right corner.
    pf::Node& ring = ui_.node("SelectedRing", &m, {0.5f, 0.5f},
                              {kButtonW * 0.5f - 18.f, kButtonH * 0.5f - 18.f}, {84.f, 84.f});
    // A radius of half the side makes a circle; the 84 ring shows 7 around the 70 badge. Neither
    // catches the pointer, so a tap on the corner still reaches the button.
    ui_.panel(ring, pf::Color::hex(WindowShell::kCream), 42.f).setRaycastTarget(false);
    pf::Node& badge = ui_.node("SelectedBadge", &ring, {0.5f, 0.5f}, {0.f, 0.f}, {70.f, 70.f});
    ui_.panel(badge, pf::Color::hex(0x2e8b57), 35.f).setRaycastTarget(false);
    pf::Node& check = ui_.node("SelectedCheck", &badge, {0.5f, 0.5f}, {0.f, 0.f}, {44.f, 44.f});
    ui_.picture(check, &content_.icons().icon(art::Icon::Check),
                pf::Color::hex(WindowShell::kCream));
    return m;
}

// y is the text's top edge from the panel's top, so it is negative. The box is 120 high, the same
// 120 that both panelH sums set aside.
pf::Node& HintBuilder::description(pf::Node& panel, float y, const std::string& text) {
    pf::Node& n =
        ui_.node("Description", &panel, {0.5f, 1.f}, {0.f, y}, {780.f, 120.f}, {0.5f, 1.f});
    pf::Text& t =
        ui_.label(n, text, 42.f, pf::Color::hex(WindowShell::kCream), pf::FontStyle::Regular);
    t.setWrap(true);
    return n;
}

HintAnimation* HintBuilder::buildHintAnimation() {
    art::CardArt& cards = content_.showcaseCards();
    const float scale = game_.canvas ? game_.canvas->scaleFactor() : 1.f;
    // Dividing by the canvas scale turns the art's width into canvas units: 300 at a scale of 2
    // gives 150, and a height of 225.
    const float cw = static_cast<float>(cards.cardWidth()) / scale;
    const float ch = cw * 1.5f;
    const float previewH = ch + 60.f;
    // From the top: header, preview, gap, description, gap, buttons, bottom margin. The
    // description ends 240 above the panel's bottom and the buttons reach up to 190, which leaves
    // 50.
    const float panelH = 210.f + previewH + 40.f + 120.f + 40.f + kButtonH + 60.f;

    WindowShell::Frame s =
        shell_.make("HintAnimation", {900.f, panelH}, "Hint Animation", WindowShell::Motion::Slide);
    auto& w = s.root->add<HintAnimation>();
    shell_.attach(w, s);
    HintAnimation* wp = &w;
    shell_.closeButton(*s.panel, "HintAnimationClose", [wp] { wp->hide(); });

    // The preview: a run's card lights up, then the card it would go onto.
    pf::Node& preview =
        ui_.node("Preview", s.panel, {0.5f, 1.f}, {0.f, -210.f}, {780.f, previewH}, {0.5f, 1.f});
    ui_.panel(preview, pf::Color::hex(kFelt), 30.f).setRaycastTarget(false);
    // The card centres lie 0.95 card widths from the middle, which leaves 0.9 between the cards;
    // the arrow is 0.72 wide.
    const float gap = cw * 0.9f;
    pf::Node& run =
        ui_.node("PreviewRun", &preview, {0.5f, 0.5f}, {-(cw + gap) * 0.5f, 0.f}, {cw, ch});
    w.mat.push_back(&ui_.picture(run, &cards.face(0, "Heart", 7)));
    pf::Node& target =
        ui_.node("PreviewTarget", &preview, {0.5f, 0.5f}, {(cw + gap) * 0.5f, 0.f}, {cw, ch});
    w.mat.push_back(&ui_.picture(target, &cards.face(0, "Spade", 8)));
    pf::Node& arrow =
        ui_.node("PreviewArrow", &preview, {0.5f, 0.5f}, {0.f, 0.f}, {gap * 0.8f, gap * 0.8f});
    ui_.picture(arrow, &content_.icons().icon(art::Icon::ChevronRight),
                pf::Color::hex(WindowShell::kCream, 0.8f));

    description(*s.panel, -210.f - previewH - 40.f,
                "On: the run flies onto its place. Off: the cards light up, as above.");

    pf::Button& on = switchButton("HintAnimationSwitchOn", *s.panel, -kButtonX, kButtonY, "On");
    pf::Button& off = switchButton("HintAnimationSwitchOff", *s.panel, kButtonX, kButtonY, "Off");
    w.On = &on;
    w.Off = &off;
    // Zero-size places at the buttons' centres. Being later children of the panel, they put the
    // marker above both buttons.
    w.OnTransf = &ui_.node("OnTransf", s.panel, {0.5f, 0.f}, {-kButtonX, kButtonY}, {0.f, 0.f});
    w.OffTransf = &ui_.node("OffTransf", s.panel, {0.5f, 0.f}, {kButtonX, kButtonY}, {0.f, 0.f});
    // The marker starts where the last run's choice left it.
    const bool chosen = PlayerPrefs(game_.scene.ctx()).GetBool(PrefKey::HintAnimation);
    w.Selected = &marker(chosen ? *w.OnTransf : *w.OffTransf);
    return &w;
}

CardsHighlight* HintBuilder::buildCardsHighlight() {
    art::CardArt& cards = content_.showcaseCards();
    const float scale = game_.canvas ? game_.canvas->scaleFactor() : 1.f;
    const float cw = static_cast<float>(cards.cardWidth()) / scale;
    const float ch = cw * 1.5f;
    const float step = 0.48f * cw;
    const float columnH = ch + 2.f * step;
    // The extra 120 is 30 above the cards, 10 below them, 60 for the caption and 20 under it.
    const float previewH = columnH + 120.f;
    const float panelH = 210.f + previewH + 40.f + 120.f + 40.f + kButtonH + 60.f;

    WindowShell::Frame s = shell_.make("CardsHighlight", {900.f, panelH}, "Card Highlight",
                                       WindowShell::Motion::Slide);
    auto& w = s.root->add<CardsHighlight>();
    shell_.attach(w, s);
    CardsHighlight* wp = &w;
    shell_.closeButton(*s.panel, "CardsHighlightClose", [wp] { wp->hide(); });

    // The same column without and with the highlight: the 9 cannot move, the 8-7 run can.
    pf::Node& preview =
        ui_.node("Preview", s.panel, {0.5f, 1.f}, {0.f, -210.f}, {780.f, previewH}, {0.5f, 1.f});
    ui_.panel(preview, pf::Color::hex(kFelt), 30.f).setRaycastTarget(false);
    struct Shown {
        const char* suit;
        int rank;
    };
    const Shown column[] = {{"Spade", 9}, {"Heart", 8}, {"Heart", 7}};
    const pf::Color grey = pf::Color::bytes(170, 170, 170, 255);
    for (int side = 0; side < 2; ++side) {
        const float x = (side == 0 ? -1.f : 1.f) * 180.f;
        for (int i = 0; i < 3; ++i) {
            pf::Node& card =
                ui_.node("PreviewCard", &preview, {0.5f, 1.f},
                         {x, -30.f - static_cast<float>(i) * step}, {cw, ch}, {0.5f, 1.f});
            const bool dim = side == 1 && i == 0;
            ui_.picture(card, &cards.face(0, column[i].suit, column[i].rank),
                        dim ? grey : pf::Color::white());
        }
        pf::Node& cap = ui_.node("PreviewCaption", &preview, {0.5f, 0.f}, {x, 20.f}, {300.f, 60.f},
                                 {0.5f, 0.f});
        ui_.label(cap, side == 0 ? "Off" : "On", 40.f, pf::Color::hex(WindowShell::kCream, 0.8f));
    }

    description(*s.panel, -210.f - previewH - 40.f,
                "Grey out the face-up cards that cannot be moved.");

    pf::Button& on = switchButton("CardsHighlightSwitchOn", *s.panel, -kButtonX, kButtonY, "On");
    pf::Button& off = switchButton("CardsHighlightSwitchOff", *s.panel, kButtonX, kButtonY, "Off");
    w.On = &on;
    w.Off = &off;
    const bool chosen = PlayerPrefs(game_.scene.ctx()).GetBool(PrefKey::CardsHighlight);
    // Here the marker hangs on the button's own node; there are no separate places as in the hint
    // animation window.
    w.Selected = &marker(chosen ? on.node() : off.node());
    return &w;
}

}  // namespace tf
