#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/draw_list.h"

namespace pf {

class Node;
struct UIDrawContext;

// A screen-space canvas: the root of a user-interface tree. Its node becomes a rect node of
// referenceResolution scaled to fit the screen (scaleFactor = min of the two ratios), centred,
// so that world coordinates of user-interface nodes are screen pixels (origin bottom-left,
// y up). It draws its subtree depth-first (children over parents) after every sprite.
class Canvas : public Component, public DrawSource {
  public:
    ~Canvas() override;

    Vec2 referenceResolution() const { return reference_; }
    void setReferenceResolution(Vec2 r);
    float scaleFactor() const;
    // Size of the canvas in its own (reference) units; at least the reference resolution on
    // one axis, larger on the other when the screen's aspect differs.
    Vec2 size() const;
    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }

    // Recomputes the root's size and scale from the screen.
    void layout();
    // Lays out every canvas of the scene now.
    static void forceUpdateCanvases(class Scene& scene);

    int drawOrder() const override { return sortOrder_; }
    void collect(DrawList& list) override;

    void awake() override;
    void update() override;

    // The node a scroll view on `node` clips, if any (walks share this rule).
    static const Node* clipNodeOf(const Node& node);

  protected:
    void onAttach() override;

  private:
    void visit(const Node& node, UIDrawContext ctx, DrawList& list);

    Vec2 reference_{1080.f, 1920.f};
    int sortOrder_ = 0;
    std::vector<const Node*> viewports_;  // clip nodes of the scroll views above the walk
};

}  // namespace pf
