#include "shell/info_window.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "shell/settings_manager.h"

namespace tf {

InfoWindow::InfoWindow()
    : PopupWindow({.slide = false,
                   .dragGuard = true,
                   .topMost = true,
                   .pauses = false,  // it opens over the settings, which pause the table
                   .fadeIn = 0.3f,
                   .armsBackKey = true,
                   .removalGuard = false,
                   .stopsHintOnClose = false}) {}

void InfoWindow::showPage(const std::string& heading, const std::string& text,
                          const std::vector<std::pair<std::string, std::string>>& rows) {
    std::string left, right;
    for (const auto& [k, a] : rows) {
        left += (left.empty() ? "" : "\n") + k;
        right += (right.empty() ? "" : "\n") + a;
    }
    if (title) title->setText(heading);
    if (keys && actions) {
        keys->setText(left);
        actions->setText(right);
        // Each column shrinks to fit its longest line; at two sizes their rows would drift
        // apart, so both take the smaller.
        keys->setFontSize(kRowFont);
        actions->setFontSize(kRowFont);
        const float fit = std::min(keys->renderedFontSize(), actions->renderedFontSize());
        keys->setFontSize(fit);
        actions->setFontSize(fit);
    }
    if (body) {
        body->setText(text);
        // Below the columns when there are any.
        const float top =
            rows.empty()
                ? 0.f
                : keys->lineSpacing() * keys->fontSize() * static_cast<float>(rows.size()) + 40.f;
        pf::Vec3 p = body->node().localPosition();
        body->node().setLocalPosition({p.x, -top, p.z});
        // The panel fits its page: a thank-you is a short window, the keys' page a tall one.
        if (Popup) {
            pf::Node& panel = Popup->node();
            const float words = top + body->preferredSize().y;
            panel.setSizeDelta(
                {panel.sizeDelta().x, std::clamp(words + kAroundPage, kMinHeight, kMaxHeight)});
        }
    }
    show();
}

void InfoWindow::onClosed() {
    isTheLastWindow = false;
    if (settingsManager && settingsManager->node().activeSelf())
        settingsManager->isTheLastWindow = true;
}

}  // namespace tf
