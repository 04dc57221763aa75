/*
 * Runs animated objects and hit effects through simulated frames and checks which image they show,
 * when they end and what they give back. On its first frame an animation takes an entry in the
 * tile map's overlay table, linked to its object's record, and unless it loops the duration drops
 * by one every 0.2 s. When that runs out, the object goes and its entry is freed. The tests
 * therefore fill the table and set the components first, step time with Frames, and only then read
 * the table. The last test covers a sprite that turns with the player's view.
 */
#include "geometry/AnimationOverlay.h"

#include "TestSupport.h"
#include "geometry/Billboard.h"
#include "geometry/Impact.h"
#include "src/objects/ObjectTestSupport.h"
#include "world/TileMap.h"

#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"

#include <glm/gtc/quaternion.hpp>

#include <vector>

using namespace Hollowmark;

namespace {

constexpr int kAnimationLayer = 14;

// Level 0 in play with its tile map, the "Animation" layer named, and GK1's effect rows: 456 smoke, 459 damage
// (animated types), 462 of GK1's item type 23, which has no animation.
class AnimationOverlayTest : public objects_test::ObjectTest {
protected:
    AnimationOverlayTest() {
        GKEBase::_RES = GKEBase::GAME_GK1;
        GKClass::_RES = GKClass::GAME_GK1;
        engine::Layers::SetName(kAnimationLayer, "Animation");
        world->Tilemaps.resize(1);
        world->Tilemaps[0] = std::make_unique<TileMap>(0);
        Row(456, ObjectInteraction::ANIMATION, false, false, 9, 3);
        Row(459, ObjectInteraction::ANIMATION, false, false, 46, 4);
        Row(462, 23);
        Row(300, ObjectInteraction::ANIMATION, false, false, 20, 3);
    }
    TileMap::Overlay& Entry(int i) { return world->Tilemaps[0]->Overlays[static_cast<size_t>(i)]; }
    // A link of 0 marks a free entry, so an animation linked to record 0 would not be counted.
    int TakenEntries() {
        int taken = 0;
        for (int i = 0; i < TileMap::NO_OF_OVERLAYS; ++i) {
            taken += Entry(i).link != 0;
        }
        return taken;
    }
    // A listed animated object of item 300 with the overlay the factory would give it.
    AnimationOverlay& Animated(int index, int duration, int frames = 3) {
        Record(index, 300);
        ObjectInteraction& obj = Make(index);
        // Tiles are 1.2 wide: 4.2 / 1.2 = 3.5 and 6.6 / 1.2 = 5.5, so the object stands in the
        // middle of its tile and rounding cannot push it into a neighbour.
        obj.transform().position({4.2f, 0.0f, 6.6f}); // on tile (3, 5)
        auto& overlay = obj.sceneObject().AddComponent<AnimationOverlay>();
        // The overlay reads these values when it starts on the first frame, so they can still be
        // set after the component is added but must be set before Frames is called.
        overlay.StartFrame = 20;
        overlay.NoOfFrames = frames;
        overlay.StartingDuration = duration;
        return overlay;
    }
};

TEST_F(AnimationOverlayTest, aHitEffectShowsItsFramesOnceThenFreesItsRecordAndEntry) {
    // The end image is exclusive: 9 to 12 shows 9, 10 and 11, which gives the duration of 3 found
    // in the entry below.
    engine::SceneObject* effect = Impact::SpawnHitImpact(456, {1.0f, 2.0f, 3.0f}, 9, 12);
    ASSERT_NE(effect, nullptr);
    // The Ref turns false once the object is destroyed, which the raw pointer cannot show.
    engine::Ref<engine::SceneObject> alive = effect;
    EXPECT_EQ(effect->layer(), kAnimationLayer);
    EXPECT_EQ(&effect->transform().parent()->sceneObject(), objectMarker);
    auto* obj = effect->GetComponent<ObjectInteraction>();
    ASSERT_NE(obj, nullptr);
    // The record belongs to the object list and not to the effect, so it can still be read after
    // the effect has gone.
    ObjectLoaderInfo& record = *obj->objectloaderinfo;
    EXPECT_EQ(record.index, 256) << "from the static slots on";
    EXPECT_EQ(record.quality, 40);
    EXPECT_EQ(record.owner, 9);
    EXPECT_EQ(record.link, 1);

    std::vector<int> shown;
    auto* overlay = effect->GetComponent<AnimationOverlay>();
    ASSERT_NE(overlay, nullptr);
    // A frame of zero length starts the components without using up any of the first 0.2 s step.
    Frames(1, 0.0f); // starts
    EXPECT_EQ(overlay->OverlayIndex, 0);
    EXPECT_EQ(Entry(0).link, 256);
    EXPECT_EQ(Entry(0).duration, 3);
    // Sampled halfway through each 0.2 s step: images 9, 10, 11, then gone at 0.6 s.
    for (int step = 0; step < 3; ++step) {
        // The overlay goes with its object, so an effect that ends early must stop the test here,
        // before FrameNo is read through the pointer.
        ASSERT_TRUE(alive) << "step " << step;
        shown.push_back(overlay->FrameNo);
        Frames(2, 0.1f);
    }
    EXPECT_EQ(shown, (std::vector<int>{9, 10, 11}));
    EXPECT_FALSE(alive);
    EXPECT_EQ(record.InUseFlag, 0);
    EXPECT_EQ(TakenEntries(), 0);
}

TEST_F(AnimationOverlayTest, loopingAndCountedAnimationsAndOnesResumedFromTheLevel) {
    // Duration 65535 loops: images 20, 21, 22, 20, ... and the entry never counts down.
    AnimationOverlay& loop = Animated(300, AnimationOverlay::Forever);
    // Duration 2 with five frames ends after two steps.
    AnimationOverlay& counted = Animated(301, 2, 5);
    engine::Ref<engine::SceneObject> countedObject = &counted.sceneObject();
    // A level saved while record 302 played resumes its entry with one step left and takes no second one.
    Entry(7) = {0, 302, 1, 4, 5};
    // The stored duration of 1 wins over the starting duration of 3 given here. The match is made
    // by the link, 302, so the entry has to be in the table before the first frame.
    AnimationOverlay& resumed = Animated(302, 3);
    engine::Ref<engine::SceneObject> resumedObject = &resumed.sceneObject();

    Frames(1, 0.0f);
    EXPECT_EQ(loop.OverlayIndex, 0);
    EXPECT_EQ(Entry(0).tileX, 3);
    EXPECT_EQ(Entry(0).tileY, 5);
    EXPECT_EQ(counted.OverlayIndex, 1);
    EXPECT_EQ(resumed.OverlayIndex, 7);
    // Two new entries, 0 and 1, plus the resumed entry 7.
    EXPECT_EQ(TakenEntries(), 3);

    std::vector<int> frames;
    // Each pass is one 0.2 s step made of two halves, so the resumed object can be seen alive at
    // 0.1 s and gone at 0.2 s. Four passes take the loop once past its three images and back to
    // 20.
    for (int step = 0; step < 4; ++step) {
        frames.push_back(loop.FrameNo);
        Frames(1, 0.1f);
        if (step == 0) {
            EXPECT_TRUE(resumedObject);
        }
        Frames(1, 0.1f);
        if (step == 0) {
            EXPECT_FALSE(resumedObject) << "the stored duration of 1 ends it after one step";
            EXPECT_EQ(Entry(7).link, 0);
        }
        if (step == 1) {
            EXPECT_FALSE(countedObject) << "duration 2 ends after two steps, not after five frames";
        }
    }
    EXPECT_EQ(frames, (std::vector<int>{20, 21, 22, 20}));
    EXPECT_EQ(Entry(0).duration, AnimationOverlay::Forever);
    EXPECT_EQ(TakenEntries(), 1);
}

TEST_F(AnimationOverlayTest, aFullTableGivesMinusOneAndTheAnimationTimesItselfWithoutFreeingAnyEntry) {
    for (int i = 0; i < TileMap::NO_OF_OVERLAYS; ++i) {
        // No link here equals 300, so the animation below finds neither an entry to resume nor a
        // free one. The duration of 9 would show up any countdown of an entry that is not its own.
        Entry(i) = {0, 500 + i, 9, 1, 1};
    }
    testing_support::LogCapture log;
    EXPECT_EQ(AnimationOverlay::CreateOverlayEntry(300, 4, 5, 3), -1);
    EXPECT_TRUE(log.Contains("Unable to create overlay control!")) << log.Joined();

    AnimationOverlay& overlay = Animated(300, 2);
    engine::Ref<engine::SceneObject> alive = &overlay.sceneObject();
    Frames(1, 0.0f);
    EXPECT_EQ(overlay.OverlayIndex, -1);
    EXPECT_EQ(overlay.Duration(), 2);
    // Steps end at 0.2 s and 0.4 s. The checks fall between them, at 0.3 s with one step left and
    // at 0.5 s after the end, so rounding in the summed frame times does not matter.
    Frames(3, 0.1f);
    EXPECT_TRUE(alive);
    EXPECT_EQ(overlay.Duration(), 1);
    Frames(2, 0.1f);
    EXPECT_FALSE(alive);
    for (int i = 0; i < TileMap::NO_OF_OVERLAYS; ++i) {
        EXPECT_EQ(Entry(i).link, 500 + i);
        EXPECT_EQ(Entry(i).duration, 9) << "entry " << i << " is not counted down";
    }
}

TEST_F(AnimationOverlayTest, anEffectWithoutAnAnimationGoesAfterItsFramesAndAFullListSpawnsNothing) {
    // GK1's item 462 is of a type that gets no overlay: the vapour trail's six frames still end it.
    engine::SceneObject* trail = Impact::SpawnHitImpact(462, {}, 56, 62);
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->GetComponent<AnimationOverlay>(), nullptr);
    engine::Ref<engine::SceneObject> alive = trail;
    ObjectLoaderInfo& record = *trail->GetComponent<ObjectInteraction>()->objectloaderinfo;
    // Images 56 to 61 last 1.2 s; the checks at 1.1 s and 1.3 s lie on either side of that.
    Frames(11, 0.1f);
    EXPECT_TRUE(alive);
    Frames(2, 0.1f);
    EXPECT_FALSE(alive) << "gone after 6 x 0.2 s";
    EXPECT_EQ(record.InUseFlag, 0);

    // Hit effects take their record from slot 256 on, so filling those slots is enough to leave
    // none for the spawn.
    for (size_t i = 256; i < records.size(); ++i) {
        records[i].InUseFlag = 1;
    }
    EXPECT_EQ(Impact::SpawnHitImpact(Impact::ImpactDamage(), {}, 46, 50), nullptr);
}

TEST_F(AnimationOverlayTest, aBillboardTurnsAlongTheLevelViewWithinEightUnitsOfTheCamera) {
    engine::SceneObject& sprite = Scene().CreateObject("_sprite");
    sprite.AddComponent<Billboard>();
    player->CameraPos = {0.0f, 0.0f, 0.0f};
    // The view direction points down at 45 degrees while dirForNPC is level. A sprite that
    // followed dir itself would tilt and miss the expected rotation.
    player->dir = glm::normalize(glm::vec3(1.0f, -1.0f, 0.0f));
    player->dirForNPC = {1.0f, 0.0f, 0.0f};
    const glm::quat east = glm::quatLookAtLH(glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat none(1.0f, 0.0f, 0.0f, 0.0f);
    struct Case {
        float distance;
        glm::vec3 dir;
        bool turns;
    };
    const Case cases[] = {
        {8.0f, player->dir, true}, {8.01f, player->dir, false}, {1.0f, glm::vec3(0.0f), false}, // no view direction
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // The rotation is reset for each case, or the turn made by the first would still be there
        // when the next expects none.
        sprite.transform().rotation(none);
        sprite.transform().position({0.0f, 0.0f, c.distance});
        player->dir = c.dir;
        Frames(1, 0.02f);
        const glm::quat got = sprite.transform().rotation();
        // A quaternion and its negative are the same rotation, hence the absolute value. The two
        // possible results are 90 degrees apart, with a dot product of about 0.71, so the check
        // cannot confuse them.
        EXPECT_NEAR(std::abs(glm::dot(got, c.turns ? east : none)), 1.0f, 1e-4f);
    }
}

} // namespace
