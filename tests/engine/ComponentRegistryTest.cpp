// The engine's typed component lists: what joins and leaves them as objects and components
// change, and that they keep creation order (objects, then components on an object), the order
// the renderers, the mixer and the UI used to see walking every object.
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

namespace pb::test {
namespace {

// Markers carry a hand-given id, so a registry list can be compared as a plain row of numbers. The
// parameterised test builds a small tree, lets one table row change it, then compares both the
// active and the full list, at once and again a frame later. The tests after it cover scene
// loading, ordering under awkward join orders, and a list first asked for when its objects already
// exist; the last two build their own objects on the bare engine fixture.
struct Marker : Component {
    int id = 0;
};
struct OtherMarker : Component {};

// Keeps the list's order, so one comparison checks both who is in the list and where.
std::vector<int> ids(const std::vector<Marker*>& list) {
    std::vector<int> out;
    for (const Marker* m : list)
        out.push_back(m->id);
    return out;
}

// What a membership case changes.
struct Scene {
    Engine& engine;
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    Marker* marker = nullptr;
};

// A parent with one marked child, and a second marked root beside it.
class RegistryFixture : public EngineFixture {
  protected:
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    GameObject* other = nullptr;
    Marker* marker = nullptr;

    // The child sits under a parent so that a change to the parent has to reach the marker through
    // the tree. Marker 1 is created before marker 2, so whenever both are listed the row must read
    // 1, 2.
    void SetUp() override {
        build([&] {
            parent = &engine.createObject("parent");
            child = &engine.createObject("child", parent);
            marker = &child->addComponent<Marker>();
            marker->id = 1;
            other = &engine.createObject("other");
            other->addComponent<Marker>().id = 2;
        });
    }
    std::vector<int> active() { return ids(engine.registry<Marker>().active()); }
    std::vector<int> all() { return ids(engine.registry<Marker>().all()); }
};

struct MembershipCase {
    const char* name;
    // A plain function pointer, so a row's lambda cannot capture anything; whatever it needs has
    // to come in through Scene.
    void (*change)(Scene&);
    // No row sets this true with inAll false: an active marker is also in the full list.
    bool inActive; // the child's marker afterwards
    bool inAll;
};

class RegistryMembershipTest : public RegistryFixture,
                               public ::testing::WithParamInterface<MembershipCase> {};

// GoogleTest finds this by argument lookup and prints the row's name for a parameter, instead of
// dumping the struct's bytes.
void PrintTo(const MembershipCase& c, std::ostream* os) {
    *os << c.name;
}

TEST_P(RegistryMembershipTest, ListsFollowTheChange) {
    // Asked for before the change, so the list must follow it rather than be filled after it.
    ASSERT_THAT(active(), ::testing::ElementsAre(1, 2));
    Scene scene{engine, parent, child, marker};
    GetParam().change(scene);
    // Marker 2 is expected in both outcomes, so a change that spills over onto the unrelated root
    // fails too. A marker that left and came back must stand ahead of 2 again, not behind it.
    const auto expected = [](bool in) { return in ? std::vector<int>{1, 2} : std::vector<int>{2}; };
    EXPECT_EQ(active(), expected(GetParam().inActive));
    EXPECT_EQ(all(), expected(GetParam().inAll));
    frames(1); // deferred destruction and the end of the frame change nothing more
    // In the destroying rows the pointers in scene may dangle by now, so the checks go through the
    // lists only.
    EXPECT_EQ(active(), expected(GetParam().inActive));
    EXPECT_EQ(all(), expected(GetParam().inAll));
}

// Each row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Registry, RegistryMembershipTest,
    ::testing::Values(MembershipCase{"Unchanged", [](Scene&) {}, true, true},
                      MembershipCase{"ComponentDisabled",
                                     [](Scene& f) { f.marker->setEnabled(false); }, false, true},
                      MembershipCase{"ComponentDisabledAndEnabledAgain",
                                     [](Scene& f) {
                                         f.marker->setEnabled(false);
                                         f.marker->setEnabled(true);
                                     },
                                     true, true},
                      MembershipCase{"ObjectDeactivated",
                                     [](Scene& f) { f.child->setActive(false); }, false, true},
                      MembershipCase{"ParentDeactivated",
                                     [](Scene& f) { f.parent->setActive(false); }, false, true},
                      MembershipCase{"ParentDeactivatedAndActivatedAgain",
                                     [](Scene& f) {
                                         f.parent->setActive(false);
                                         f.parent->setActive(true);
                                     },
                                     true, true},
                      MembershipCase{"DisabledWhileParentInactiveThenParentActivated",
                                     [](Scene& f) {
                                         // The marker's own switch changes while the parent
                                         // already keeps it out of the active list; activating the
                                         // parent must not bring back a marker that is itself
                                         // disabled.
                                         f.parent->setActive(false);
                                         f.marker->setEnabled(false);
                                         f.parent->setActive(true);
                                     },
                                     false, true},
                      MembershipCase{"ReparentedUnderAnInactiveObject",
                                     [](Scene& f) {
                                         GameObject& shelf = f.engine.createObject("shelf");
                                         // The shelf is inactive before the child moves, so the
                                         // move alone has to take the marker out of the active
                                         // list.
                                         shelf.setActive(false);
                                         f.child->setParent(&shelf);
                                     },
                                     false, true},
                      MembershipCase{"ReparentedFromUnderAnInactiveObjectToTheRoot",
                                     [](Scene& f) {
                                         f.parent->setActive(false);
                                         // A null parent makes the child a root, out of reach of
                                         // the inactive parent, so its marker must rejoin without
                                         // any setActive call on it.
                                         f.child->setParent(nullptr);
                                     },
                                     true, true},
                      MembershipCase{"ObjectDestroyed",
                                     [](Scene& f) { f.engine.destroy(*f.child); }, false, false},
                      MembershipCase{"ParentDestroyed",
                                     [](Scene& f) { f.engine.destroy(*f.parent); }, false, false},
                      MembershipCase{"InactiveObjectDestroyed",
                                     [](Scene& f) {
                                         // The marker has already left the active list here, so
                                         // destruction has to take it out of the full list on its
                                         // own.
                                         f.child->setActive(false);
                                         f.engine.destroy(*f.child);
                                     },
                                     false, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(RegistryFixture, DestroyedObjectsLeaveAtOnceAndSceneLoadsEmptyTheLists) {
    engine.scenes().registerScene("empty", [](Engine&) {});
    engine.destroy(*other);
    EXPECT_THAT(active(), ::testing::ElementsAre(1)) << "gone before the end of the frame";
    // Marker 1 is still listed up to this point, so an empty list afterwards shows that the load
    // removed it.
    engine.loadSceneNow("empty");
    EXPECT_TRUE(engine.registry<Marker>().all().empty());
}

TEST_F(EngineFixture, ListsKeepCreationOrderWhateverOrderComponentsJoinIn) {
    GameObject *a = nullptr, *b = nullptr, *c = nullptr;
    // The reference is held through every change below, so the registry must keep updating this
    // same list.
    auto& list = engine.registry<Marker>(); // empty, asked for before anything exists
    build([&] {
        a = &engine.createObject("a");
        b = &engine.createObject("b");
        c = &engine.createObject("c", b);
        // Ids are numbered by expected place, not by joining. The markers join as 4, 1, 3 and
        // later 2, so a list that merely appended would read 4, 1, 3, 2.
        c->addComponent<Marker>().id = 4;
        a->addComponent<Marker>().id = 1;
        // A component of another type ahead of the marker on the same object must not show up in
        // the Marker list.
        b->addComponent<OtherMarker>();
        b->addComponent<Marker>().id = 3;
    });
    a->addComponent<Marker>().id = 2; // a later, second marker on the first object
    EXPECT_THAT(ids(list.active()), ::testing::ElementsAre(1, 2, 3, 4));
    // Takes out 3 and, through the child c, 4; deactivating a then empties the active list. Since
    // b returns first, appending would give 3, 4, 1, 2.
    b->setActive(false);
    a->setActive(false);
    b->setActive(true);
    a->setActive(true);
    EXPECT_THAT(ids(list.active()), ::testing::ElementsAre(1, 2, 3, 4))
        << "rejoining puts each back in its creation place";
    EXPECT_THAT(ids(list.all()), ::testing::ElementsAre(1, 2, 3, 4));
}

TEST_F(EngineFixture, AListAskedForLateIsFilledFromTheObjectsAlreadyThere) {
    build([&] {
        engine.createObject("off").addComponent<Marker>().id = 1;
        engine.createObject("on").addComponent<Marker>().id = 2;
        engine.createObject("light").addComponent<Light>();
    });
    // Deactivated before this test first asks for the Marker list, so filling it must itself tell
    // active from inactive.
    engine.findByName("off")->setActive(false);
    EXPECT_THAT(ids(engine.registry<Marker>().active()), ::testing::ElementsAre(2));
    EXPECT_THAT(ids(engine.registry<Marker>().all()), ::testing::ElementsAre(1, 2));
    EXPECT_EQ(engine.registry<Light>().active().size(), 1u);
    EXPECT_TRUE(engine.registry<MeshRenderer>().active().empty()) << "each type its own list";
    // Once filled late, the list must still follow changes, with marker 1 going in ahead of 2.
    engine.findByName("off")->setActive(true);
    EXPECT_THAT(ids(engine.registry<Marker>().active()), ::testing::ElementsAre(1, 2));
}

} // namespace
} // namespace pb::test
