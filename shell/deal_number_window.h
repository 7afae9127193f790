#pragma once

#include <cstdint>
#include <string>

#include "assist/popup_window.h"

namespace pf {
class Node;
class Text;
}  // namespace pf

namespace tf {

class NewGameWindow;

// A deal chosen by its number, typed on a pad of its own (digits, erase, play), so that a
// finger or the mouse is all it takes. It opens over the new-game window, which starts the
// deal; an entry that is no deal number is answered with what is wrong with it.
class DealNumberWindow : public PopupWindow {
  public:
    static constexpr int kMaxDigits = 10;
    static constexpr const char* kEmpty = "Type a deal number first";
    static constexpr const char* kZero = "Deal numbers start at 1";
    static constexpr const char* kTooLarge = "The largest deal number is 2147483647";

    NewGameWindow* newGameWindow = nullptr;
    pf::Text* entryTxt = nullptr;
    pf::Text* errorTxt = nullptr;
    pf::Text* levelTxt = nullptr;
    pf::Node* placeholder = nullptr;  // shown while nothing is typed

    DealNumberWindow();

    // A key of the pad: "0" to "9", "Erase" or "Play".
    void key(const std::string& k);
    const std::string& entry() const { return entry_; }
    // What is wrong with an entry as a deal number; empty when it is one, written to `number`.
    static std::string check(const std::string& entry, int64_t& number);

  protected:
    void beforeOpening() override;
    void onClosed() override;
    bool backKeyAllowed() const override { return canEscape; }

  private:
    void showEntry();
    void showError(const std::string& text);

    std::string entry_;
    bool parentCouldEscape_ = false;
};

}  // namespace tf
