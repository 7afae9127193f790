#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"

namespace pf {

namespace {
// Event systems by scene, so that current() needs no search of the scene.
std::vector<EventSystem*>& registry() {
    static std::vector<EventSystem*> all;
    return all;
}
}  // namespace

void EventSystem::onAttach() {
    registry().push_back(this);
    scene().addFrameSystem(this);
}

EventSystem::~EventSystem() {
    std::erase(registry(), this);
    scene().removeFrameSystem(this);
}

EventSystem* EventSystem::current(Scene& scene) {
    for (EventSystem* e : registry()) {
        if (&e->scene() == &scene) return e;
    }
    return nullptr;
}

Graphic* EventSystem::raycastNode(const Node& node, Vec2 screen, bool root) const {
    if (!node.activeSelf()) return nullptr;
    for (auto& comp : node.components()) {
        if (auto* g = dynamic_cast<const CanvasGroup*>(comp.get())) {
            if (g->enabled() && !g->blocksRaycasts()) return nullptr;
        } else if (!root && dynamic_cast<const Canvas*>(comp.get())) {
            return nullptr;  // a nested canvas is tested on its own
        }
    }
    const size_t pushed = viewports_.size();
    if (const Node* clip = Canvas::clipNodeOf(node)) viewports_.push_back(clip);
    Graphic* hit = nullptr;
    bool skip = false;
    if (!skip && std::find(viewports_.begin(), viewports_.end(), &node) != viewports_.end()) {
        skip = !node.worldRect().contains(screen);
    }
    if (!skip) {
        // Reverse draw order: later children, then this node's own graphics.
        const auto& kids = node.children();
        for (size_t i = kids.size(); i-- > 0 && !hit;) hit = raycastNode(*kids[i], screen, false);
        const auto& comps = node.components();
        for (size_t i = comps.size(); i-- > 0 && !hit;) {
            auto* g = dynamic_cast<Graphic*>(comps[i].get());
            if (g && g->enabled() && g->raycastTarget() && g->contains(screen)) hit = g;
        }
    }
    viewports_.resize(pushed);
    return hit;
}

Graphic* EventSystem::raycast(Vec2 screen) const {
    // Top first: the highest order, and among equals the canvas drawn later. An insertion
    // sort of the few canvases, as the library's stable sort would allocate every call.
    canvases_.clear();
    const auto& sources = scene().drawSources();
    for (size_t i = sources.size(); i-- > 0;) {
        auto* c = dynamic_cast<Canvas*>(sources[i]);
        if (!c || !c->isActiveAndEnabled()) continue;
        c->layout();  // events run before the canvases' updates; the screen may have changed
        canvases_.push_back(c);
        for (size_t k = canvases_.size() - 1;
             k > 0 && canvases_[k - 1]->drawOrder() < c->drawOrder(); --k) {
            std::swap(canvases_[k - 1], canvases_[k]);
        }
    }
    for (const Canvas* c : canvases_) {
        viewports_.clear();
        if (Graphic* g = raycastNode(c->node(), screen, true)) return g;
    }
    return nullptr;
}

bool EventSystem::hits(const Node& target, Vec2 screen) const {
    Graphic* g = raycast(screen);
    return g && (&g->node() == &target || g->node().isDescendantOf(&target));
}

bool EventSystem::isPointerOverInterface() const {
    const Input& in = scene().input();
    if (in.mousePresent() && raycast(in.mousePosition())) return true;
    if (in.touchCount() > 0) {
        Touch t = in.getTouch(0);
        if (t.phase == TouchPhase::Began && raycast(t.position)) return true;
    }
    return false;
}

void EventSystem::press(Vec2 screen) {
    cancel();
    pressing_ = true;
    pressPos_ = screen;
    lastPos_ = screen;
    Graphic* target = raycast(screen);
    if (!target) return;
    // The nearest button or slider takes the press (even one that cannot be pressed now, so
    // that the press does not fall through to a parent); the nearest scroll view may take the
    // drag later.
    bool handled = false;
    for (Node* n = &target->node(); n; n = n->parent()) {
        if (!handled) {
            if (auto* b = n->get<Button>()) {
                handled = true;
                if (b->isInteractableNow()) {
                    pressedButton_ = b;
                    b->pointerDown();
                }
            } else if (auto* s = n->get<Slider>()) {
                handled = true;
                if (s->isInteractableNow()) {
                    pressedSlider_ = s;
                    s->pointerDown(screen);
                    return;  // the slider keeps the whole drag
                }
            }
        }
        if (auto* sv = n->get<ScrollView>(); sv && sv->isActiveAndEnabled()) {
            if (CanvasGroup::allowsInteraction(*n)) scroll_ = sv;
            return;
        }
    }
}

void EventSystem::move(Vec2 screen) {
    lastPos_ = screen;
    if (pressedSlider_) {
        pressedSlider_->pointerDrag(screen);
        return;
    }
    if (scrolling_) {
        scroll_->drag(screen);
        return;
    }
    if (scroll_ && scroll_->isActiveAndEnabled()) {
        Vec2 d = screen - pressPos_;
        float travel = std::max(scroll_->vertical() ? std::abs(d.y) : 0.f,
                                scroll_->horizontal() ? std::abs(d.x) : 0.f);
        if (travel > kDragThreshold) {
            if (pressedButton_) pressedButton_->pointerUp(false);
            pressedButton_ = nullptr;
            scrolling_ = true;
            scroll_->beginDrag(screen);
            return;
        }
    }
    if (pressedButton_) pressedButton_->pointerMove(hits(pressedButton_->node(), screen));
}

void EventSystem::release(Vec2 screen) {
    if (pressedSlider_) pressedSlider_->pointerUp(screen);
    if (scrolling_ && scroll_) scroll_->endDrag(screen);
    Button* b = pressedButton_;
    pressedButton_ = nullptr;
    pressedSlider_ = nullptr;
    scroll_ = nullptr;
    scrolling_ = false;
    pressing_ = false;
    // Last, as its listeners may press other things or close this interface.
    if (b) b->pointerUp(hits(b->node(), screen));
}

void EventSystem::cancel() {
    if (pressedButton_) pressedButton_->pointerUp(false);
    if (pressedSlider_) pressedSlider_->pointerUp(lastPos_);
    if (scrolling_ && scroll_) scroll_->endDrag(lastPos_);
    pressedButton_ = nullptr;
    pressedSlider_ = nullptr;
    scroll_ = nullptr;
    scrolling_ = false;
    pressing_ = false;
}

void EventSystem::preUpdate() {
    if (current(scene()) != this) return;
    if (!isActiveAndEnabled()) {
        cancel();
        return;
    }
    const Input& in = scene().input();
    const Vec2 pos = in.mousePosition();
    const bool down = in.getMouseButtonDown(), up = in.getMouseButtonUp(),
               held = in.getMouseButton();
    if (down && up && held) {
        // Let go and pressed again within one frame.
        release(pos);
        press(pos);
        return;
    }
    if (down) press(pos);
    if (pressing_ && !up) move(pos);
    if (up && pressing_) release(pos);
}

}  // namespace pf
