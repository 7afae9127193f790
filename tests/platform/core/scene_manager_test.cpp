/*
 * Checks what survives a scene change. A component marks a node through keepOnSceneChange(); at
 * the next change the whole tree around that node moves into the manager's persistent scene, while
 * the rest of the old scene is destroyed. The components write to a shared log, and the tests
 * empty it between steps to see what each step caused. The main test runs twice, once with an
 * immediate load and once with a background load, and expects the same outcome.
 */
#include "platform/core/scene_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core_fixture.h"

namespace pf::testing {
namespace {

using Log = std::vector<std::string>;

// Marks a node of its scene to survive, and waits half a second across the scene change.
class Keeper : public Component {
  public:
    // The mark is held as a reference to the caller's pointer and read only in start(), so the
    // pointer has to be set by then and must outlive this component.
    Keeper(Log& log, Node*& mark) : log_(log), mark_(mark) {}
    void start() override {
        ctx().scenes->keepOnSceneChange(*mark_);
        ctx().scenes->keepOnSceneChange(*mark_);  // twice: still one tree
        startRoutine(wait());
    }

  private:
    Routine wait() {
        co_await WaitSeconds{0.5};
        // The scene is looked up after the wait, so the entry names the scene the component lives
        // in by then, not the one where the wait began.
        log_.push_back("keeper.waited in " + scene().name());
    }
    Log& log_;
    Node*& mark_;
};

// Logs from its destructor, which shows that an unmarked node is really destroyed and not just
// left idle.
class Mortal : public Component {
  public:
    explicit Mortal(Log& log) : log_(log) {}
    ~Mortal() override { log_.push_back("mortal.gone"); }

  private:
    Log& log_;
};

class SceneChange : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        // Keeper::start() reaches the manager through the context, so this has to be set before a
        // scene runs.
        ctx.scenes = &scenes;
        scenes.registerScene("First", [this](Context& c) {
            auto s = std::make_unique<Scene>(c, "First");
            Node& root = s->createNode("Kept");
            root.add<Recorder>(log, "root");
            Node& child = s->createNode("KeptChild", &root);
            child.add<Recorder>(log, "child");
            marked = &child;  // the child is marked: its whole tree goes
            s->createNode("Keeper").add<Keeper>(log, marked);
            s->createNode("Mortal").add<Mortal>(log);
            return s;
        });
        scenes.registerScene("Second", [this](Context& c) {
            auto s = std::make_unique<Scene>(c, "Second");
            s->createNode("Next").add<Recorder>(log, "next");
            return s;
        });
    }
    void frame() { scenes.step(kFrame); }
    // Switches to "Second", at once or through a background load.
    void change() {
        if (GetParam()) {
            scenes.loadSceneAsync("Second");
            frame();  // built
            frame();  // switched
        } else {
            scenes.loadScene("Second");
        }
    }
    // Returns the entries gathered so far and leaves the log empty, so the next check sees only
    // what came after.
    std::vector<std::string> take() { return std::exchange(log, {}); }

    Context ctx;
    SceneManager scenes{ctx};
    Log log;
    Node* marked = nullptr;
};

TEST_P(SceneChange, AMarkedTreeMovesToThePersistentSceneAndRunsOnThere) {
    scenes.loadScene("First");
    // By the end of this frame Keeper::start() has marked the tree; a change before that would
    // keep nothing.
    frame();
    take();
    change();
    ASSERT_EQ(scenes.active()->name(), "Second");
    Log l = take();
    EXPECT_EQ(std::count(l.begin(), l.end(), "mortal.gone"), 1);
    // The kept components are moved, not built again, so they must not awake or start a second
    // time.
    for (const char* again : {"root.awake", "root.start", "child.awake", "child.start"})
        EXPECT_EQ(std::count(l.begin(), l.end(), again), 0) << again;

    Scene& keep = scenes.persistent();
    ASSERT_NE(keep.find("Kept"), nullptr);
    EXPECT_EQ(keep.find("Kept")->child(0), keep.find("KeptChild"));
    EXPECT_EQ(&marked->scene(), &keep);
    EXPECT_EQ(keep.nodeCount(), 2u);  // marked twice, moved once; the keeper itself went

    frame();
    // The active scene updates before the persistent one.
    EXPECT_EQ(take(), (Log{"next.update", "root.update", "child.update"}));
    // A routine of a component that stayed behind is dropped with it; the kept ones update on.
    for (int i = 0; i < 40; ++i) frame();
    l = take();
    // Forty frames outlast the Keeper's wait, so a surviving routine would have logged by now.
    EXPECT_EQ(std::count(l.begin(), l.end(), "child.update"), 40);
    EXPECT_EQ(std::count_if(l.begin(), l.end(),
                            [](const std::string& s) { return s.rfind("keeper", 0) == 0; }),
              0);
}

INSTANTIATE_TEST_SUITE_P(AtOnceOrInTheBackground, SceneChange, ::testing::Bool());

TEST(SceneChangeRoutines, ARoutineOfAKeptComponentGoesOnAcrossTheChange) {
    Context ctx;
    SceneManager scenes(ctx);
    ctx.scenes = &scenes;
    Log log;
    Node* self = nullptr;
    scenes.registerScene("First", [&](Context& c) {
        auto s = std::make_unique<Scene>(c, "First");
        self = &s->createNode("Keeper");
        // Here the Keeper marks its own node, so it moves along with its routine.
        self->add<Keeper>(log, self);
        return s;
    });
    scenes.registerScene("Second", [](Context& c) { return std::make_unique<Scene>(c, "Second"); });
    scenes.loadScene("First");
    scenes.step(kFrame);
    scenes.loadScene("Second");
    for (int i = 0; i < 40; ++i) scenes.step(kFrame);
    EXPECT_EQ(log, (Log{"keeper.waited in Persistent"}));
    // Marking what is already kept changes nothing at the next change.
    Node* kept = self;
    scenes.keepOnSceneChange(*kept);
    scenes.loadScene("Second");
    // Still one node, and the same one: it is neither copied nor destroyed by a second change.
    EXPECT_EQ(scenes.persistent().nodeCount(), 1u);
    EXPECT_EQ(scenes.persistent().find("Keeper"), kept);
}

}  // namespace
}  // namespace pf::testing
