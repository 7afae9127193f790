/*
 * Checks the node tree: how world position, scale and the active state derive from the ancestors,
 * and how rect nodes are laid out inside their parent. The tests build small trees through the
 * fixture, change a parent or a parent's values, and read the derived results of the children.
 * Those results have to follow each such change, while a node's own local values and its own
 * active flag stay as they were set, except where a reparenting recomputes the local values to
 * keep the world ones.
 */
#include "platform/core/node.h"

#include <gtest/gtest.h>

#include "platform/core/context.h"
#include "platform/core/scene.h"

namespace pf {
namespace {

class NodeTest : public ::testing::Test {
  protected:
    // Position and scale are set after the node has its parent, so both are local to that parent.
    Node& make(const char* name, Vec3 at = {}, Vec3 scale = Vec3::one(), Node* parent = nullptr) {
        Node& n = scene.createNode(name, parent);
        n.setLocalPosition(at);
        n.setLocalScale(scale);
        return n;
    }
    Context ctx;
    Scene scene{ctx};
};

// Keeping a world position means dividing by the new parent's scale, so results are compared with
// a small tolerance.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(NodeTest, ReparentingKeepsWorldPositionOrLocalPosition) {
    const struct {
        const char* name;
        Vec3 fromAt, fromScale, toAt, toScale;
    } cases[] = {
        {"offset parents", {5.f, -3.f, 2.f}, Vec3::one(), {-1.f, 4.f, 0.f}, Vec3::one()},
        {"scaled parents", {}, Vec3::all(2.f), {}, Vec3::all(0.5f)},
        {"both", {1.f, 2.f, 0.f}, {2.f, 0.5f, 1.f}, {-3.f, 0.f, 1.f}, {4.f, 3.f, 1.f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node& from = make("from", c.fromAt, c.fromScale);
        Node& to = make("to", c.toAt, c.toScale);
        Node& kept = make("kept", {1.f, 2.f, 3.f}, {1.f, 2.f, 1.f}, &from);
        // In the case "both", the world position is {1 + 2*1, 2 + 0.5*2, 0 + 1*3} = {3, 3, 3}.
        // Under the new parent the local position has to become {(3 + 3)/4, 3/3, (3 - 1)/1} =
        // {1.5, 1, 2} to stay there.
        const Vec3 world = kept.position();
        const Vec3 worldScale = kept.lossyScale();
        kept.setParent(&to);
        EXPECT_EQ(kept.parent(), &to);
        expectNear(kept.position(), world);
        expectNear(kept.lossyScale(), worldScale);

        Node& local = make("local", {1.f, 2.f, 3.f}, {1.f, 2.f, 1.f}, &from);
        // With false the local values are kept as they are, so the node jumps to wherever they
        // lead under the new parent.
        local.setParent(&to, false);
        EXPECT_EQ(local.localPosition(), (Vec3{1.f, 2.f, 3.f}));
        EXPECT_EQ(local.localScale(), (Vec3{1.f, 2.f, 1.f}));
        expectNear(local.position(), to.transformPoint({1.f, 2.f, 3.f}));

        // The world cache follows the new parent when it moves.
        to.setLocalPosition(to.localPosition() + Vec3{10.f, 0.f, 0.f});
        expectNear(kept.position(), world + Vec3{10.f, 0.f, 0.f});
        EXPECT_EQ(from.childCount(), 0u);
        EXPECT_EQ(to.child(0), &kept);
        EXPECT_EQ(to.child(1), &local);
    }
}

TEST_F(NodeTest, ReparentingUnderADescendantIsRefused) {
    Node& a = make("a");
    Node& b = make("b", {}, Vec3::one(), &a);
    // Either call would close a loop in the tree. Both leave the parents as they were, so a
    // remains a root.
    a.setParent(&b);
    a.setParent(&a);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

TEST_F(NodeTest, ActiveInHierarchyFollowsAncestorsAndRemembersOwnFlag) {
    Node& root = make("root");
    Node& mid = make("mid", {}, Vec3::one(), &root);
    Node& leaf = make("leaf", {}, Vec3::one(), &mid);
    Node& off = make("off", {}, Vec3::one(), &mid);
    off.setActive(false);

    root.setActive(false);
    for (Node* n : {&root, &mid, &leaf, &off}) EXPECT_FALSE(n->activeInHierarchy()) << n->name();
    EXPECT_TRUE(mid.activeSelf());
    EXPECT_TRUE(leaf.activeSelf());

    root.setActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());
    EXPECT_FALSE(off.activeInHierarchy());  // its own flag still says no
    off.setActive(true);
    EXPECT_TRUE(off.activeInHierarchy());

    // Moving under an inactive parent deactivates; moving out reactivates.
    Node& closed = make("closed");
    closed.setActive(false);
    leaf.setParent(&closed);
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_TRUE(leaf.activeSelf());
    leaf.setParent(nullptr);
    EXPECT_TRUE(leaf.activeInHierarchy());
}

// The canvas member is created while the fixture is constructed, which works because the scene
// belongs to the base class and exists by then. SetUp() then turns the node into a rect.
class RectTest : public NodeTest {
  protected:
    void SetUp() override {
        canvas.makeRect();
        canvas.setSizeDelta({1000.f, 2000.f});  // pivot in the middle: spans -500..500, -1000..1000
    }
    Node& canvas = make("canvas");
};

// The anchors pick a place or span in the parent, the size delta is added to that span, and the
// pivot is the point of the rect that gets placed. Top right corner: the anchor is at {500, 1000},
// the offset moves the pivot to {490, 980}, and a pivot of {1, 1} puts the lower left corner at
// {390, 930}. Stretched top edge: the width is 1000 - 100 = 900, and the top at 1000 - 5 = 995
// less the height 80 gives 915.
TEST_F(RectTest, AnchorsAndPivotPlaceTheRect) {
    const struct {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot;
        Vec3 at;
        Vec2 size;
        Rect expected;
    } cases[] = {
        {"centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {},
         {100.f, 50.f},
         {-50.f, -25.f, 100.f, 50.f}},
        {"top right corner, pivot there",
         {1.f, 1.f},
         {1.f, 1.f},
         {1.f, 1.f},
         {-10.f, -20.f, 0.f},
         {100.f, 50.f},
         {390.f, 930.f, 100.f, 50.f}},
        {"bottom left, pivot at its own corner",
         {0.f, 0.f},
         {0.f, 0.f},
         {0.f, 0.f},
         {30.f, 40.f, 0.f},
         {200.f, 100.f},
         {-470.f, -960.f, 200.f, 100.f}},
        {"top edge stretched across",
         {0.f, 1.f},
         {1.f, 1.f},
         {0.5f, 1.f},
         {0.f, -5.f, 0.f},
         {-100.f, 80.f},
         {-450.f, 915.f, 900.f, 80.f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node& r = make("r", {}, Vec3::one(), &canvas);
        r.makeRect();
        r.setAnchors(c.anchorMin, c.anchorMax);
        r.setPivot(c.pivot);
        r.setSizeDelta(c.size);
        // On a rect the local position counts from the anchor, not from the middle of the parent.
        r.setLocalPosition(c.at);
        const Rect w = r.worldRect();
        EXPECT_FLOAT_EQ(w.x, c.expected.x);
        EXPECT_FLOAT_EQ(w.y, c.expected.y);
        EXPECT_FLOAT_EQ(w.w, c.expected.w);
        EXPECT_FLOAT_EQ(w.h, c.expected.h);
    }
}

TEST_F(RectTest, StretchKeepsMarginsAsTheParentChanges) {
    Node& panel = make("panel", {}, Vec3::one(), &canvas);
    // The margins are left, bottom, right, top: the width is 1000 - 10 - 30 = 960 and the height
    // 2000 - 20 - 40 = 1940.
    panel.stretch(10.f, 20.f, 30.f, 40.f);
    EXPECT_EQ(panel.worldRect(), (Rect{-490.f, -980.f, 960.f, 1940.f}));
    Node& inner = make("inner", {}, Vec3::one(), &panel);
    inner.stretch(5.f, 5.f, 5.f, 5.f);

    canvas.setSizeDelta({600.f, 800.f});
    EXPECT_EQ(panel.rectSize(), (Vec2{560.f, 740.f}));
    EXPECT_EQ(panel.worldRect(), (Rect{-290.f, -380.f, 560.f, 740.f}));
    // The change passes through two levels: the inner rect takes its 5 units off each side of the
    // panel's new 560 by 740.
    EXPECT_EQ(inner.worldRect(), (Rect{-285.f, -375.f, 550.f, 730.f}));

    // A scaled, moved canvas scales and moves its world rects.
    canvas.setLocalScale(Vec3::all(0.5f));
    canvas.setLocalPosition({100.f, 200.f, 0.f});
    // The left edge goes from -290 to -290 * 0.5 + 100 = -45, the lower edge from -380 to -380 *
    // 0.5 + 200 = 10.
    EXPECT_EQ(panel.worldRect(), (Rect{-45.f, 10.f, 280.f, 370.f}));
}

}  // namespace
}  // namespace pf
