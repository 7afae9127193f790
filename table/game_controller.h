#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "table/card_info.h"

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
    static bool MIX_SUITS_COMPLATE;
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
    int deal_num = 0;
    int deal_limit_num = 5;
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

    static constexpr int kRunsToWin = 8;
    // The eighth run has left the table: from that drop on the game is over.
    bool gameWon() const { return completedCount >= kRunsToWin; }
    // The level index of the cards being played (by the suits of their deck), which the
    // settings may already have changed for the next deal; level - 1 before any deal.
    int playedLevelIndex() const;

    // Looks.
    int GetLevel() const { return level - 1; }
    void setBackground(int bg);
    void setCardBack(int CardBgNumb);
    void changeCardFace(int cardface);
    void setCardsTexture(bool change, Poker* card, int id);
    const pf::Sprite* GetCardTexture(const std::string& card_type, int id) const;

    // Layout.
    void setCardsSize();
    void createGroups();
    void SetBg();
    // The card size (in hundredths of a unit) and gap that ten columns fit, for a screen of
    // w x h pixels. Never below kMinCardSize: a screen too narrow for that keeps the minimum
    // size (the right margin then shrinks) rather than a size that is zero or negative.
    struct Fit {
        int size = 100;
        int gap = 15;
    };
    static Fit fitCards(float w, float h);
    static constexpr int kMinCardSize = 10;

    // New deal.
    void createNewGame(bool replay);
    void clearGame();
    void createBackDeals(int deals);
    void generateCards(bool restart);
    void onStart(Poker* cd, bool b);
    void fadeCompleted(Poker* cd);
    void back_go_stay_pos();
    void BackFadeComp(int num);
    void funcAfterOpen(pf::Node* theGo);
    // Completion callback of the runs removed after a deal.
    void HandleDel(pf::Node* go);

    // The table's part of the saved game: the deck, the stock, the columns card for card and
    // the count of completed runs; restoring lays the cards with the load's flight, column c
    // starting from depth -zSpace * c.
    void saveTo(GameSave& s) const;
    void restoreFrom(const GameSave& s, float zSpace);

    // What the table tells the windows and the saved game above it; the scene wires these.
    struct Events {
        std::function<void()> backKey;         // the back key on the table, no window up
        std::function<void()> firstRun;        // the first run's set-up: the tutorial
        std::function<void()> won;             // the eighth run's King reached the pile
        std::function<void(float)> runLanded;  // a run's King reached the pile, at this height
        std::function<void()> tableCleared;    // every card went back to the pool
    } events;

    // The pointer-over-interface test.
    static bool IsPointerOverUIObject();

    void awake() override;
    void start() override;
    void update() override;

  private:
    bool firstRunSetUp();
    void press();
    void hold();
    void release();
    pf::Vec3 pointerWorld() const;
};

}  // namespace tf
