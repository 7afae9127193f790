#pragma once

#include <string>
#include <vector>

#include "assist/popup_window.h"

namespace pf {
class Text;
}

namespace tf {

class SettingsManager;

// A page of words over the settings window: the privacy statement, the keyboard's keys, a
// thank-you. A title, a text, and optionally two columns (keys beside what they do) above it;
// OK or the back key closes it and hands the top back to the settings.
class InfoWindow : public PopupWindow {
  public:
    pf::Text* title = nullptr;
    pf::Text* body = nullptr;
    pf::Text* keys = nullptr;     // the left column, aligned to its right
    pf::Text* actions = nullptr;  // the right column
    SettingsManager* settingsManager = nullptr;

    // The panel's height about its page: the header above, the OK button below.
    static constexpr float kAroundPage = 500.f;
    static constexpr float kMinHeight = 600.f;
    static constexpr float kMaxHeight = 1560.f;
    static constexpr float kRowFont = 40.f;  // the columns' size where their longest lines fit

    InfoWindow();
    // `rows` (left, right) above `text`; none for a page of text alone.
    void showPage(const std::string& heading, const std::string& text,
                  const std::vector<std::pair<std::string, std::string>>& rows = {});

  protected:
    void onClosed() override;
    bool backKeyAllowed() const override { return canEscape && isTheLastWindow; }
};

}  // namespace tf
