/*
 * Exercises the scene through small probe components and a fixture that provides an engine, a
 * scene and a way to run frames. The probes count or log their callbacks, so the tests can tell
 * when these run and in what order. Destroy only queues its target, which goes when the frame ends
 * or FlushDestroys is called, though look-ups skip a queued object at once; DestroyImmediate
 * removes it within the call. Where a probe may die during a test, its results go through a
 * pointer to a local of the test, or a Ref shows that it is gone.
 */
#include "EngineTest.h"

#include "engine/scene/Layers.h"
#include "engine/scene/NameIndex.h"

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

using namespace engine;

namespace {
// The counts are plain fields, so Instantiate copies them and a copy goes on counting from the
// original's numbers. The starting value of 7 tells an untouched component from one that was given
// a value.
struct Counter : Component {
    int value = 7;
    int awakes = 0;
    int enables = 0;
    int disables = 0;
    bool destroyedCalled = false;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    void OnDestroy() override { destroyedCalled = true; }
    bool OnMessage(std::string_view m) override {
        if (m == "Bump") {
            ++value;
            return true;
        }
        return false;
    }
};
struct Derived : Counter {};
struct Builder : Component {
    // Replaces a piece with a new one of the same name in the same frame, as level rebuilds do.
    void Update() override {
        // Find skips objects queued for destruction, so this is the piece of the previous round,
        // and the new piece can take the name while the old one still exists.
        if (auto* old = scene().Find("piece")) {
            Destroy(*old);
            scene().CreateObject("piece").AddComponent<Counter>().value = ++generation;
        }
    }
    int generation = 0;
};
} // namespace

class SceneTest : public EngineTest {};

TEST_F(SceneTest, destroyIsDeferredAndTheNewSameNamedObjectIsFound) {
    SceneObject& first = Scene().CreateObject("piece");
    // Refs turn null once their target is destroyed, so they can be tested afterwards, where a
    // plain pointer would dangle.
    Ref<SceneObject> firstRef = first;
    Ref<Counter> counter = &first.AddComponent<Counter>();
    Scene().CreateObject("builder").AddComponent<Builder>();

    Frames(1);
    EXPECT_FALSE(firstRef) << "destroyed at the end of the frame";
    EXPECT_FALSE(counter);
    SceneObject* found = Scene().Find("piece");
    ASSERT_NE(found, nullptr);
    // 1 comes from the builder's first round; the piece made by the test would still hold 7.
    EXPECT_EQ(found->GetComponent<Counter>()->value, 1);

    SceneObject& again = *found;
    Ref<SceneObject> againRef = again;
    Destroy(again);
    EXPECT_TRUE(againRef) << "still there until the frame ends";
    EXPECT_EQ(Scene().Find("piece"), nullptr) << "look-ups skip objects pending destruction";
}

TEST_F(SceneTest, lifecycleCallbacksFollowActivation) {
    SceneObject& parent = Scene().CreateObject("parent");
    SceneObject& child = Scene().CreateObject("child", &parent);
    Counter& c = child.AddComponent<Counter>();
    EXPECT_EQ(c.awakes, 1);
    EXPECT_EQ(c.enables, 1);
    // The component's own enabled flag is not touched: switching off the parent is enough to
    // disable what sits on the child, and switching it on again brings the second OnEnable.
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(c.disables, 1);
    EXPECT_EQ(Scene().FindObjectOfType<Counter>(), nullptr) << "inactive objects are not found by type";
    parent.SetActive(true);
    EXPECT_EQ(c.enables, 2);
    c.enabled(false);
    EXPECT_EQ(c.disables, 2);
}

TEST_F(SceneTest, getComponentGivesTheFirstMatchIncludingDerivedTypes) {
    SceneObject& obj = Scene().CreateObject("o");
    Derived& d = obj.AddComponent<Derived>();
    Counter& plain = obj.AddComponent<Counter>();
    // Derived was added first and is a Counter too, so it wins over the exact type added later.
    EXPECT_EQ(obj.GetComponent<Counter>(), &d);
    EXPECT_EQ(obj.GetComponents<Counter>().size(), 2u);
    EXPECT_EQ(obj.GetComponent<Derived>(), &d);
    // The message reaches both components, although the first already returned true: each value
    // goes from 7 to 8.
    EXPECT_TRUE(obj.SendMessage("Bump"));
    EXPECT_EQ(d.value, 8);
    EXPECT_EQ(plain.value, 8);
    EXPECT_FALSE(obj.SendMessage("Nothing"));
}

// More component types than the cast table has room for, each asked for in turn: every answer stays the real cast's,
// whichever types share a slot and evict each other.
struct Marked {
    virtual ~Marked() = default;
    int mark = 0;
};
struct Plain {
    virtual ~Plain() = default;
};
// Even N can be cast to Marked and odd N cannot, so null is among the right answers. Marked is the
// second base here, so the cast may have to adjust the pointer and not just keep the address.
template <int N> struct Kind : Component, std::conditional_t<N % 2 == 0, Marked, Plain> {};
// With the bases swapped and the rule changed to N % 3, an offset learnt from one type would be
// wrong for another.
template <int N> struct MarkedFirst : std::conditional_t<N % 3 == 0, Marked, Plain>, Component {};

TEST_F(SceneTest, castsOfManyComponentTypesStayTheRealOnesThroughTheTable) {
    std::vector<Component*> components;
    // N runs from 0 to 159 for both templates, which gives 320 distinct types, each on an object
    // of its own. Marked is a base of 80 Kind types and 54 MarkedFirst types.
    [&]<int... N>(std::integer_sequence<int, N...>) {
        (components.push_back(&Scene().CreateObject("k").AddComponent<Kind<N>>()), ...);
        (components.push_back(&Scene().CreateObject("m").AddComponent<MarkedFirst<N>>()), ...);
    }(std::make_integer_sequence<int, 160>{});
    // The later rounds ask again for types seen before, whether their entries stayed in the table
    // or were evicted meanwhile.
    for (int round = 0; round < 3; ++round) {
        for (Component* c : components) {
            ASSERT_EQ(ComponentCast<Marked>(c), dynamic_cast<Marked*>(c));
            ASSERT_EQ(c->sceneObject().GetComponent<Marked>(), dynamic_cast<Marked*>(c));
        }
    }
}

TEST_F(SceneTest, instantiateCopiesChildrenAndComponentFields) {
    SceneObject& original = Scene().CreateObject("crate");
    original.layer(9);
    original.AddComponent<Counter>().value = 42;
    SceneObject& lid = Scene().CreateObject("lid", &original);
    lid.transform().localPosition({0, 1, 0});
    original.transform().position({5, 0, 0});

    SceneObject& copy = Scene().Instantiate(original);
    EXPECT_NE(&copy, &original);
    EXPECT_EQ(copy.layer(), 9);
    Counter* c = copy.GetComponent<Counter>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->value, 42);
    EXPECT_EQ(c->awakes, 2) << "the copy's own Awake ran once after the copied count of one";
    Transform* copiedLid = copy.transform().Find("lid");
    ASSERT_NE(copiedLid, nullptr);
    // The copied lid's world position is the copied root's (5, 0, 0) plus the lid's local (0, 1,
    // 0), so both must have come along.
    EXPECT_EQ(copiedLid->position(), glm::vec3(5, 1, 0));
    EXPECT_EQ(Scene().Find("crate"), &original) << "the oldest object of a name is found first";
}

TEST_F(SceneTest, aSceneLoadKeepsPersistentObjectsOnly) {
    int builds = 0;
    Engine().RegisterScene(1, [&](engine::Scene& s) {
        ++builds;
        s.CreateObject("GameScene");
    });
    SceneObject& keeper = Scene().CreateObject("Persistent");
    keeper.DontDestroyOnLoad();
    Scene().CreateObject("StartScreen");
    // The load takes effect within the call: the checks below run with no frame in between.
    Engine().LoadScene(1);
    EXPECT_EQ(builds, 1);
    EXPECT_NE(Scene().Find("Persistent"), nullptr);
    EXPECT_EQ(Scene().Find("StartScreen"), nullptr);
    EXPECT_NE(Scene().Find("GameScene"), nullptr);
    EXPECT_EQ(Engine().activeSceneIndex(), 1);
}

TEST_F(SceneTest, startRunsAfterTheCreatingCallAndBeforeTheFirstUpdate) {
    struct Probe : Component {
        // -1 means that Start has not run, while 0 would mean that it ran before the caller set
        // the field.
        int seenAtStart = -1;
        int field = 0;
        int updates = 0;
        void Start() override { seenAtStart = field; }
        void Update() override { ++updates; }
    };
    Probe& p = Scene().CreateObject("p").AddComponent<Probe>();
    p.field = 5; // set by the caller after AddComponent returned
    EXPECT_EQ(p.seenAtStart, -1);
    Frames(1);
    EXPECT_EQ(p.seenAtStart, 5);
    EXPECT_EQ(p.updates, 1);
}

TEST_F(SceneTest, componentsDestroyedBeforeTheirStartDoNotPileUpWithoutFrames) {
    struct Starter : Component {
        int starts = 0;
        void Start() override { ++starts; }
    };
    // No frame runs in these rounds, so if only frames emptied the list of pending starts, it
    // would reach 300 entries. Flushing the destroyed objects has to take theirs out.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 100; ++i) {
            Destroy(Scene().CreateObject("o").AddComponent<Starter>().sceneObject());
        }
        Scene().FlushDestroys();
        EXPECT_EQ(Scene().PendingStartCount(), 0u);
    }
    // One survivor beside one destroyed component: only the latter's entry may go, which leaves 1,
    // and the next frame starts the survivor once.
    Starter& kept = Scene().CreateObject("kept").AddComponent<Starter>();
    Destroy(Scene().CreateObject("gone").AddComponent<Starter>().sceneObject());
    Scene().FlushDestroys();
    EXPECT_EQ(Scene().PendingStartCount(), 1u);
    Frames(1);
    EXPECT_EQ(Scene().PendingStartCount(), 0u);
    EXPECT_EQ(kept.starts, 1);
}

TEST_F(SceneTest, destroyingAParentTakesItsChildrenAndRunsOnDestroy) {
    SceneObject& anchor = Scene().CreateObject("LevelModel");
    std::vector<Ref<SceneObject>> pieces;
    for (int i = 0; i < 50; ++i) {
        pieces.emplace_back(&Scene().CreateObject("tile_" + std::to_string(i), &anchor));
    }
    // The even tiles go, leaving 25 odd ones. These must keep their order, so tile_1 becomes the
    // first child.
    for (int i = 0; i < 50; i += 2) {
        Destroy(*pieces[i]);
    }
    Frames(1);
    EXPECT_EQ(anchor.transform().childCount(), 25u);
    EXPECT_EQ(anchor.transform().GetChild(0)->sceneObject().name(), "tile_1");
    // Only the parent is destroyed next; a Ref to a component on the child shows that the child
    // went with it.
    Counter& c = anchor.transform().GetChild(0)->sceneObject().AddComponent<Counter>();
    Ref<Counter> cref = &c;
    Destroy(anchor);
    Frames(1);
    EXPECT_FALSE(cref);
    EXPECT_EQ(Scene().Find("tile_1"), nullptr);
}

TEST_F(SceneTest, childrenDestroyedInTurnsFromTwoParentsLeaveExactlyTheKeptOnes) {
    SceneObject& emptied = Scene().CreateObject("emptied");
    SceneObject& thinned = Scene().CreateObject("thinned");
    std::vector<SceneObject*> a;
    std::vector<SceneObject*> b;
    for (int i = 0; i < 6; ++i) {
        a.push_back(&Scene().CreateObject("a" + std::to_string(i), &emptied));
        b.push_back(&Scene().CreateObject("b" + std::to_string(i), &thinned));
    }
    // Queued alternately, so neither parent's children come as one run; thinned keeps b5.
    for (int i = 0; i < 6; ++i) {
        Destroy(*a[i]);
        if (i < 5) {
            Destroy(*b[i]);
        }
    }
    Frames(1);
    EXPECT_EQ(emptied.transform().childCount(), 0u);
    ASSERT_EQ(thinned.transform().childCount(), 1u);
    EXPECT_EQ(thinned.transform().GetChild(0)->sceneObject().name(), "b5");
    EXPECT_EQ(thinned.transform().GetChild(0)->parent(), &thinned.transform());
    EXPECT_EQ(Scene().Find("a0"), nullptr);
}

TEST_F(SceneTest, destroyingAtOnceInsideAnUpdateLeavesTheRestOfThePassIntact) {
    struct Killer : Component {
        std::vector<SceneObject*> victims;
        void Update() override {
            for (auto* victim : victims) {
                scene().DestroyImmediate(*victim);
            }
            // The pointers dangle once the objects are destroyed, and Update runs again in the
            // next frame.
            victims.clear();
        }
    };
    struct Tally : Component {
        // Points at the test's own count, which outlives the component. It must be set before the
        // first frame, since Update follows it unchecked.
        int* updates = nullptr;
        void Update() override { ++*updates; }
    };
    int updates = 0;
    std::vector<SceneObject*> early;
    for (int i = 0; i < 20; ++i) {
        auto& object = Scene().CreateObject("early_" + std::to_string(i));
        object.AddComponent<Tally>().updates = &updates;
        early.push_back(&object);
    }
    Killer& killer = Scene().CreateObject("killer").AddComponent<Killer>();
    for (int i = 0; i < 5; ++i) {
        Scene().CreateObject("late_" + std::to_string(i)).AddComponent<Tally>().updates = &updates;
    }
    Frames(1);
    EXPECT_EQ(updates, 25);
    // The victims all stand before the killer in the update order. Removing 20 components that
    // have already run must not shift the pass so that it skips any of the 5 still to come.
    killer.victims = early;
    updates = 0;
    Frames(1);
    EXPECT_EQ(updates, 20 + 5) << "the early ones ran before the killer, the late ones after it";
    updates = 0;
    Frames(1);
    EXPECT_EQ(updates, 5);
    EXPECT_EQ(Scene().Find("early_3"), nullptr);
}

TEST_F(SceneTest, destroyHandlersMayDestroyOrQueueOtherObjectsDuringTheFlush) {
    // Each handler ends or queues others while the queue is being worked through.
    struct Chain : Component {
        // The handler destroys one object on the spot and only queues the other, so the flush sees
        // its queue lose a target as well as grow.
        SceneObject* now = nullptr;
        SceneObject* later = nullptr;
        int* calls = nullptr;
        void OnDestroy() override {
            ++*calls;
            if (now) {
                scene().DestroyImmediate(*now);
            }
            if (later) {
                scene().Destroy(*later);
            }
        }
    };
    int calls = 0;
    const size_t before = Scene().ObjectCount();
    auto make = [&](const char* name, SceneObject* parent = nullptr) -> Chain& {
        Chain& c = Scene().CreateObject(name, parent).AddComponent<Chain>();
        c.calls = &calls;
        return c;
    };
    Chain& first = make("first");
    Chain& second = make("second");
    Chain& third = make("third");
    Chain& child = make("child", &third.sceneObject());
    Chain& spare = make("spare");
    Chain& late = make("late");
    first.now = &second.sceneObject(); // queued after it: gone before its turn
    spare.later = &late.sceneObject(); // queued during the flush
    // The child is queued before its parent, and goes with it.
    for (Chain* c : {&child, &first, &second, &third, &spare}) {
        Destroy(c->sceneObject());
    }
    Scene().FlushDestroys();
    EXPECT_EQ(calls, 6) << "every object's handler ran once";
    for (const char* name : {"first", "second", "third", "child", "spare", "late"}) {
        EXPECT_EQ(Scene().Find(name), nullptr) << name;
    }
    EXPECT_EQ(Scene().ObjectCount(), before);
}

TEST(Layers, namesAndMasks) {
    Layers::SetName(10, "MapMesh");
    Layers::SetName(11, "Lava");
    EXPECT_EQ(Layers::NameToLayer("MapMesh"), 10);
    EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
    // Water and Default are not named by this test, yet are expected at layers 4 and 0. The mask
    // has one bit for each name: 1024 + 2048 + 16 = 3088.
    EXPECT_EQ(Layers::GetMask({"MapMesh", "Lava", "Water"}), (1u << 10) | (1u << 11) | (1u << 4));
    EXPECT_EQ(Layers::LayerToName(0), "Default");
}

TEST_F(SceneTest, objectsOfOneNameAreFoundOldestFirstThroughRenamesAndDestruction) {
    SceneObject& a = Scene().CreateObject("piece");
    SceneObject& b = Scene().CreateObject("other");
    SceneObject& c = Scene().CreateObject("piece");
    b.name("piece"); // older than c, younger than a: it goes between them
    EXPECT_EQ(Scene().Find("piece"), &a);
    // The rename takes a out of the list for its old name, so b now heads it. Age counts from
    // creation, not from when the name was given, or c would come first.
    a.name("gone");
    EXPECT_EQ(Scene().Find("piece"), &b);
    DestroyImmediate(b);
    EXPECT_EQ(Scene().Find("piece"), &c);
    a.name("piece"); // the oldest again
    EXPECT_EQ(Scene().Find("piece"), &a);
    EXPECT_EQ(Scene().Find("gone"), nullptr);
    // The object stays in the scene until the frame ends, but Find already has to step over it to
    // c.
    Destroy(a);
    EXPECT_EQ(Scene().Find("piece"), &c);
    Frames(1);
    DestroyImmediate(c);
    EXPECT_EQ(Scene().Find("piece"), nullptr);
}

TEST_F(SceneTest, onlyComponentsWithAnUpdateAreCalledAndTheyKeepCreationOrder) {
    struct Quiet : Component {};
    struct Step : Component {
        std::vector<int>* log = nullptr;
        int id = 0;
        // Updates log the id and late updates its negative, so one list shows that the frame
        // finishes all updates before the first late one.
        void Update() override { log->push_back(id); }
        void LateUpdate() override { log->push_back(-id); }
    };
    std::vector<int> log;
    SceneObject& o = Scene().CreateObject("o");
    o.AddComponent<Quiet>();
    auto& first = o.AddComponent<Step>();
    first.log = &log;
    first.id = 1;
    Scene().CreateObject("q").AddComponent<Quiet>();
    auto& second = Scene().CreateObject("s").AddComponent<Step>();
    second.log = &log;
    second.id = 2;
    // The copy takes over the log pointer, so only its id needs setting. It counts as created last
    // and runs third.
    SceneObject& copy = Scene().Instantiate(second.sceneObject());
    copy.GetComponent<Step>()->id = 3;
    Frames(1);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, -1, -2, -3}));
    log.clear();
    DestroyImmediate(first.sceneObject());
    Frames(1);
    EXPECT_EQ(log, (std::vector<int>{2, 3, -2, -3}));
}

TEST_F(SceneTest, aHandleToAnObjectGoneStaysNullWhenANewObjectTakesItsPlace) {
    Ref<SceneObject> first = &Scene().CreateObject("first");
    Ref<Counter> counter = &first->AddComponent<Counter>();
    DestroyImmediate(*first);
    // The new objects reuse what the old ones held; the old handles must not see them.
    SceneObject& second = Scene().CreateObject("second");
    auto& newer = second.AddComponent<Counter>();
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_EQ(counter.get(), nullptr);
    // Copying a handle whose target is gone must not revive it with the newer Counter.
    Ref<Counter> copy = counter;
    EXPECT_FALSE(copy);
    EXPECT_EQ(Ref<Counter>(newer).get(), &newer);
    EXPECT_EQ(Ref<Component>(Ref<Counter>(newer)).get(), &newer);
}

TEST_F(SceneTest, theNameIndexFindsEveryNameThroughCollisionsAndRemovals) {
    // Hashes chosen so that the names crowd a few home slots and runs wrap past the table's end.
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 300; ++i) {
        objects.push_back(&Scene().CreateObject("n" + std::to_string(i)));
    }
    // Names with i % 3 == 0 share the hash 0xFFFFFFFF and those with i % 3 == 1 share 7, 100 names
    // each, so only a comparison of the names tells them apart. The rest hash to i.
    const auto hashOf = [](int i) { return i % 3 == 0 ? 0xFFFFFFFFu : i % 3 == 1 ? 7u : static_cast<uint32_t>(i); };
    NameIndex index;
    for (int i = 0; i < 300; ++i) {
        // Insert returns the entry's head by reference: null for a new name, which the caller then
        // has to fill in.
        SceneObject*& head = index.Insert(objects[static_cast<size_t>(i)]->name(), hashOf(i));
        ASSERT_EQ(head, nullptr) << i;
        head = objects[static_cast<size_t>(i)];
    }
    EXPECT_EQ(&*index.Insert("n4", hashOf(4)), objects[4]) << "a name already there is found, not added";
    std::vector<bool> gone(300, false);
    // Of these 13, six share 0xFFFFFFFF, five share 7 and two have hashes of their own. All 300
    // names are looked up after each removal, because a gap left in a crowded run could hide the
    // names behind it.
    for (int i : {0, 1, 3, 299, 150, 7, 6, 9, 255, 256, 100, 2, 4}) {
        index.Erase(hashOf(i), *objects[static_cast<size_t>(i)]);
        gone[static_cast<size_t>(i)] = true;
        for (int j = 0; j < 300; ++j) {
            const SceneObject* found = index.Find(objects[static_cast<size_t>(j)]->name(), hashOf(j));
            ASSERT_EQ(found, gone[static_cast<size_t>(j)] ? nullptr : objects[static_cast<size_t>(j)])
                << "after removing n" << i << ", n" << j;
        }
    }
    EXPECT_EQ(index.size(), 300u - 13u);
    SceneObject& twin = Scene().CreateObject("n5");
    index.Replace(hashOf(5), *objects[5], twin);
    EXPECT_EQ(index.Find("n5", hashOf(5)), &twin) << "the entry now headed by another object of its name";
}

TEST_F(SceneTest, onDestroyRunsForEveryTypeThatOverridesItAlsoThroughABaseAndOnCopiesChildrenFirst) {
    struct Noting : Component {
        std::vector<std::string>* log = nullptr;
        std::string tag;
        void OnDestroy() override { log->push_back(tag); }
    };
    struct NotingToo : Noting {};
    struct Plain : Component {};
    std::vector<std::string> log;
    // The second argument carries nothing but a type, so one lambda can add either kind of
    // component. The log pointer must be set before the object goes, since OnDestroy follows it
    // unchecked.
    auto note = [&](SceneObject& o, auto kind, const char* tag) {
        auto& c = o.AddComponent<typename decltype(kind)::type>();
        c.log = &log;
        c.tag = tag;
    };
    SceneObject& parent = Scene().CreateObject("parent");
    note(parent, std::type_identity<Noting>{}, "p");
    parent.AddComponent<Plain>();
    note(parent, std::type_identity<NotingToo>{}, "p2");
    note(Scene().CreateObject("child", &parent), std::type_identity<NotingToo>{}, "c");
    // The tags and the log pointer are copied too, so the copy's handlers write the same three
    // entries into the same log.
    SceneObject& copy = Scene().Instantiate(parent);

    Destroy(parent);
    Frames(1);
    // The child goes before its parent, and the parent's components go in the order they were
    // added; Plain has no handler and leaves no entry. The immediate path below must give the same
    // order as the queued one.
    EXPECT_EQ(log, (std::vector<std::string>{"c", "p", "p2"}));
    log.clear();
    Scene().DestroyImmediate(copy);
    EXPECT_EQ(log, (std::vector<std::string>{"c", "p", "p2"}));
}

TEST_F(SceneTest, manyComponentsKeepTheirOrderThroughRemovalsAndGoInOrder) {
    SceneObject& obj = Scene().CreateObject("many");
    std::vector<Counter*> counters;
    for (int i = 0; i < 9; ++i) {
        counters.push_back(&obj.AddComponent<Counter>());
        counters.back()->value = i;
    }
    Scene().DestroyImmediate(*counters[1]);
    Scene().Destroy(*counters[7]);
    Frames(1);
    // The new component goes to the end, not into the gap left by 1 or 7, and 9 - 2 + 1 = 8
    // remain.
    obj.AddComponent<Counter>().value = 9;
    std::vector<int> values;
    for (Counter* c : obj.GetComponents<Counter>()) {
        values.push_back(c->value);
    }
    EXPECT_EQ(values, (std::vector<int>{0, 2, 3, 4, 5, 6, 8, 9}));
    EXPECT_EQ(obj.components().size(), 8u);
    // The pointer taken at the start must still hold: neither removing others nor adding one may
    // move a component in memory.
    EXPECT_EQ(obj.GetComponent<Counter>(), counters[0]);
}

TEST_F(SceneTest, findByTypeGivesComponentsInTheOrderTheyWereAddedAcrossObjects) {
    SceneObject& older = Scene().CreateObject("older");
    SceneObject& younger = Scene().CreateObject("younger");
    younger.AddComponent<Counter>().value = 1;
    older.AddComponent<Counter>().value = 2; // a younger component on the older object
    younger.AddComponent<Derived>().value = 3;
    SceneObject& hidden = Scene().CreateObject("hidden");
    hidden.AddComponent<Counter>().value = 4;
    hidden.SetActive(false);
    // Queued but not yet flushed, so look-ups by type must already pass over it, as they do over
    // the inactive object's component.
    Destroy(Scene().CreateObject("going").AddComponent<Counter>().sceneObject());

    ASSERT_NE(Scene().FindObjectOfType<Counter>(), nullptr);
    EXPECT_EQ(Scene().FindObjectOfType<Counter>()->value, 1);
    EXPECT_EQ(Scene().FindObjectOfType<Derived>()->value, 3);
    std::vector<int> values;
    for (Counter* c : Scene().FindObjectsOfType<Counter>()) {
        values.push_back(c->value);
    }
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3}));
    // This removes the 1, the first Counter on younger. The 2 on older was added before the
    // Derived, so it is next.
    Scene().DestroyImmediate(*younger.GetComponent<Counter>());
    EXPECT_EQ(Scene().FindObjectOfType<Counter>()->value, 2);
}
