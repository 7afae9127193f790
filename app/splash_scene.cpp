/*
 * Builds the splash scene in code and returns it ready to start. The canvas root carries the
 * component that owns the pictures, and the nodes are added under it from the ground up to the
 * cover. A separate SplashManager node then receives pointers to the four components it animates.
 * The pictures are made before the nodes that show them.
 */
#include "app/splash_scene.h"

#include <algorithm>
#include <cmath>

#include "app/content/art/card_art.h"
#include "app/content/art/table_art.h"
#include "app/splash_manager.h"
#include "app/ui_factory.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace tf {

namespace {

// The splash's own pictures, kept as long as its scene: a few cards and the table.
class SplashArt : public pf::Component {
public:
    // Null when the context has no text; the fan is then left out and the logo shows its words
    // alone.
    std::unique_ptr<art::CardArt> cards;
    std::unique_ptr<art::TableArt> table;
};

}  // namespace

std::unique_ptr<pf::Scene> SplashScene::build(pf::Context& ctx) {
    auto scene = std::make_unique<pf::Scene>(ctx, "Splash");
    pf::Scene& s = *scene;
    UiFactory ui(s);
    const pf::Vec2 screen = ctx.screenSize;
    // The tighter of the two ratios wins: 1440 by 1920 gives min(1.33, 1) = 1.
    const float scale = std::min(screen.x / 1080.f, screen.y / 1920.f);

    pf::Node& root = s.createNode("Canvas");
    root.makeRect();
    auto& canvas = root.add<pf::Canvas>();
    canvas.layout();
    auto& art = root.add<SplashArt>();
    art.table = std::make_unique<art::TableArt>(static_cast<int>(screen.x), static_cast<int>(screen.y));
    const float cardW = 190.f;
    // On a 720 by 1280 screen the scale is 0.667 and 190 becomes 127 pixels. The floor of 16 takes
    // over on tiny screens.
    if (ctx.text) art.cards = std::make_unique<art::CardArt>(*ctx.text, std::max(16, static_cast<int>(std::lround(cardW * scale))));

    pf::Node& ground = ui.fill("Ground", &root);
    // picture keeps a sprite's proportions; that is turned off here so the table fills the whole
    // screen.
    ui.picture(ground, &art.table->background(0)).setPreserveAspect(false);

    pf::Node& logo = ui.node("Logo", &root, {0.5f, 0.5f}, {0.f, 120.f}, {900.f, 700.f});
    auto& logoGroup = logo.add<pf::CanvasGroup>();
    // Hidden until SplashManager fades the group to 1.
    logoGroup.setAlpha(0.f);
    if (art.cards) {
        const struct {
            const char* suit;
            int rank;
            float x, y, tilt;
        } fan[] = {{"Spade", 13, -150.f, 40.f, 0.f}, {"Heart", 12, 0.f, 70.f, 0.f}, {"Club", 11, 150.f, 40.f, 0.f}};
        for (const auto& f : fan) {
            // Cards 190 wide stand 150 apart, so neighbours overlap by 40. The offset from the
            // logo's top edge is -182.5 for the outer cards and -212.5 for the middle one.
            pf::Node& c = ui.node("Card", &logo, {0.5f, 1.f}, {f.x, -f.y - cardW * 0.75f}, {cardW, cardW * 1.5f});
            ui.picture(c, &art.cards->face(0, f.suit, f.rank));
        }
    }
    pf::Node& title = ui.node("Title", &logo, {0.5f, 0.f}, {0.f, 150.f}, {900.f, 170.f});
    ui.label(title, "Tenfold", 150.f, pf::Color::hex(0xe8b93a), pf::FontStyle::Black);
    pf::Node& tag = ui.node("Tagline", &logo, {0.5f, 0.f}, {0.f, 50.f}, {900.f, 70.f});
    ui.label(tag, "ten columns  ·  eight runs", 44.f, pf::Color::hex(0xf6f1e3, 0.8f), pf::FontStyle::Regular);

    pf::Node& dots = ui.node("Loading", &root, {0.5f, 0.5f}, {0.f, -380.f}, {300.f, 120.f});
    pf::Text& dotsText = ui.label(dots, ".", 110.f, pf::Color::hex(0xf6f1e3), pf::FontStyle::Black);
    pf::Node& version = ui.node("Version", &root, {0.5f, 0.f}, {0.f, 90.f}, {900.f, 60.f});
    pf::Text& versionText = ui.label(version, "", 36.f, pf::Color::hex(0xf6f1e3, 0.6f), pf::FontStyle::Regular);

    // Created last under the root so that it lies over the rest when it closes.
    pf::Node& cover = ui.fill("Fade", &root);
    pf::UIImage& coverImage = ui.panel(cover, pf::Color::hex(0x000000));

    auto& splash = s.createNode("SplashManager").add<SplashManager>();
    // awake reads none of these pointers, but start and its routines do, so they must be set
    // before the scene starts.
    splash.Fade = &coverImage;
    splash.logofade = &logoGroup;
    splash.loadingTxt = &dotsText;
    splash.gameVersion = &versionText;
    return scene;
}

}  // namespace tf
