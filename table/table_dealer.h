#pragma once

namespace pf {
class Node;
}

namespace tf {

class GameController;
class Poker;
struct GameSave;

// Dealing: a new or replayed deal with its flight, the stock's pictures and their slide, the
// opening that turns the last cards up, the clearing of the table, and the table's part of
// the saved game laid back with the load's flight.
class TableDealer {
  public:
    explicit TableDealer(GameController& gc) : gc_(gc) {}

    void createNewGame(bool replay);
    void clearGame();
    void createBackDeals(int deals);
    // Deals the 54 table cards of the deck list as it stands.
    void generateCards();
    void onStart(Poker* cd, bool b);
    void fadeCompleted(Poker* cd);
    void back_go_stay_pos();
    void BackFadeComp(int num);
    void funcAfterOpen(pf::Node* theGo);
    void HandleDel(pf::Node* go);
    void saveTo(GameSave& s) const;
    void restoreFrom(const GameSave& s, float zSpace);

  private:
    void allowDealing();

    GameController& gc_;
};

}  // namespace tf
