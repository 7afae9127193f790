#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/game_model.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "table/card_info.h"
#include "table/hand_look.h"
#include "table/table_dealer.h"
#include "table/table_input.h"
#include "table/table_layout.h"

namespace pf {
class BoxCollider;
class Camera;
class Node;
class Scene;
class Sprite;
class SpriteRenderer;
}  // namespace pf

namespace tf {

class DealManager;
struct GameSave;
class GameFlags;
class Group;
class HintControl;
class Poker;
class UndoLog;

// The table: its layout on the screen and its looks, the new deal, and the player's drags and
// drops. Coordinates are local to its node at the screen's bottom-left corner: x grows to the
// right up to game_wid, y grows upward up to 7.5.
class GameController : public pf::Component {
  public:
    // Shared values; the start-up fits them to the screen. resetStatics() puts back the values
    // a fresh run starts with (for tests that build several scenes in one process).
    static GameController* instance;
    // The one that goes clears what the run kept: its registration and the shared values.
    ~GameController() override;
    static float baseX, baseY;
    static float start_x, start_y;
    static float ori_card_wid, ori_card_hei;
    static float card_wid, card_hei;
    static float hei_750;
    static float game_wid;
    static float back_next_dis, back_next_dis_normal;
    static void resetStatics();

    bool saveGame = false;
    bool canRestartGame = false;
    pf::Vec2 offset{};
    GameFlags* gameManager = nullptr;
    HintControl* hintManager = nullptr;
    UndoLog* undoManager = nullptr;
    DealManager* dealManager = nullptr;
    std::vector<Poker*> cardsCreatedArr;
    std::vector<Group*> groupObjectArr;
    std::vector<std::string> completedInfoArr;
    std::vector<CardInfo> cardsInfo;
    // The number of the deal on the table (the deck the model deals for it at its level); 0
    // when it is not known: a game resumed without it, a deck laid by other means.
    int64_t deckNumber = 0;
    // The number the next fresh deal takes, then 0 again; 0 picks one at random.
    int64_t chosenDeckNumber = 0;
    std::vector<Poker*> dragList;
    std::function<pf::Node&(pf::Scene&)> groupObj;  // the column template
    Group* memoryGroup = nullptr;
    pf::Camera* cam = nullptr;
    pf::SpriteRenderer* Bg = nullptr;
    std::vector<const pf::Sprite*> background;
    pf::BoxCollider* bgBoxCollider = nullptr;
    int level = 1;
    std::vector<SpriteCards> Sc;
    int cardStyleId = 0;
    std::vector<const pf::Sprite*> cardBack;
    int cardBackId = 0;
    bool isRemoving = false;
    pf::Node* completeGlow = nullptr;
    int completedCount = 0;
    std::vector<Poker*> backArr;
    bool can_deal = false;
    int dealsCount = 0;
    pf::Node* backCardsContainer = nullptr;
    Poker* backSample = nullptr;
    float dock_shadow_height = 0.1f;
    pf::Vec2 basePoint{};
    float gap = 0.15f;
    int dargStartIndex = 0;
    int closedIndex = 0;
    float minDis = 0.f;
    float card_scale = 1.f;
    float dock_back_dis_y = 0.12f;
    float dock_hei = 1.1f;
    float back_pos_stay_x = 0.f;
    float back_pos_stay_y = 0.f;
    float back_stay_dis = 0.2f;
    float game_cen_x = 0.f;
    float z_space = 0.1f;
    // The height the table's own tools (the scene's) take over the stock, in table units: a
    // column above the stock ends above them.
    float toolRoom = 0.f;
    // The shadow under cards in the hand, and its pictures for runs of 1 to 13 cards (the
    // scene's).
    pf::SpriteRenderer* handShadow = nullptr;
    std::vector<const pf::Sprite*> runShadows;

    // The game in progress, as the rules know it: the table, its history and the score. The
    // scene shows what it says happened; input asks it to play.
    model::GameModel game;
    // The stock as the model holds it: the deck index of the next card to deal, and the deals
    // left.
    int deal_num() const {
        return static_cast<int>(cardsInfo.size()) - model::kDealSize * game.position().dealsLeft();
    }
    int deal_limit_num() const { return game.position().dealsLeft(); }

    static constexpr int kRunsToWin = 8;
    // The New Game icon's pulse moves thirty times a second: it looks the same as at sixty
    // and the frames in between draw nothing.
    static constexpr float kPulseStep = 1.f / 30.f;
    // The eighth run has left the table: from that drop on the game is over.
    bool gameWon() const { return game.won(); }
    // The level index of the cards being played (by the suits of their deck), which the
    // settings may already have changed for the next deal; level - 1 before any deal.
    int playedLevelIndex() const;

    // Looks.
    int GetLevel() const { return level - 1; }
    void setBackground(int bg) { layout_.setBackground(bg); }
    void setCardBack(int CardBgNumb) { layout_.setCardBack(CardBgNumb); }
    void changeCardFace(int cardface) { layout_.changeCardFace(cardface); }
    void setCardsTexture(bool change, Poker* card, int id) {
        layout_.setCardsTexture(change, card, id);
    }
    const pf::Sprite* GetCardTexture(const std::string& card_type, int id) const {
        return layout_.GetCardTexture(card_type, id);
    }

    // Layout.
    void setCardsSize() { layout_.setCardsSize(); }
    void createGroups() { layout_.createGroups(); }
    void SetBg() { layout_.SetBg(); }
    float columnFloor(int row) const { return layout_.columnFloor(row); }
    // The screen took a new size (see TableLayout::relayout); what still moves lies down in
    // the new layout once it has stopped.
    void relayout();
    using Fit = TableLayout::Fit;
    static Fit fitCards(float w, float h) { return TableLayout::fitCards(w, h); }
    static constexpr int kMinCardSize = TableLayout::kMinCardSize;

    // New deal.
    void createNewGame(bool replay) { dealer_.createNewGame(replay); }
    void clearGame() { dealer_.clearGame(); }
    void createBackDeals(int deals) { dealer_.createBackDeals(deals); }
    void generateCards() { dealer_.generateCards(); }
    void onStart(Poker* cd, bool b) { dealer_.onStart(cd, b); }
    void fadeCompleted(Poker* cd) { dealer_.fadeCompleted(cd); }
    void back_go_stay_pos() { dealer_.back_go_stay_pos(); }
    void BackFadeComp(int num) { dealer_.BackFadeComp(num); }
    void funcAfterOpen(pf::Node* theGo) { dealer_.funcAfterOpen(theGo); }
    // Completion callback of the runs removed after a deal.
    void HandleDel(pf::Node* go) { dealer_.HandleDel(go); }

    // The table's part of the saved game: the deck, the stock, the columns card for card and
    // the count of completed runs; restoring lays the cards with the load's flight, column c
    // starting from depth -zSpace * c.
    void saveTo(GameSave& s) const { dealer_.saveTo(s); }
    void restoreFrom(const GameSave& s, float zSpace) { dealer_.restoreFrom(s, zSpace); }

    // What the table tells the windows and the saved game above it; the scene wires these.
    struct Events {
        std::function<void()> backKey;         // the back key on the table, no window up
        std::function<void()> firstRun;        // the first run's set-up: the tutorial
        std::function<void()> won;             // the eighth run's King reached the pile
        std::function<void(float)> runLanded;  // a run's King reached the pile, at this height
        std::function<void()> tableCleared;    // every card went back to the pool
    } events;

    // Cards in the hand fall back to their column, as a drop that lands nowhere (going to the
    // background or a save mid-drag, the table cleared).
    void dropHeldCards() { input_.dropHeldCards(); }
    TableInput::DropTarget dropTarget() const { return input_.dropTarget(); }

    // Cards from `index` of column `column` say that no column takes them.
    void shakeCards(int column, int index);
    // A move made for the player (a tap, the keyboard, a shown solution): see TableInput.
    bool playMove(int from, int index, int to, float flight = TableInput::kFlight) {
        return input_.playMove(from, index, to, flight);
    }

    // The look of the cards in the hand.
    HandLook& hand() { return hand_; }

    // The pointer-over-interface test.
    static bool IsPointerOverUIObject() { return TableInput::IsPointerOverUIObject(); }

    void awake() override;
    void start() override;
    void update() override { input_.update(); }

  private:
    bool firstRunSetUp();
    pf::Routine settleWhenStill();

    // The controller's jobs; the fields above are the table's state they share.
    TableLayout layout_{*this};
    TableDealer dealer_{*this};
    TableInput input_{*this};
    HandLook hand_{*this};
    bool settlePending_ = false;  // cards were on their way at a relayout
};

}  // namespace tf
