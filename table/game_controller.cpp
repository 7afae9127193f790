#include "table/game_controller.h"

#include <algorithm>
#include <cmath>

#include "assist/hint_manager.h"
#include "assist/undo_manager.h"
#include "assist/undo_move.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/event_system.h"
#include "shell/escape_window.h"
#include "shell/sound_manager.h"
#include "shell/tutorial_manager.h"
#include "shell/wait_extantion.h"
#include "state/game_manager.h"
#include "state/player_prefs.h"
#include "state/save_system.h"
#include "table/deal_manager.h"
#include "table/garbage_manager.h"
#include "table/group.h"
#include "table/list_extensions.h"
#include "table/poker.h"

namespace tf {

GameController* GameController::instance = nullptr;
bool GameController::MIX_SUITS_COMPLATE = false;
float GameController::baseX = 0.f;
float GameController::baseY = 0.f;
float GameController::start_x = 0.16f;
float GameController::start_y = 0.62f;
float GameController::ori_card_wid = 1.f;
float GameController::ori_card_hei = 1.5f;
float GameController::card_wid = 1.f;
float GameController::card_hei = 1.5f;
float GameController::hei_750 = 7.5f;
float GameController::game_wid = 0.f;
float GameController::back_next_dis = 0.14f;
float GameController::back_next_dis_normal = 0.48f;

void GameController::resetStatics() {
    instance = nullptr;
    MIX_SUITS_COMPLATE = false;
    baseX = baseY = 0.f;
    start_x = 0.16f;
    start_y = 0.62f;
    ori_card_wid = 1.f;
    ori_card_hei = 1.5f;
    card_wid = 1.f;
    card_hei = 1.5f;
    hei_750 = 7.5f;
    game_wid = 0.f;
    back_next_dis = 0.14f;
    back_next_dis_normal = 0.48f;
}

namespace {
template <class T>
int checkedIndex(int i, const std::vector<T>& v) {
    return i >= 0 && i < static_cast<int>(v.size()) ? i : 0;
}
}  // namespace

void GameController::awake() {
    instance = this;
}

// ---------------------------------------------------------------------------------------------
// Looks

void GameController::setBackground(int bg) {
    if (!Bg || background.empty()) return;
    Bg->setSprite(background[size_t(checkedIndex(bg, background))]);
}

void GameController::setCardBack(int CardBgNumb) {
    if (cardBack.empty()) return;
    const pf::Sprite* back = cardBack[size_t(checkedIndex(CardBgNumb, cardBack))];
    if (GarbageManager::THIS) GarbageManager::THIS->SetCardBack(back);
    for (Poker* p : cardsCreatedArr) {
        if (p->scaleType != "open" && p->cardTexture) p->cardTexture->setSprite(back);
    }
    for (Poker* p : backArr) {
        if (p->cardTexture) p->cardTexture->setSprite(back);
    }
}

void GameController::changeCardFace(int cardface) {
    cardStyleId = cardface;
    for (Poker* p : cardsCreatedArr) {
        if (p->num < 1 || p->num > 13) continue;
        p->Ts = GetCardTexture(p->_type, p->num);
        if (p->isOpen && p->cardTexture) p->cardTexture->setSprite(p->Ts);
    }
}

void GameController::setCardsTexture(bool change, Poker* card, int id) {
    if (change || !card) return;
    card->Ts = GetCardTexture(card->_type, id);
}

const pf::Sprite* GameController::GetCardTexture(const std::string& card_type, int id) const {
    for (const SpriteCards& sc : Sc) {
        if (sc.Type != card_type) continue;
        if (sc.Cards.empty() || id < 1 || id > 13) return nullptr;
        const CardSprite& style = sc.Cards[size_t(checkedIndex(cardStyleId, sc.Cards))];
        return style.cardSpriteTexture[size_t(id - 1)];
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Start-up and layout

void GameController::start() {
    PlayerPrefs prefs(ctx());
    SoundManager::startMusic = true;
    if (bgBoxCollider) bgBoxCollider->setEnabled(false);
    canRestartGame = false;
    cardStyleId = prefs.GetInt("CardStyle");
    if (!Sc.empty()) cardStyleId = checkedIndex(cardStyleId, Sc.front().Cards);
    if (gameManager && !gameManager->DockIcons.empty()) {
        gameManager->newGameIconTween =
            tweens()
                .scale(*gameManager->DockIcons[0], pf::Vec3::all(1.2f), 0.5f)
                .loops(-1, pf::LoopType::Yoyo);
    }
    if (prefs.GetInt("FirstTimeGameRunn") != 0) {
        if (SoundManager::instance) SoundManager::instance->LoadSoundSettings();
        if (gameManager) gameManager->MixedSuit = prefs.GetBool("MixedSuit");
        level = prefs.GetInt("Level");
        if (level == 0) level = 1;
        if (gameManager) gameManager->setInfoView();
        setBackground(prefs.GetInt("Bg"));
        if (gameManager) {
            gameManager->cardsHightlight = prefs.GetBool("CardsHighlight");
            gameManager->hintAnimation = prefs.GetBool("HintAnimation");
        }
    } else {
        firstRunSetUp();
    }
    cardBackId = prefs.GetInt("CardBg");
    cardBackId = checkedIndex(cardBackId, cardBack);
    setCardBack(cardBackId);
    setCardsSize();
    createGroups();
    if (bgBoxCollider) bgBoxCollider->setCenter({0.f, dock_hei + dock_shadow_height, 0.f});
    SetBg();
}

bool GameController::firstRunSetUp() {
    PlayerPrefs prefs(ctx());
    if (gameManager && gameManager->tutorialManager) gameManager->tutorialManager->show();
    level = 1;
    prefs.SetInt("Level", 1);
    prefs.SetBool("MixedSuit", false);
    prefs.SetFloat("SoundVolume", 1.f);
    prefs.SetFloat("MusicVolume", 0.f);
    if (SoundManager::instance) SoundManager::instance->LoadSoundSettings();
    prefs.SetBool("ScoreView", true);
    prefs.SetBool("TimeView", false);
    prefs.SetBool("MovesView", true);
    if (gameManager) gameManager->setInfoView();
    prefs.SetBool("CardsHighlight", false);
    prefs.SetBool("HintAnimation", false);
    if (gameManager) {
        gameManager->cardsHightlight = false;
        gameManager->hintAnimation = false;
    }
    prefs.SetInt("FirstTimeGameRunn", 1);
    return true;
}

GameController::Fit GameController::fitCards(float w, float h) {
    const float wid = std::abs(2.f * (w / h) * (-750.f) / 100.f * 0.5f);
    Fit f;
    while (f.size > kMinCardSize &&
           wid * 100.f - (start_x * 100.f + static_cast<float>(f.size + f.gap) * 10.f) <
               f.size * 1.5f) {
        f.size -= 1;
        f.gap = std::max(f.gap * f.size / 100, 8);
    }
    return f;
}

void GameController::setCardsSize() {
    const float w = ctx().screenSize.x;
    const float h = ctx().screenSize.y;
    baseX = (w / h) * (-750.f) / 100.f * 0.5f;
    baseY = -3.75f;
    basePoint = {baseX, baseY};
    game_wid = std::abs(2.f * baseX);
    const Fit f = fitCards(w, h);
    card_wid = static_cast<float>(f.size) / 100.f;
    card_scale = static_cast<float>(f.size) / 100.f;
    card_hei = card_hei * static_cast<float>(f.size) / 100.f;
    gap = static_cast<float>(f.gap) / 100.f;
    node().setPosition({baseX, baseY, 0.f});
    if (backCardsContainer) backCardsContainer->setPosition({baseX, baseY, 0.f});
    back_pos_stay_x = game_wid - card_wid * 0.5f - start_x;
    back_pos_stay_y = dock_back_dis_y + (dock_hei + card_hei * 0.5f);
}

void GameController::createGroups() {
    groupObjectArr.clear();
    const float w = ctx().screenSize.x;
    const float h = ctx().screenSize.y;
    for (int i = 0; i < 10; ++i) {
        if (!groupObj) break;
        pf::Node& n = scene().instantiate(groupObj);
        Group* g = n.get<Group>();
        if (!g) break;
        n.setParent(&node(), false);
        if (g->empty_glow) g->empty_glow->setLocalScale(pf::Vec3::all(card_scale));
        n.setName("group_" + std::to_string(i));
        g->row = i;
        pf::Vec3 pos{start_x + card_wid * 0.5f + (card_wid + gap) * static_cast<float>(i),
                     hei_750 - start_y - card_hei * 0.5f, 0.f};
        n.setLocalPosition(pos);
        g->stayPos = pos;
        groupObjectArr.push_back(g);
    }
    if (completeGlow) {
        completeGlow->setParent(&node(), false);
        float x = 0.f;
        if (cam) {
            const float sx = static_cast<float>(static_cast<int>(w) / 2) * 2.9f;
            const float sy = static_cast<float>(static_cast<int>(h) / 2);
            x = cam->screenToWorldPoint({sx, sy, 0.f}).x;
        }
        completeGlow->setLocalPosition({x, hei_750 - start_y - card_hei * 0.5f, 0.f});
        completeGlow->setLocalScale(pf::Vec3::all(card_scale));
    }
}

void GameController::SetBg() {
    if (!Bg || !cam || !Bg->sprite()) return;
    const pf::Vec2 ss = cam->screenSize();
    const pf::Vec3 tr = cam->screenToWorldPoint({ss.x, ss.y, 0.f});
    const pf::Rect b = Bg->bounds();
    if (b.w <= 0.f || b.h <= 0.f) return;
    Bg->node().setLocalScale({2.f * tr.x / b.w, 2.f * tr.y / b.h, 0.f});
}

// ---------------------------------------------------------------------------------------------
// New deal

void GameController::createNewGame(bool replay) {
    // A previous opening's pending arm (GameStarted, can_deal) must not fire into this one.
    stopAllRoutines();
    if (level > 1) MIX_SUITS_COMPLATE = true;
    completedCount = 0;
    deal_limit_num = 5;
    if (undoManager) {
        undoManager->isUnDoing = false;
        undoManager->undoArr.clear();
        undoManager->completeBigK_array.clear();
    }
    clearGame();
    createBackDeals(5);
    if (replay) {
        generateCards(true);
        return;
    }
    cardsInfo.clear();
    auto addSets = [](std::vector<CardInfo>& out, const char* suit, int sets) {
        for (int s = 0; s < sets; ++s) {
            for (int r = 1; r <= 13; ++r) out.push_back({suit, r, false});
        }
    };
    if (level == 1) {
        addSets(cardsInfo, kSpade, 8);
    } else if (level == 2 || level == 3) {
        std::vector<CardInfo> temp;
        if (level == 2) {
            addSets(temp, kSpade, 4);
            addSets(temp, kHeart, 4);
        } else {
            addSets(temp, kSpade, 2);
            addSets(temp, kHeart, 2);
            addSets(temp, kDiamond, 2);
            addSets(temp, kClub, 2);
        }
        for (int n = 0; n < 104; ++n) {
            int k = scene().random().range(0, static_cast<int>(temp.size()) - 1);
            cardsInfo.push_back(temp[size_t(k)]);
            temp.erase(temp.begin() + k);
        }
    } else {
        return;
    }
    generateCards(false);
}

void GameController::clearGame() {
    memoryGroup = nullptr;
    can_deal = false;
    for (Poker* p : cardsCreatedArr) GarbageManager::THIS->DestroyCard(p);
    cardsCreatedArr.clear();
    for (Poker* p : backArr) GarbageManager::THIS->DestroyCard(p);
    backArr.clear();
    for (Group* g : groupObjectArr) g->pokerArr.clear();
    completedInfoArr.clear();
    if (saveSystem) {
        for (pf::Node* n : saveSystem->completedPokerList) {
            if (n) n->setActive(false);
        }
    }
}

void GameController::createBackDeals(int deals) {
    backArr.clear();
    for (int i = 0; i < 5; ++i) {
        Poker* card = GarbageManager::THIS->GetCardToInstantiate(nullptr);
        if (!card) return;
        card->node().setActive(false);
        backSample = card;
        card->node().setParent(backCardsContainer, false);
        card->node().setLocalScale(pf::Vec3::all(card_scale));
        game_cen_x = game_wid * 0.5f;
        card->node().setLocalPosition({game_cen_x, back_pos_stay_y, 0.f});
        if (card->cardTexture) card->cardTexture->setSortingOrder(100 - i);
        if (card->Glow) card->Glow->setActive(false);
        backArr.push_back(card);
        card->node().setActive(i < deals);
    }
}

void GameController::generateCards(bool restart) {
    if (SoundManager::instance) SoundManager::instance->PlayShuffle(true, false);
    if (!restart) ListExtensions::Shuffle(cardsInfo);
    const int count = std::min<int>(54, static_cast<int>(cardsInfo.size()));
    for (int i = 0; i < count && groupObjectArr.size() == 10; ++i) {
        const int j = i / 10;
        const int c = i % 10;
        Poker* card = GarbageManager::THIS->GetCardToInstantiate(nullptr);
        if (!card) break;
        Group* g = groupObjectArr[size_t(c)];
        cardsCreatedArr.push_back(card);
        card->row = c;
        card->column = j;
        card->node().setName("card_" + std::to_string(i));
        g->pokerArr.push_back(card);
        card->node().setParent(&g->node(), false);
        card->node().setLocalScale(pf::Vec3::all(card_scale));
        CardInfo& info = cardsInfo[size_t(i)];
        card->_type = info.cardType;
        card->num = info.cardNumb;
        info.isUsed = true;
        card->g_index = i;
        card->isCharacter = true;
        card->node().setActive(false);
        if (card->Glow) card->Glow->setActive(false);
        pf::Vec3 from = backSample ? backSample->node().position() : pf::Vec3{};
        card->node().setPosition({from.x, from.y, -z_space * static_cast<float>(j)});
        if (card->cardTexture) card->cardTexture->setSortingOrder(100 + j);
        setCardsTexture(false, card, card->num);
        const float localZ = card->node().localPosition().z;
        tweens()
            .localMove(card->node(),
                       {0.f, -back_next_dis * static_cast<float>(j) * card_scale, localZ}, 0.15f)
            .ease(pf::Ease::OutSine)
            .delay(0.02f * static_cast<float>(i))
            .onStart([this, card] { onStart(card, false); })
            .onComplete([this, card] { fadeCompleted(card); });
    }
    deal_num = 54;
    if (gameManager) gameManager->setGame();
}

void GameController::onStart(Poker* cd, bool b) {
    if (cd) cd->node().setActive(true);
    if (!b) return;
    deal_limit_num -= 1;
    for (size_t i = 0; i < backArr.size(); ++i) {
        backArr[i]->node().setActive(4 - deal_limit_num < static_cast<int>(i));
    }
}

void GameController::fadeCompleted(Poker* cd) {
    if (!cd || cardsCreatedArr.empty() || cardsCreatedArr.back()->g_index != cd->g_index) return;
    if (SoundManager::instance) SoundManager::instance->PlayShuffle(false, false);
    back_go_stay_pos();
}

void GameController::back_go_stay_pos() {
    for (size_t i = 0; i < backArr.size(); ++i) {
        Poker* p = backArr[i];
        const float fi = static_cast<float>(i);
        const float z = p->node().localPosition().z;
        const int num = static_cast<int>(i);
        tweens()
            .localMove(p->node(),
                       {back_pos_stay_x, back_pos_stay_y + back_stay_dis * fi * card_scale, z},
                       0.3f)
            .ease(pf::Ease::InOutSine)
            .delay(0.018f * fi)
            .onComplete([this, num] { BackFadeComp(num); });
    }
}

void GameController::BackFadeComp(int num) {
    if (dealsCount == num + 1 || (num == 4 && dealsCount == 0)) {
        for (size_t i = 0; i < groupObjectArr.size(); ++i) {
            Group* g = groupObjectArr[i];
            if (saveGame) {
                for (Poker* p : g->GetAllOpenCardsCards()) {
                    p->open([this](pf::Node* n) { funcAfterOpen(n); });
                }
            } else if (Poker* last = g->getLastPoker()) {
                if (i == 9) {
                    last->open([this](pf::Node* n) { funcAfterOpen(n); });
                } else {
                    last->open(nullptr);
                }
            }
        }
    }
    if (num == 4) {
        WaitExtantion::Wait(this, 0.5f, [this] {
            if (gameManager) {
                gameManager->canEscape = true;
                gameManager->GameStarted = true;
            }
            can_deal = true;
        });
    }
}

void GameController::funcAfterOpen(pf::Node* /*theGo*/) {
    can_deal = true;
}

void GameController::HandleDel(pf::Node* /*go*/) {
    can_deal = true;
    if (undoManager) undoManager->can_undo = true;
}

// ---------------------------------------------------------------------------------------------
// Input

bool GameController::IsPointerOverUIObject() {
    if (!instance) return false;
    pf::EventSystem* es = pf::EventSystem::current(instance->scene());
    return es && es->isPointerOverGameObject();
}

pf::Vec3 GameController::pointerWorld() const {
    if (!cam) return {};
    pf::Vec2 p = ctx().input.mousePosition();
    return cam->screenToWorldPoint({p.x, p.y, 0.f});
}

void GameController::update() {
    GameManager* gm = gameManager;
    if (!gm) return;
    pf::Input& in = ctx().input;
    if (in.getKey(pf::Key::Escape) && gm->canEscape && gm->GameStarted && !gm->windIsActive()) {
        if (gm->quitWindow) gm->quitWindow->show();
        return;
    }
    // Nothing to do without a press: the interface need not be searched for the pointer.
    if (!in.getMouseButtonDown(0) && !in.getMouseButton(0) && !in.getMouseButtonUp(0)) return;
    const bool overUI = IsPointerOverUIObject();
    if (isRemoving || (overUI && !gm->isDrag) || (gm->GamePaused && overUI)) return;
    if (in.getMouseButtonDown(0)) press();
    if (in.getMouseButton(0) && gm->isDrag) hold();
    if (in.getMouseButtonUp(0)) release();
}

void GameController::press() {
    GameManager* gm = gameManager;
    if (!cam) return;
    pf::BoxCollider* hit = pf::BoxCollider::pick(scene(), *cam, ctx().input.mousePosition());
    if (!hit) return;
    const bool undoing = undoManager && undoManager->isUnDoing;
    if (hit == bgBoxCollider) {
        if (!gm->firstMove) return;
        bgBoxCollider->setCenter(gm->DockVis ? pf::Vec3{0.f, 1.2f, 0.f} : pf::Vec3{});
        gm->setDockVisible(gm->DockVis);
        if (hintManager) {
            hintManager->stopHintAction();
            hintManager->isHintting = false;
        }
        return;
    }
    Poker* card = hit->node().get<Poker>();
    if (!card) return;
    if (!card->isCharacter) {
        if (!undoing && dealManager) dealManager->deal();
        return;
    }
    if (!card->isOpen || undoing) return;
    if (hintManager) {
        hintManager->stopHintAction();
        hintManager->isHintting = false;
    }
    card->isDown = true;
    if (memoryGroup) memoryGroup->stayOriPos();
    if (card->row < 0 || card->row >= static_cast<int>(groupObjectArr.size())) return;
    memoryGroup = groupObjectArr[size_t(card->row)];
    dargStartIndex = card->column;
    if (memoryGroup->isDragAbleAtIndex(dargStartIndex)) {
        pf::Vec3 p = pointerWorld();
        pf::Vec3 c = card->node().position();
        offset = {p.x - c.x, p.y - c.y};
        pf::Vec3 lp = memoryGroup->node().localPosition();
        memoryGroup->node().setLocalPosition({lp.x, lp.y, -0.5f});
        memoryGroup->goNextHighestDepth();
        dragList = memoryGroup->getMoveCardsArray(dargStartIndex);
        if (!dragList.empty()) {
            gm->isDrag = true;
            if (SoundManager::instance)
                SoundManager::instance->PlayGameSfx(SoundManager::instance->cardClick, false);
        }
    } else {
        gm->isDrag = false;
    }
}

void GameController::hold() {
    pf::Vec3 p = pointerWorld();
    for (size_t i = 0; i < dragList.size(); ++i) {
        pf::Node& n = dragList[i]->node();
        float z = n.position().z;
        n.setPosition({p.x - offset.x,
                       p.y - offset.y - back_next_dis_normal * static_cast<float>(i) * card_scale,
                       z});
    }
}

void GameController::release() {
    GameManager* gm = gameManager;
    if ((undoManager && undoManager->isUnDoing) || (hintManager && hintManager->isHintting)) return;
    minDis = 100000000.f;
    if (!dragList.empty() && gm->isDrag && memoryGroup) {
        closedIndex = -1;
        Poker* first = dragList.front();
        const float fx = first->node().position().x;
        for (size_t i = 0; i < groupObjectArr.size(); ++i) {
            float d = std::abs(fx - groupObjectArr[i]->node().position().x);
            if (d < minDis) {
                closedIndex = static_cast<int>(i);
                minDis = d;
            }
        }
        if (closedIndex >= 0) {
            Group* source = memoryGroup;
            Group* target = groupObjectArr[size_t(closedIndex)];
            Poker* last = target->getLastPoker();
            const bool legal = target->row != source->row && (!last || last->num == first->num + 1);
            if (legal) {
                while (static_cast<int>(source->pokerArr.size()) > dargStartIndex &&
                       !source->pokerArr.empty()) {
                    source->pokerArr.pop_back();
                }
                source->restore();
                source->resizePokers();
                target->addPokers(dragList);
                if (SoundManager::instance)
                    SoundManager::instance->PlayGameSfx(SoundManager::instance->shuffle, false);
                bool uncovered = false;
                if (Poker* sl = source->getLastPoker()) {
                    uncovered = !sl->isOpen;
                    sl->open(nullptr);
                }
                UndoMove record;
                record.isDeal = false;
                record.closedIndex = closedIndex;
                record.memoryGroup = source->row;
                record.dragListCount = static_cast<int>(dragList.size());
                record.hasOpen = uncovered;
                const bool completed = target->tryRemoveCompletedCards(nullptr) != 0;
                if (completed) isRemoving = true;
                completedInfoArr.push_back(first->_type);
                record.hasComplete = completed;
                record.completeType = first->_type;
                Poker* newLast = target->getLastPoker();
                record.isOpen = completed && newLast && !newLast->isOpen;
                if (completed && MIX_SUITS_COMPLATE) record.getCompSuitArray = target->suitsArr;
                if (undoManager) {
                    undoManager->undoArr.push_back(std::move(record));
                    undoManager->can_undo = true;
                }
            } else {
                source->restore();
            }
            source->stayOriPos();
        }
    }
    gm->isDrag = false;
    dragList.clear();
}

}  // namespace tf
