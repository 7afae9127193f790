/*
 * Keeps a node's tree links, its effective activity and a lazily computed world transform. Setters
 * change local values and mark the subtree dirty; world getters call refresh(), which brings the
 * parents up to date first and then caches the result. Activity works the other way round: it is
 * pushed down the tree at once, with callbacks to the components. Child pointers don't own their
 * nodes, while components belong to the node that holds them.
 */
#include "platform/core/node.h"

#include <algorithm>

#include "platform/core/scene.h"

namespace pf {

Node::Node(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Node::~Node() = default;

void Node::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    updateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void Node::updateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // The children's state depends on this node only through this flag, so when it doesn't change
    // the whole subtree can be skipped.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (auto& c : components_) {
        if (!c->enabled_) continue;
        if (now) {
            c->onEnable();
        } else {
            // Routines are stopped before onDisable() runs, so the callback finds none of the
            // earlier ones still waiting. The component's own enabled_ flag stays set, which is
            // how it gets onEnable() when the node comes back.
            c->stopAllRoutines();
            c->onDisable();
        }
    }
    // Children may be re-ordered by callbacks above; walk a snapshot by index.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->updateActiveInHierarchy(now);
}

void Node::setParent(Node* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    // Hanging a node below its own descendant would close a loop, and the walks up and down the
    // tree would never end.
    if (parent && parent->isDescendantOf(this)) return;
    // The world values must be read while the old parent is still linked, because they are
    // computed through parent_.
    Vec3 world = position();
    Vec3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    markDirty();
    if (worldPositionStays) {
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
        auto safe = [](float num, float den) { return den == 0.f ? 0.f : num / den; };
        // Picks the local scale that reproduces the old world scale: world 3 under a parent scale
        // of 2 becomes 1.5. A parent axis of scale 0 can't be undone, so that axis gets 0.
        localScale_ = {safe(worldScale.x, ps.x), safe(worldScale.y, ps.y),
                       safe(worldScale.z, ps.z)};
        markDirty();
        setPosition(world);
    }
    updateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

int Node::siblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Node::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the node has been taken out, so the upper bound is the last place: among three
    // siblings two remain, and index 5 becomes 2.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

Node* Node::find(const std::string& name) {
    if (name_ == name) return this;
    for (Node* c : children_) {
        if (Node* n = c->find(name)) return n;
    }
    return nullptr;
}

// Strict: a node is not its own descendant, which is why setParent() tests for itself separately.
bool Node::isDescendantOf(const Node* ancestor) const {
    for (const Node* p = parent_; p; p = p->parent_) {
        if (p == ancestor) return true;
    }
    return false;
}

void Node::setLocalPosition(Vec3 p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    markDirty();
}

void Node::setLocalScale(Vec3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    markDirty();
}

void Node::markDirty() {
    // Stopping here relies on the rule that a dirty node has only dirty descendants. refresh()
    // keeps it by cleaning the parent before the node.
    if (dirty_) return;
    dirty_ = true;
    for (Node* c : children_) c->markDirty();
}

// The anchor reference point, measured from the parent's pivot. For a 200 x 100 parent with a
// centred pivot, pmin is (-100, -50); anchors both at (1, 1) then give (100, 50), the upper right
// corner. Zero unless node and parent are both rects.
Vec3 Node::anchorOffset() const {
    if (!isRect_ || !parent_ || !parent_->isRect_) return {};
    Vec2 ps = parent_->rectSize();
    Vec2 pmin{-parent_->pivot_.x * ps.x, -parent_->pivot_.y * ps.y};
    Vec2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
           anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {pmin.x + ps.x * a.x, pmin.y + ps.y * a.y, 0.f};
}

void Node::refresh() const {
    if (!dirty_) return;
    if (isRect_) {
        if (parent_ && parent_->isRect_) {
            Vec2 ps = parent_->rectSize();
            // The anchors take a share of the parent's size and sizeDelta_ adds to it: a parent
            // 200 wide, anchors 0.25 to 0.75 and a delta of -20 give 80.
            rectSize_ = {ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                         ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
        } else {
            rectSize_ = sizeDelta_;
        }
    }
    Vec3 local = localPosition_ + anchorOffset();
    if (parent_) {
        // The parent's cached fields are read directly below, so they have to be current first.
        parent_->refresh();
        worldScale_ = parent_->worldScale_ * localScale_;
        worldPosition_ = parent_->worldPosition_ + parent_->worldScale_ * local;
    } else {
        worldScale_ = localScale_;
        worldPosition_ = local;
    }
    dirty_ = false;
}

Vec3 Node::position() const {
    refresh();
    return worldPosition_;
}

void Node::setPosition(Vec3 world) {
    Vec3 local = world;
    if (parent_) {
        Vec3 pp = parent_->position();
        Vec3 ps = parent_->lossyScale();
        auto safe = [](float num, float den) { return den == 0.f ? 0.f : num / den; };
        Vec3 d = world - pp;
        local = {safe(d.x, ps.x), safe(d.y, ps.y), safe(d.z, ps.z)};
    }
    // The inverse of refresh(): the anchor offset is added there, so it comes off here.
    setLocalPosition(local - anchorOffset());
}

Vec3 Node::lossyScale() const {
    refresh();
    return worldScale_;
}

Vec3 Node::transformPoint(Vec3 local) const {
    refresh();
    return worldPosition_ + worldScale_ * local;
}

Vec3 Node::inverseTransformPoint(Vec3 world) const {
    refresh();
    auto safe = [](float num, float den) { return den == 0.f ? 0.f : num / den; };
    Vec3 d = world - worldPosition_;
    return {safe(d.x, worldScale_.x), safe(d.y, worldScale_.y), safe(d.z, worldScale_.z)};
}

void Node::makeRect() {
    if (isRect_) return;
    isRect_ = true;
    markDirty();
}

void Node::setAnchors(Vec2 min, Vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    // Clearing the flag first makes markDirty() walk the children even if this node was already
    // dirty.
    dirty_ = false;
    markDirty();
}

void Node::setPivot(Vec2 pivot) {
    if (pivot == pivot_) return;
    // The local position is kept, so it is the rectangle that shifts around its pivot. Children
    // move too, since their anchors are measured from it.
    pivot_ = pivot;
    dirty_ = false;
    markDirty();
}

void Node::setSizeDelta(Vec2 size) {
    if (size == sizeDelta_) return;
    sizeDelta_ = size;
    dirty_ = false;
    markDirty();
}

void Node::stretch(float left, float bottom, float right, float top) {
    makeRect();
    anchorMin_ = {0.f, 0.f};
    anchorMax_ = {1.f, 1.f};
    pivot_ = {0.5f, 0.5f};
    // Under a parent 200 wide with a centred pivot, left 10 and right 30 give a delta of -40, so a
    // width of 160, and a local x of -10: the rect spans -90 to 70 inside -100 to 100.
    sizeDelta_ = {-(left + right), -(bottom + top)};
    localPosition_ = {(left - right) * 0.5f, (bottom - top) * 0.5f, localPosition_.z};
    dirty_ = false;
    markDirty();
}

Vec2 Node::rectSize() const {
    refresh();
    return rectSize_;
}

Rect Node::worldRect() const {
    refresh();
    Vec2 size{rectSize_.x * worldScale_.x, rectSize_.y * worldScale_.y};
    return {worldPosition_.x - pivot_.x * size.x, worldPosition_.y - pivot_.y * size.y, size.x,
            size.y};
}

void Node::attachComponent(std::unique_ptr<Component> c, bool updates) {
    Component* raw = c.get();
    // The back pointer is set before registration and onAttach(), so the hook can already reach
    // its node. awake() comes later, from the scene's pending list.
    raw->node_ = this;
    components_.push_back(std::move(c));
    scene_->registerComponent(raw, updates);
    raw->onAttach();
}

}  // namespace pf
