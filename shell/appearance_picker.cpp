/*
 * Holds the steps the appearance pickers share: reading a stored option number, hanging the marker
 * on that option and scrolling to it. Option numbers are indexes into the caller's list and are
 * checked by valid() before use.
 */
#include "shell/appearance_picker.h"

#include "platform/core/node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/scroll_view.h"
#include "table/player_prefs.h"

namespace tf {

AppearancePicker::AppearancePicker(bool topMost, bool armsBackKey)
    : PopupWindow({.slide = true,
                   .dragGuard = false,
                   .topMost = topMost,
                   .pauses = false,
                   .fadeIn = 0.5f,
                   .armsBackKey = armsBackKey,
                   .removalGuard = false,
                   .stopsHintOnClose = false}) {}

void AppearancePicker::SnapTo(pf::Node& target) {
    if (!bgScroll || !bgScroll->content()) return;
    // Brings the layout up to date first, since the positions read below depend on it.
    pf::Canvas::forceUpdateCanvases(scene());
    pf::Node& content = *bgScroll->content();
    const pf::Node& view = bgScroll->node();
    const pf::Vec3 p = view.inverseTransformPoint(content.position());
    const pf::Vec3 q = view.inverseTransformPoint(target.position());
    // Both points are in the scroll view's space, so p - q is the offset from target to content.
    // No limits are applied here; ScrollView::update() clamps the content later.
    content.setLocalPosition({p.x - q.x, p.y - q.y, content.localPosition().z});
}

int AppearancePicker::storedChoice(std::string_view key,
                                   const std::vector<pf::Node*>& options) const {
    const int n = PlayerPrefs(ctx()).GetInt(key);
    // With four options, a stored 7 gives 0.
    return valid(n, options) ? n : 0;
}

void AppearancePicker::markOption(const std::vector<pf::Node*>& options, int n, bool atOption) {
    if (!Selected || !valid(n, options)) return;
    pf::Node* option = options[size_t(n)];
    // Reparented first, because the local position below is relative to the new parent.
    Selected->setParent(option);
    if (atOption) {
        Selected->setPosition(option->position());
    } else {
        Selected->setLocalPosition({0.f, 0.f, 0.f});
    }
}

}  // namespace tf
