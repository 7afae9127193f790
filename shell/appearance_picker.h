#pragma once

#include <string_view>
#include <vector>

#include "assist/popup_window.h"

namespace pf {
class Node;
class ScrollView;
}  // namespace pf

namespace tf {

// What the three appearance pickers share: a slide panel over the settings window with its
// options in a scroll view, a marker on the chosen option, and the scroll that brings the
// chosen option into view when the panel opens.
class AppearancePicker : public PopupWindow {
  public:
    pf::ScrollView* bgScroll = nullptr;
    pf::Node* Selected = nullptr;

    // Moves the scroll view's content so that `target` comes into view.
    void SnapTo(pf::Node& target);

  protected:
    AppearancePicker(bool topMost, bool armsBackKey);

    // The option the store holds under `key`, or 0 when it names none of `options`.
    int storedChoice(std::string_view key, const std::vector<pf::Node*>& options) const;
    static bool valid(int n, const std::vector<pf::Node*>& options) {
        return n >= 0 && n < static_cast<int>(options.size()) && options[size_t(n)];
    }
    // The marker becomes a child of option n, at the option's place (atOption) or at local
    // (0, 0, 0) in it.
    void markOption(const std::vector<pf::Node*>& options, int n, bool atOption);
};

}  // namespace tf
