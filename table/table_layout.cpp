/*
 * Works out where everything on the table lies from the screen's size, and puts the chosen
 * background, backs and faces on show. geometry is plain arithmetic from pixels to card size, gaps
 * and places; setCardsSize stores its result in geo_ and copies it into the controller's fields,
 * some of them static. placeColumns, columnFloor and settle read those values, so setCardsSize has
 * to run before them. relayout repeats the chain for a new screen size: setCardsSize,
 * placeColumns, SetBg, then settle for the cards.
 */
#include "table/table_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_engine.h"
#include "table/game_controller.h"
#include "table/garbage_manager.h"
#include "table/group.h"
#include "table/poker.h"
#include "table/undo_log.h"

namespace tf {

// An index outside the list falls back to the first background.
void TableLayout::setBackground(int bg) {
    if (!gc_.Bg || gc_.background.empty()) return;
    gc_.Bg->setSprite(gc_.background[size_t(validIndex(bg, gc_.background.size()))]);
}

// A created card whose scaleType is "open" keeps the picture it shows; the stock's cards in
// backArr all take the new back.
void TableLayout::setCardBack(int CardBgNumb) {
    if (gc_.cardBack.empty()) return;
    const pf::Sprite* back = gc_.cardBack[size_t(validIndex(CardBgNumb, gc_.cardBack.size()))];
    if (GarbageManager::THIS) GarbageManager::THIS->SetCardBack(back);
    for (Poker* p : gc_.cardsCreatedArr) {
        if (p->scaleType != "open" && p->cardTexture) p->cardTexture->setSprite(back);
    }
    for (Poker* p : gc_.backArr) {
        if (p->cardTexture) p->cardTexture->setSprite(back);
    }
}

// The style id is stored before the loop because GetCardTexture reads it. A card that is not open
// gets only its new Ts, so its back stays on show.
void TableLayout::changeCardFace(int cardface) {
    gc_.cardStyleId = cardface;
    for (Poker* p : gc_.cardsCreatedArr) {
        if (p->num < 1 || p->num > 13) continue;
        p->Ts = GetCardTexture(p->_type, p->num);
        if (p->isOpen && p->cardTexture) p->cardTexture->setSprite(p->Ts);
    }
}

// Does nothing when `change` is true. Otherwise only the stored face changes, with the suit from
// the card and the rank from `id`; the picture on show and card->num stay as they are.
void TableLayout::setCardsTexture(bool change, Poker* card, int id) {
    if (change || !card) return;
    card->Ts = GetCardTexture(card->_type, id);
}

// Gives null for an unknown suit, a suit without styles or a rank outside 1 to 13. A style id that
// the suit lacks falls back to its style 0.
const pf::Sprite* TableLayout::GetCardTexture(const std::string& card_type, int id) const {
    for (const SpriteCards& sc : gc_.Sc) {
        if (sc.Type != card_type) continue;
        if (sc.Cards.empty() || id < 1 || id > 13) return nullptr;
        const CardSprite& style = sc.Cards[size_t(validIndex(gc_.cardStyleId, sc.Cards.size()))];
        return style.cardSpriteTexture[size_t(id - 1)];
    }
    return nullptr;
}

// Shrinks the cards by one hundredth at a time until the left margin, ten cards with their gaps
// and a card and a half on the right fit the visible width.
TableLayout::Fit TableLayout::fitCards(float w, float h) {
    const float wid = std::abs(2.f * (w / h) * (-750.f) / 100.f * 0.5f);
    Fit f;
    while (f.size > GameController::kMinCardSize &&
           wid * 100.f -
                   (GameController::start_x * 100.f + static_cast<float>(f.size + f.gap) * 10.f) <
               f.size * 1.5f) {
        f.size -= 1;
        // Each step scales the gap the last step left, in whole numbers, so it shrinks faster than
        // the card: 15 * 99 / 100 gives 14, then 14 * 98 / 100 gives 13, down to the floor of 8 at
        // size 93.
        f.gap = std::max(f.gap * f.size / 100, 8);
    }
    return f;
}

// Takes the largest size that fits. On 500 x 1000 pixels the width is 375: size 31 needs 30 + 310
// + 45 = 385, size 30 needs 30 + 300 + 45 = 375 and is taken.
TableLayout::Fit TableLayout::tallFit(float w, float h) {
    const float wid = std::abs(2.f * (w / h) * (-750.f) / 100.f * 0.5f) * 100.f;
    auto gapOf = [](int size) { return std::max(2, (size * 15 + 50) / 100); };
    Fit f;
    for (f.size = Fit{}.size; f.size > GameController::kMinCardSize; --f.size) {
        const int margin = std::min(16, f.size / 2);
        if (static_cast<float>(2 * margin + 10 * f.size + 9 * gapOf(f.size)) <= wid) break;
    }
    // Worked out again here because the loop can also end at kMinCardSize without a fit; that size
    // gets a gap of 2.
    f.gap = gapOf(f.size);
    return f;
}

TableLayout::Geometry TableLayout::geometry(float w, float h) {
    constexpr float kEdge = 0.02f;  // the least felt between the stock and the screen's edge
    Geometry g;
    // The view is 7.5 units high, so 1600 x 900 pixels show a width of about 13.33.
    g.tableW = std::abs(2.f * (w / h) * (-750.f) / 100.f * 0.5f);
    g.fit = fitCards(w, h);
    if (w < h) {
        const Fit tall = tallFit(w, h);
        // Equal sizes keep the margin layout; the tall one has to give strictly larger cards.
        if (tall.size > g.fit.size) {
            g.fit = tall;
            g.tall = true;
        }
    }
    g.cardW = static_cast<float>(g.fit.size) / 100.f;
    g.cardH = GameController::ori_card_hei * g.cardW;
    g.gap = static_cast<float>(g.fit.gap) / 100.f;
    // Not below the share that keeps the bars' texts legible on the narrowest window.
    g.barScale = std::clamp(w / h, 0.45f, 1.f);
    g.startY = 0.62f * g.barScale;
    g.dockHei = 1.1f * g.barScale;
    g.dockShadow = 0.1f * g.barScale;
    g.dockBackDis = 0.12f * g.barScale;
    g.stockY = g.dockBackDis + g.dockHei + g.cardH * 0.5f;
    const float x0 = GameController::start_x;
    if (g.tall) {
        // The columns in the middle; the stock under the last, the pile under the first with
        // its seventh run (the eighth wins) level with the stock.
        const float span = g.cardW * 10.f + g.gap * 9.f;
        // columnX adds start_x to each place, so it is taken off here; otherwise the columns would
        // stand that far right of the middle.
        g.left = (g.tableW - span) * 0.5f - x0;
        g.stockX = g.columnX(9);
        g.pileX = g.columnX(0);
        g.pileY = g.stockY + GameController::back_next_dis_normal * 0.5f *
                                 static_cast<float>(GameController::kRunsToWin - 2) * g.cardW;
        return g;
    }
    // Room left over once ten columns and the right margin's card and a half are in.
    float spare = g.tableW - (x0 + (g.cardW + g.gap) * 10.f + g.cardW * 1.5f);
    // (Cards smaller than the largest already take the width.)
    if (g.fit.size == Fit{}.size && spare > 0.f) {
        // Each of the ten gaps gets a tenth of the spare width, but none grows wider than a card:
        // with a card of 1 and a gap of 0.15 it gains 0.85 at most.
        const float wider = std::min(spare / 10.f, g.cardW - g.gap);
        if (wider > 0.f) {
            g.gap += wider;
            spare -= wider * 10.f;
        }
        // Half of what remains goes left of the columns, and stockX below keeps the same amount on
        // the right, which centres the whole.
        g.left = std::max(0.f, spare * 0.5f);
    }
    g.stockX = g.tableW - g.left - g.cardW * 0.5f - x0;
    // Cards of the smallest sizes leave the stock too little room beside the last column: it
    // gives up its own margin to the screen's edge first.
    const float overlap = g.columnX(9) + g.cardW * 0.5f + g.gap - (g.stockX - g.cardW * 0.5f);
    // The cap leaves at least kEdge between the stock and the screen's edge, even if some overlap
    // remains. The pile takes its x after this, so it moves along.
    if (overlap > 0.f) g.stockX += std::min(overlap, x0 - kEdge);
    g.pileX = g.stockX;
    g.pileY = g.rowY();
    return g;
}

float TableLayout::Geometry::columnX(int i) const {
    return left + GameController::start_x + cardW * 0.5f + (cardW + gap) * static_cast<float>(i);
}

float TableLayout::Geometry::rowY() const {
    return GameController::hei_750 - startY - cardH * 0.5f;
}

void TableLayout::setCardsSize() {
    const float w = gc_.ctx().screenSize.x;
    const float h = gc_.ctx().screenSize.y;
    const Geometry g = geometry(w, h);
    geo_ = g;
    // The table's origin becomes the lower left corner of the view, so places in table units count
    // right and up from there.
    GameController::baseX = (w / h) * (-750.f) / 100.f * 0.5f;
    GameController::baseY = -3.75f;
    gc_.basePoint = {GameController::baseX, GameController::baseY};
    GameController::game_wid = g.tableW;
    GameController::card_wid = g.cardW;
    gc_.card_scale = g.cardW;
    GameController::card_hei = g.cardH;
    gc_.gap = g.gap;
    GameController::start_y = g.startY;
    gc_.dock_hei = g.dockHei;
    gc_.dock_shadow_height = g.dockShadow;
    gc_.dock_back_dis_y = g.dockBackDis;
    gc_.node().setPosition({GameController::baseX, GameController::baseY, 0.f});
    if (gc_.backCardsContainer)
        gc_.backCardsContainer->setPosition({GameController::baseX, GameController::baseY, 0.f});
    gc_.back_pos_stay_x = g.stockX;
    gc_.back_pos_stay_y = g.stockY;
}

// The highest obstacle under the column decides. A row that names no column gets the dock's height
// alone.
float TableLayout::columnFloor(int row) const {
    constexpr float kClear = 0.02f;
    float floor = gc_.dock_hei + gc_.dock_shadow_height + kClear;
    if (row < 0 || static_cast<size_t>(row) >= gc_.groupObjectArr.size()) return floor;
    const float x = gc_.groupObjectArr[size_t(row)]->stayPos.x;
    // Cards overlap sideways when their centres are less than a card's width apart; only then does
    // the stock limit the column.
    if (std::abs(x - gc_.back_pos_stay_x) < GameController::card_wid) {
        // The stock at its fullest: five deals stacked upwards, and the table's tools over it.
        const float stockTop = gc_.back_pos_stay_y + GameController::card_hei * 0.5f +
                               gc_.back_stay_dis * 4.f * gc_.card_scale + gc_.toolRoom;
        floor = std::max(floor, stockTop + kClear);
    }
    if (geo_.tall && std::abs(x - geo_.pileX) < GameController::card_wid) {
        // The pile below the column: its first run is the highest.
        floor = std::max(floor, geo_.pileY + GameController::card_hei * 0.5f + kClear);
    }
    return floor;
}

// Stops early when the template or its Group is absent, leaving fewer columns. Since nothing is
// skipped, a column's row always equals its index in groupObjectArr.
void TableLayout::createGroups() {
    gc_.groupObjectArr.clear();
    for (int i = 0; i < 10; ++i) {
        if (!gc_.groupObj) break;
        pf::Node& n = gc_.scene().instantiate(gc_.groupObj);
        Group* g = n.get<Group>();
        if (!g) break;
        n.setParent(&gc_.node(), false);
        n.setName("group_" + std::to_string(i));
        g->row = i;
        gc_.groupObjectArr.push_back(g);
    }
    placeColumns();
}

// Has to run before settle, which takes the pile's place from completeGlow.
void TableLayout::placeColumns() {
    const Geometry& geo = geo_;
    for (size_t i = 0; i < gc_.groupObjectArr.size(); ++i) {
        Group* g = gc_.groupObjectArr[i];
        if (g->empty_glow) g->empty_glow->setLocalScale(pf::Vec3::all(gc_.card_scale));
        const pf::Vec3 pos{geo.columnX(static_cast<int>(i)), geo.rowY(), 0.f};
        // A column lifted for a drag stays lifted.
        g->node().setLocalPosition({pos.x, pos.y, g->node().localPosition().z});
        g->stayPos = pos;
    }
    if (gc_.completeGlow) {
        gc_.completeGlow->setParent(&gc_.node(), false);
        gc_.completeGlow->setLocalPosition({geo.pileX, geo.pileY, 0.f});
        gc_.completeGlow->setLocalScale(pf::Vec3::all(gc_.card_scale));
    }
}

void TableLayout::relayout() {
    // Read before setCardsSize overwrites it, for the ratio below: when the scale goes from 1 to
    // 0.5, a grip offset of 0.4 becomes 0.2.
    const float before = gc_.card_scale;
    setCardsSize();
    // Cards in the hand stay held at the same point of the card.
    if (before > 0.f) gc_.offset = gc_.offset * (gc_.card_scale / before);
    placeColumns();
    if (gc_.Bg) {
        // The background was painted again for the screen: fitted from its own size.
        gc_.Bg->node().setLocalScale(pf::Vec3::one());
        if (gc_.bgBoxCollider && gc_.Bg->sprite()) {
            const pf::Vec2 sz = gc_.Bg->sprite()->size();
            gc_.bgBoxCollider->setSize({sz.x, sz.y, 0.1f});
        }
    }
    SetBg();
    // The touch target keeps above the dock while the dock shows (the dock's height follows
    // the screen's shape).
    if (gc_.bgBoxCollider && gc_.bgBoxCollider->center().y != 0.f)
        gc_.bgBoxCollider->setCenter({0.f, gc_.dock_hei + gc_.dock_shadow_height, 0.f});
    settle(true);
}

void TableLayout::settle(bool keepMoving) {
    const float s = gc_.card_scale;
    pf::TweenEngine& motions = gc_.motions();
    auto moving = [&](const Poker* p) { return keepMoving && motions.isTweening(p->node()); };
    for (Poker* p : gc_.cardsCreatedArr) {
        if (!moving(p)) p->node().setLocalScale(pf::Vec3::all(s));
    }
    for (Group* g : gc_.groupObjectArr) {
        // restore works on the whole column, so the places of cards on their way are noted before
        // it and written back after it.
        std::vector<std::pair<Poker*, pf::Vec3>> kept;
        for (Poker* p : g->pokerArr) {
            if (moving(p)) kept.emplace_back(p, p->node().localPosition());
        }
        g->restore();
        for (const auto& [p, at] : kept) p->node().setLocalPosition(at);
    }
    gc_.hand().rescale();
    for (size_t i = 0; i < gc_.backArr.size(); ++i) {
        Poker* p = gc_.backArr[i];
        if (moving(p)) continue;
        p->node().setLocalScale(pf::Vec3::all(s));
        // The depth is kept, so only the place on the screen changes; card i lies i steps above
        // the stock's first.
        const float z = p->node().localPosition().z;
        p->node().setLocalPosition(
            {gc_.back_pos_stay_x,
             gc_.back_pos_stay_y + gc_.back_stay_dis * static_cast<float>(i) * s, z});
    }
    // The completed runs' Kings, one half step apart down from the pile's place.
    if (gc_.undoManager && gc_.completeGlow) {
        // The Kings' half step is the one geometry uses to raise pileY in the tall layout, so the
        // two have to change together.
        const pf::Vec3 pile = gc_.completeGlow->position();
        const auto& kings = gc_.undoManager->completeBigK_array;
        for (size_t i = 0; i < kings.size(); ++i) {
            const float y =
                pile.y - GameController::back_next_dis_normal * 0.5f * static_cast<float>(i) * s;
            kings[i]->node().setPosition({pile.x, y, kings[i]->node().position().z});
        }
    }
}

// Stretches each axis on its own, so the picture's proportions may change. Doubling the top right
// corner gives the full view only while the camera is centred on the world's origin: a corner at x
// = 6 and a picture 8 wide give a scale of 1.5.
void TableLayout::SetBg() {
    if (!gc_.Bg || !gc_.cam || !gc_.Bg->sprite()) return;
    const pf::Vec2 ss = gc_.cam->screenSize();
    const pf::Vec3 tr = gc_.cam->screenToWorldPoint({ss.x, ss.y, 0.f});
    const pf::Rect b = gc_.Bg->bounds();
    if (b.w <= 0.f || b.h <= 0.f) return;
    gc_.Bg->node().setLocalScale({2.f * tr.x / b.w, 2.f * tr.y / b.h, 0.f});
}

}  // namespace tf
