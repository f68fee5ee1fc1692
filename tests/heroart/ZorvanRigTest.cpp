/*
 * Loads the four hero rigs and checks that they agree on what a skin swap relies on: the same
 * animations, bones, slots and timings, images that resolve, and a standing pose of the expected
 * size. The tables at the top name the rigs, the animations and the contact times, and the tests
 * walk them after loading each rig through one helper. Each test builds a RenderWorld before it
 * loads anything, because images are loaded through the renderer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/skeleton/AnimationState.hpp"
#include "engine/skeleton/Skeleton.hpp"
#include "engine/skeleton/SkeletonData.hpp"
#include "render/RenderWorld.hpp"

namespace {
// The first entry doubles as the reference: the skin comparison measures the others against it,
// and the contact times are checked on it alone.
const char* const kSkins[] = {"rigs/zorvan.json", "rigs/zorvan_skin1.json", "rigs/zorvan_skin2.json",
                              "rigs/zorvan_skin3.json"};

const char* const kAnimations[] = {"Idle", "Run", "Jump", "Jump02", "Jump03", "DoubleJump", "Slice",
                                   "NormalAttack01", "NormalAttack02", "NormalAttack03", "JumpNormalAttack",
                                   "SkillJumpAttack", "SkillSumon", "Dead", "Hit"};

// When each blow lands ("hit") and the star leaves the hand ("throw"): the times the hero's
// controller aligns its hit windows with (assets/rigs/zorvan.md).
struct Contact {
    // The three fields mean that this animation must hold an event of this name at this time, in
    // seconds.
    const char* animation;
    const char* event;
    float time;
};
const Contact kContacts[] = {
    {"NormalAttack01", "hit", 0.10f}, {"NormalAttack02", "hit", 0.10f}, {"NormalAttack03", "hit", 0.12f},
    {"JumpNormalAttack", "hit", 0.10f}, {"SkillJumpAttack", "hit", 0.70f}, {"SkillSumon", "throw", 0.50f},
};

// Uses EXPECT because a gtest ASSERT can't be used in a function that returns a value. A failed
// load therefore still returns an empty handle, and callers must test it before using it.
SkeletonDataHandle LoadRig(const char* path) {
    std::string error;
    SkeletonDataHandle data = SkeletonData::Load(path, error);
    EXPECT_TRUE(data) << error;
    return data;
}
}  // namespace

TEST(ZorvanRig, EverySkinLoadsWithEveryAnimationAndItsImages) {
    RenderWorld world;  // images load through the renderer: a broken SVG fails the rig, naming the file
    for (const char* path : kSkins) {
        SCOPED_TRACE(path);
        SkeletonDataHandle data = LoadRig(path);
        // Moves on to the next skin, so one broken rig doesn't hide the results of the others.
        if (!data) continue;
        for (const char* name : kAnimations) {
            const AnimationData* a = data->FindAnimation(name);
            ASSERT_NE(a, nullptr) << name;
            EXPECT_GT(a->duration, 0.f) << name;
        }
        for (const SlotData& slot : data->slots())
            for (const AttachmentData& a : slot.attachments) {
                if (a.kind == AttachmentData::Kind::Image) {
                    EXPECT_TRUE(a.image) << slot.name << " " << a.imagePath;
                }
            }
    }
}

TEST(ZorvanRig, SkinsShareBonesSlotsAndTimings) {
    RenderWorld world;
    SkeletonDataHandle base = LoadRig(kSkins[0]);
    ASSERT_TRUE(base);
    // The reference is loaded a second time and compared with itself too, which also shows that
    // loading is repeatable.
    for (const char* path : kSkins) {
        SCOPED_TRACE(path);
        SkeletonDataHandle skin = LoadRig(path);
        ASSERT_TRUE(skin);
        // The counts must match before the loop, since it indexes both lists with the same i.
        ASSERT_EQ(skin->bones().size(), base->bones().size());
        for (size_t i = 0; i < base->bones().size(); ++i) EXPECT_EQ(skin->bones()[i].name, base->bones()[i].name);
        ASSERT_EQ(skin->slots().size(), base->slots().size());
        for (size_t i = 0; i < base->slots().size(); ++i) EXPECT_EQ(skin->slots()[i].name, base->slots()[i].name);
        for (const AnimationData& a : base->animations()) {
            const AnimationData* other = skin->FindAnimation(a.name);
            ASSERT_NE(other, nullptr) << a.name;
            EXPECT_FLOAT_EQ(other->duration, a.duration) << a.name;
        }
    }
}

TEST(ZorvanRig, ContactEventsAtTheDocumentedTimes) {
    RenderWorld world;
    SkeletonDataHandle data = LoadRig(kSkins[0]);
    ASSERT_TRUE(data);
    for (const Contact& c : kContacts) {
        const AnimationData* a = data->FindAnimation(c.animation);
        ASSERT_NE(a, nullptr) << c.animation;
        // Without this flag an animation with no matching event would pass, as the loop would
        // compare nothing. If an event name occurs twice, both must be at the listed time.
        bool found = false;
        for (const EventKey& e : a->events)
            if (e.name == c.event) {
                EXPECT_NEAR(e.time, c.time, 1e-4f) << c.animation;
                found = true;
            }
        EXPECT_TRUE(found) << c.animation << " has no '" << c.event << "' event";
    }
}

TEST(ZorvanRig, StandsAboutTwoPointSixTallWithSolesBelowTheCentre) {
    RenderWorld world;
    for (const char* path : kSkins) {
        SCOPED_TRACE(path);
        SkeletonDataHandle data = LoadRig(path);
        ASSERT_TRUE(data);
        Skeleton skeleton(data);
        AnimationState state(data);
        state.SetAnimation(0, "Idle", true);
        // A step of zero keeps Idle at its start. The order matters: Apply poses the bones,
        // UpdateWorldTransform carries that pose into world space, and only then is Bounds
        // measured.
        state.Update(0);
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
        Vec2 lo, hi;
        ASSERT_TRUE(skeleton.Bounds(lo, hi));
        // Soles (the image includes its outline) rest at -1.3; hair reaches about 1.3 above.
        EXPECT_NEAR(lo.y, -1.3f, 0.05f);
        // Soles at -1.3 and a height of 2.6 put the top at 1.3. The wider tolerance accepts
        // heights from 2.4 to 2.8, leaving room for skins with different hair.
        EXPECT_NEAR(hi.y - lo.y, 2.6f, 0.2f);
    }
}
