/*
 * Creates the basic interface pieces that the scenes are assembled from. node and fill make bare
 * rectangles, while panel, picture and label add one visible component to a node the caller
 * already has. button combines them: a node, a rounded panel, the button itself and, if there is a
 * caption, a filled child with a label.
 */
#include "app/ui_factory.h"

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_image.h"

namespace tf {

pf::Node& UiFactory::node(const std::string& name, pf::Node* parent, pf::Vec2 anchor, pf::Vec2 pos,
                          pf::Vec2 size, pf::Vec2 pivot) {
    pf::Node& n = scene_.createNode(name, parent);
    n.makeRect();
    // Both anchors are the same point, so the rectangle keeps a fixed size and pos is an offset
    // from that point of the parent.
    n.setAnchors(anchor, anchor);
    n.setPivot(pivot);
    n.setSizeDelta(size);
    n.setLocalPosition({pos.x, pos.y, 0.f});
    return n;
}

pf::Node& UiFactory::fill(const std::string& name, pf::Node* parent, float left, float bottom,
                          float right, float top) {
    pf::Node& n = scene_.createNode(name, parent);
    n.makeRect();
    n.stretch(left, bottom, right, top);
    return n;
}

pf::UIImage& UiFactory::panel(pf::Node& node, pf::Color color, float radius) {
    auto& img = node.add<pf::UIImage>();
    img.setColor(color);
    img.setCornerRadius(radius);
    return img;
}

pf::UIImage& UiFactory::picture(pf::Node& node, const pf::Sprite* sprite, pf::Color tint) {
    auto& img = node.add<pf::UIImage>();
    img.setSprite(sprite);
    img.setColor(tint);
    img.setPreserveAspect(true);
    // Pictures and labels do not catch pointer hits, so one laid over a button leaves the press to
    // the button. panel keeps the image's default.
    img.setRaycastTarget(false);
    return img;
}

pf::Text& UiFactory::label(pf::Node& node, const std::string& text, float fontSize, pf::Color color,
                           pf::FontStyle font, pf::TextAlign align) {
    auto& t = node.add<pf::Text>();
    t.setText(text);
    t.setFontSize(fontSize);
    t.setColor(color);
    t.setFont(font);
    t.setAlign(align);
    t.setShrinkToFit(true);
    t.setRaycastTarget(false);
    return t;
}

pf::Button& UiFactory::button(const std::string& name, pf::Node* parent, pf::Vec2 anchor,
                              pf::Vec2 pos, pf::Vec2 size, const std::string& caption,
                              pf::Color color, std::function<void()> onClick, float fontSize,
                              pf::Color captionColor) {
    pf::Node& n = node(name, parent, anchor, pos, size);
    // A radius of half the height rounds the ends fully: a height of 120 gives 60.
    panel(n, color, size.y * 0.5f);
    auto& b = n.add<pf::Button>();
    // An empty std::function throws when called, so it is not registered.
    if (onClick) b.addListener(std::move(onClick));
    if (!caption.empty()) {
        // The insets leave a 300 by 100 button a caption area of 252 by 88, into which the label
        // may shrink its text.
        pf::Node& cap = fill(name + "Caption", &n, 24.f, 6.f, 24.f, 6.f);
        label(cap, caption, fontSize, captionColor);
    }
    return b;
}

}  // namespace tf
