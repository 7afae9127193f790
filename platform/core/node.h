#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/math.h"

namespace pf {

class Component;
class Scene;

// One object of the scene graph: name, activity, parent and ordered children, a transform
// without rotation, and components. Nodes live as long as their scene; addresses are stable.
//
// A node may be a rect node (user interface): then it also has anchors, a pivot and a size
// delta, and its local position is the offset of its pivot from the anchor reference point in
// the parent's rect, the way screen-space layouts usually work.
class Node {
  public:
    Node(Scene& scene, std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    Scene& scene() const { return *scene_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Activity.
    void setActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }

    // Hierarchy.
    Node* parent() const { return parent_; }
    void setParent(Node* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Node* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    const std::vector<Node*>& children() const { return children_; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling() { setSiblingIndex(static_cast<int>(childCount()) - 1); }
    // Depth-first search of this node's subtree (itself included) by name.
    Node* find(const std::string& name);
    bool isDescendantOf(const Node* ancestor) const;

    // Transform.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);
    Vec3 position() const;  // world
    void setPosition(Vec3 world);
    Vec3 lossyScale() const;  // world scale
    // Converts between this node's local space and world space.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    // Rect layout (user interface nodes).
    void makeRect();
    bool isRect() const { return isRect_; }
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 pivot);
    void setSizeDelta(Vec2 size);
    // Anchor to the parent's edges with margins (left, bottom, right, top), the usual "stretch".
    void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // The rect's size in local units and its rectangle in world units.
    Vec2 rectSize() const;
    Rect worldRect() const;

    // Components.
    template <class T, class... Args>
    T& add(Args&&... args);
    template <class T>
    T* get() const;
    template <class T>
    T* getInChildren(bool includeInactive = false) const;
    template <class T>
    void getAllInChildren(std::vector<T*>& out, bool includeInactive = true) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Scene;
    void attachComponent(std::unique_ptr<Component> c, bool updates);
    void markDirty();
    void refresh() const;
    Vec3 anchorOffset() const;
    void updateActiveInHierarchy(bool parentActive);

    Scene* scene_;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;

    Vec3 localPosition_{};
    Vec3 localScale_{1.f, 1.f, 1.f};
    bool isRect_ = false;
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100.f, 100.f};

    // World transform cache; dirty implies every descendant is dirty too.
    mutable bool dirty_ = true;
    mutable Vec3 worldPosition_{};
    mutable Vec3 worldScale_{1.f, 1.f, 1.f};
    mutable Vec2 rectSize_{};
};

}  // namespace pf

#include "platform/core/component.h"

namespace pf {

template <class T, class... Args>
T& Node::add(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    // Components that keep Component::update are left out of the per-frame walk.
    constexpr bool updates = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
    attachComponent(std::move(c), updates);
    return ref;
}

template <class T>
T* Node::get() const {
    for (auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
T* Node::getInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = get<T>()) return t;
    for (Node* ch : children_) {
        if (auto* t = ch->getInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
void Node::getAllInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (Node* ch : children_) ch->getAllInChildren<T>(out, includeInactive);
}

}  // namespace pf
