#pragma once

#include <functional>
#include <string>

#include "platform/core/math.h"
#include "platform/render/render_device.h"
#include "platform/ui/text.h"

namespace pf {
class Button;
class Node;
class Scene;
class Sprite;
class UIImage;
}  // namespace pf

namespace tf {

// Builds user-interface nodes the way every panel of the game wants them: rect nodes placed
// by an anchor point (or stretched), flat rounded panels, sprites, labels and buttons.
// Positions and sizes are canvas units (the 1080 x 1920 reference), y up.
class UiFactory {
  public:
    explicit UiFactory(pf::Scene& scene) : scene_(scene) {}

    // A rect node whose pivot sits `pos` away from the anchor point `anchor` of its parent.
    pf::Node& node(const std::string& name, pf::Node* parent, pf::Vec2 anchor, pf::Vec2 pos,
                   pf::Vec2 size, pf::Vec2 pivot = {0.5f, 0.5f});
    // A rect node covering its parent, inset by the margins.
    pf::Node& fill(const std::string& name, pf::Node* parent, float left = 0, float bottom = 0,
                   float right = 0, float top = 0);

    pf::UIImage& panel(pf::Node& node, pf::Color color, float radius = 0.f);
    pf::UIImage& picture(pf::Node& node, const pf::Sprite* sprite,
                         pf::Color tint = pf::Color::white());
    pf::Text& label(pf::Node& node, const std::string& text, float fontSize,
                    pf::Color color = pf::Color::white(), pf::FontStyle font = pf::FontStyle::Bold,
                    pf::TextAlign align = pf::TextAlign::Center);
    // A rounded button with a centred caption; the node is named `name` so that tests can
    // press it by name.
    pf::Button& button(const std::string& name, pf::Node* parent, pf::Vec2 anchor, pf::Vec2 pos,
                       pf::Vec2 size, const std::string& caption, pf::Color color,
                       std::function<void()> onClick, float fontSize = 52.f,
                       pf::Color captionColor = pf::Color::white());

    pf::Scene& scene() { return scene_; }

  private:
    pf::Scene& scene_;
};

}  // namespace tf
