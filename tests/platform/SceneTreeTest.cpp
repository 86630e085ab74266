/*
 * Checks when a scene tree's component hooks run and what activation, reparenting, destruction,
 * loads and templates do to them. The tests build objects with Make, add HookRecorder components
 * that write "name.Hook" entries to the fixture's journal, step time with Frames, and compare the
 * journal with an exact sequence. The journal is shared by the whole test, so entries left from
 * the setup are cleared or filtered before the part under test. Hooks follow the tree from parents
 * to children, not the order in which components were added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/EngineFixture.h"

namespace velmora {
namespace {

using Journal = std::vector<std::string>;
using SceneTreeTest = EngineFixture;

// Holds an id, not an Object reference, because the object may be gone by the time the coroutine
// resumes. The two notes tell an object that is found and marked for destruction from any other
// outcome, and the journal entry ends with the frame number, as in "still there, going@2".
Routine CheckDoomedAtEndOfFrame(EngineFixture& test, ObjectId doomed) {
    co_await EndOfFrame();
    Object* found = test.engine.Scene().Find(doomed);
    test.NoteAtFrame(found && found->IsDestroyPending() ? "still there, going" : "missing");
}

TEST_F(SceneTreeTest, OutsideALoadAComponentWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    Make({.name = "a"}).AddComponent<HookRecorder>();
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
    // Two frames give two Updates but a single Start, placed before the first of them.
    Frames(2);
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST_F(SceneTreeTest, ALoadDefersHooksUntilItsOutermostEnd) {
    SceneTree& scene = engine.Scene();
    scene.BeginLoad();
    // Loads nest: with two begun, the first EndLoad leaves the journal empty and the second
    // releases the hooks.
    scene.BeginLoad();
    Object& parent = Make({.name = "parent"});
    // The child gets its recorder before the parent does, so the parent-first order expected below
    // can only come from the tree.
    Make({.name = "child"}, &parent).AddComponent<HookRecorder>();
    parent.AddComponent<HookRecorder>();
    // An inactive object stays out of the journal even after the load has ended: no Awake,
    // OnEnable, Start or Update.
    Make({.name = "hidden", .active = false}, &parent).AddComponent<HookRecorder>();
    scene.EndLoad();
    EXPECT_TRUE(journal.empty());
    scene.EndLoad();
    // Every Awake of the tree, then every OnEnable, depth-first with parents first.
    EXPECT_EQ(journal, (Journal{"parent.Awake", "child.Awake", "parent.OnEnable", "child.OnEnable"}));
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (Journal{"parent.Start", "child.Start", "parent.Update", "child.Update"}));
}

TEST_F(SceneTreeTest, ActivationTogglesEnableAndDisableButAwakeAndStartOnlyOnce) {
    // Nothing wakes under an inactive parent, so the child's hooks wait for SetActive(true) even
    // though its own flag is on. The "hidden" object has its own flag off and stays silent
    // throughout.
    Object& parent = Make({.name = "parent", .active = false});
    Make({.name = "child"}, &parent).AddComponent<HookRecorder>();
    Make({.name = "hidden", .active = false}, &parent).AddComponent<HookRecorder>();
    parent.AddComponent<HookRecorder>();
    EXPECT_TRUE(journal.empty());
    parent.SetActive(true);
    Frames(1);
    parent.SetActive(false);
    Frames(1);  // no Update while inactive
    // The second activation repeats OnEnable and Update only. Awake and Start belong to the
    // component's whole life, not to each activation.
    parent.SetActive(true);
    Frames(1);
    EXPECT_EQ(journal,
              (Journal{"parent.Awake", "child.Awake", "parent.OnEnable", "child.OnEnable", "parent.Start",
                       "child.Start", "parent.Update", "child.Update", "parent.OnDisable", "child.OnDisable",
                       "parent.OnEnable", "child.OnEnable", "parent.Update", "child.Update"}));
}

TEST_F(SceneTreeTest, StartWaitsForAComponentThatIsEnabledWhenTheFrameComes) {
    Object& object = Make({.name = "a"});
    object.AddComponent<HookRecorder>();
    // Switched off before any frame has run, the component still owes its Start. The first frame
    // must neither run it nor drop it.
    object.SetActive(false);
    Frames(1);
    EXPECT_EQ(JournalWithout("OnDisable"), (Journal{"a.Awake", "a.OnEnable"}));
    object.SetActive(true);
    Frames(1);
    // Start comes directly before the first Update, in the frame after the object is switched on
    // again.
    EXPECT_EQ(journal.back(), "a.Update");
    EXPECT_EQ(journal[journal.size() - 2], "a.Start");
}

TEST_F(SceneTreeTest, AComponentCreatedDuringUpdateStartsNextFrame) {
    auto* creator = Make({.name = "creator"}).AddComponent<HookRecorder>();
    creator->onUpdate = [&] {
        // The frame check limits this to one creation. The new component wakes within frame 1 but
        // gets Start and Update only in frame 2, so a second "late.Update" would mean it had
        // already joined the frame that made it.
        if (FrameCount() == 1) Make({.name = "late"}).AddComponent<HookRecorder>();
    };
    Frames(2);
    EXPECT_EQ(JournalWithout("creator."),
              (Journal{"late.Awake", "late.OnEnable", "late.Start", "late.Update"}));
}

TEST_F(SceneTreeTest, HooksThatReorderAndDestroyDuringUpdateAreSafe) {
    Object& first = Make({.name = "first"});
    Object& second = Make({.name = "second"});
    Object& third = Make({.name = "third"});
    auto* firstHooks = first.AddComponent<HookRecorder>();
    second.AddComponent<HookRecorder>();
    third.AddComponent<HookRecorder>();
    // One frame beforehand gets the Start hooks out of the way, so the next frame holds only
    // Updates and the effects of the callback.
    Frames(1);
    journal.clear();
    firstHooks->onUpdate = [&] {
        // Both calls change the sibling list while the Updates are being run. The destroyed second
        // object gets OnDisable but no Update, the third is not skipped, and the first is not
        // updated again although it now stands last.
        engine.Scene().Destroy(second);
        first.SetAsLastSibling();
    };
    Frames(1);
    EXPECT_EQ(journal, (Journal{"first.Update", "second.OnDisable", "third.Update"}));
}

TEST_F(SceneTreeTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    Object& doomed = Make({.name = "doomed", .size = {10, 10}});
    // The picture and the size make this the only object that yields a draw item, which the count
    // of 1 after the first frame confirms.
    doomed.image = ImageData{.picture = engine.Pictures().Get("card")};
    Object& child = Make({.name = "child"}, &doomed);
    child.AddComponent<HookRecorder>();
    auto* watcher = Make({.name = "watcher"}).AddComponent<HookRecorder>();
    // The ids are taken while the references are valid. After the frame of the destruction only an
    // id may be used to ask for these objects.
    const ObjectId doomedId = doomed.Id();
    const ObjectId childId = child.Id();
    watcher->onUpdate = [&] {
        if (FrameCount() != 2) return;
        engine.Scene().Destroy(doomed);
        engine.Scene().Destroy(doomed);  // twice is harmless
        // The routine runs on the watcher, which survives. It shows that Find still returns the
        // doomed object at the end of the frame.
        watcher->StartRoutine(CheckDoomedAtEndOfFrame(*this, doomedId));
        // Drawing and hit testing leave the object out as soon as Destroy is called, before it is
        // removed from the tree.
        EXPECT_TRUE(engine.BuildDrawList().empty());
        EXPECT_EQ(engine.HitTest({360, 640}), nullptr);
    };
    Frames(1);
    EXPECT_EQ(engine.BuildDrawList().size(), 1u);
    journal.clear();
    Frames(2);
    // The child comes before the watcher in the tree, so it still gets its Update in frame 2
    // before the watcher destroys its parent. Frame 3 adds nothing.
    EXPECT_EQ(JournalWithout("watcher."),
              (Journal{"child.Update", "child.OnDisable", "still there, going@2"}));
    EXPECT_EQ(engine.Scene().Find(doomedId), nullptr);
    EXPECT_EQ(engine.Scene().Find(childId), nullptr);
    EXPECT_EQ(engine.Scene().Root().ChildCount(), 1u);
}

TEST_F(SceneTreeTest, AnObjectMovedUnderADestroyedOneGoesWithIt) {
    Object& doomed = Make({.name = "doomed"});
    Object& mover = Make({.name = "mover"});
    mover.AddComponent<HookRecorder>();
    // No frame is running here, so the object stays in the tree, pending, until the next Frames
    // call. That leaves time to move one object under it and create another there.
    engine.Scene().Destroy(doomed);
    journal.clear();
    mover.SetParent(doomed);
    // The pending state reaches the moved object at once, and the object born under the doomed
    // parent is removed with it too.
    EXPECT_TRUE(mover.IsDestroyPending());
    const ObjectId moverId = mover.Id();
    const ObjectId bornId = Make({.name = "born"}, &doomed).Id();
    Frames(1);
    EXPECT_EQ(journal, (Journal{"mover.OnDisable"}));
    EXPECT_EQ(engine.Scene().Find(moverId), nullptr);
    EXPECT_EQ(engine.Scene().Find(bornId), nullptr);
}

TEST_F(SceneTreeTest, SetParentMovesOwnershipAndFollowsTheNewParentsActivity) {
    Object& shown = Make({.name = "shown"});
    Object& hidden = Make({.name = "hidden", .active = false});
    Object& mover = Make({.name = "mover", .position = {5, 6, 7}}, &shown);
    mover.AddComponent<HookRecorder>();
    journal.clear();
    mover.SetParent(hidden);
    EXPECT_EQ(mover.Parent(), &hidden);
    EXPECT_EQ(shown.ChildCount(), 0u);
    EXPECT_EQ(hidden.Child(0), &mover);
    // The local position keeps its numbers under the new parent. It is not recalculated to hold
    // the object's place on screen.
    EXPECT_EQ(mover.localPosition, (Vector3{5, 6, 7}));
    mover.SetParent(shown);
    // The move under the inactive parent disables the component and the move back enables it.
    // There is no second Awake.
    EXPECT_EQ(journal, (Journal{"mover.OnDisable", "mover.OnEnable"}));
}

TEST_F(SceneTreeTest, InstantiateBuildsTheCopyBeforeItsHooksRun) {
    SceneTree& scene = engine.Scene();
    scene.RegisterTemplate("Card", [&](Object& card) {
        card.AddComponent<HookRecorder>();
        card.SetName("card");
        Make({.name = "face"}, &card).AddComponent<HookRecorder>();
        // Pushed as the builder's last step, so its place at the head of the journal shows that
        // the hooks waited for the whole copy. They also report the name "card", which is set
        // after the component was added.
        journal.push_back("built");
    });
    Object& parent = Make({.name = "parent"});
    Object* card = scene.Instantiate("Card", parent);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Parent(), &parent);
    EXPECT_EQ(journal, (Journal{"built", "card.Awake", "face.Awake", "card.OnEnable", "face.OnEnable"}));
    EXPECT_EQ(scene.FindByName("face"), card->FindChild("face"));
}

TEST_F(SceneTreeTest, InstantiateOfAnUnknownTemplateIsLoggedAndGivesNothing) {
    EXPECT_EQ(engine.Scene().Instantiate("Nothing", engine.Scene().Root()), nullptr);
    EXPECT_TRUE(engine.GetLog().Contains("Nothing"));
    // A failed Instantiate must not leave a load open, or hooks of objects made later would stay
    // deferred.
    EXPECT_FALSE(engine.Scene().Loading());
}

TEST_F(SceneTreeTest, VisitSeesTheTreeInDrawingOrder) {
    Object& a = Make({.name = "a"});
    Make({.name = "a1"}, &a);
    Make({.name = "b"});
    Frames(1);
    std::vector<std::string> names;
    engine.Scene().Visit([&](Object& object) { names.push_back(object.Name()); });
    // The walk starts at the root, named "Canvas", and finishes a's subtree before going on to its
    // sibling b.
    EXPECT_EQ(names, (std::vector<std::string>{"Canvas", "a", "a1", "b"}));
}

}  // namespace
}  // namespace velmora
