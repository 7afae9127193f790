#pragma once

#include <string>

#include "assist/popup_window.h"
#include "assist/solution_finder.h"

namespace pf {
class Node;
class Text;
}  // namespace pf

namespace tf {

class SolutionPlayer;

// The solver's verdict on the game on the table, asked for from the table's own button: it
// looks as soon as the window opens and says whether the game can still be won; if so, it
// offers the next move of the winning line (shown as a hint is) and to watch the line played
// out; if not, how many undos lead back to a winnable position. When the solver ran out of time
// it says so, which is not a loss, and offers to keep thinking.
class SolverWindow : public PopupWindow {
  public:
    static constexpr const char* kThinking = "Thinking\u2026";
    static constexpr const char* kCanWin = "This game can still be won";
    static constexpr const char* kNoWin = "No win from here";
    static constexpr const char* kNoVerdict = "I could not decide in time";

    SolutionFinder* finder = nullptr;
    SolutionPlayer* player = nullptr;
    pf::Text* dealTxt = nullptr;
    pf::Text* verdictTxt = nullptr;
    pf::Text* detailTxt = nullptr;
    pf::Node* nextMoveBtn = nullptr;
    pf::Node* watchBtn = nullptr;
    // Takes back the undos that lead to a winnable position; its caption says how many.
    pf::Node* undoBtn = nullptr;
    pf::Text* undoCaption = nullptr;
    // After an undecided answer: asks again, with more time, the window staying open.
    pf::Node* thinkBtn = nullptr;
    // The panel's height with the two buttons of a winnable game, with the undo button, and
    // with no button.
    float fullHeight = 0.f;
    float undoHeight = 0.f;
    float shortHeight = 0.f;

    SolverWindow();
    void show() override;
    // "NextMove", "WatchItWin" or "UndoBack": done once the window has closed; "KeepThinking"
    // at once.
    void windowBtn(const std::string& btn);
    // The detail line for an answer.
    static std::string detail(const SolutionFinder::Answer& a);

    void update() override;

  protected:
    void afterOpening() override;
    void onClosed() override;
    bool backKeyAllowed() const override { return canEscape && gameArmed(); }

  private:
    void refresh();

    enum class Then { Nothing, NextMove, Watch, UndoBack };
    Then then_ = Then::Nothing;
    SolutionFinder::State shown_ = SolutionFinder::State::Idle;
    int shownLookedBack_ = -1;
};

}  // namespace tf
