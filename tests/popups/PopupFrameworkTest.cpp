/*
 * Runs the game's popups in a headless level and checks how they open, close, stack and react to
 * the back key, clicks and stopped time. Tests open popups through the popup manager or the level
 * UI, step frames and read the result. Popup::currentStep is the shared count of open popups, so 0
 * means that the last one has closed. Presses and clicks queued with Back and Click act at the
 * start of the next frame, so a frame must run before their effect can be checked. Notices and
 * scene changes that touch the popup layer are covered too.
 */
#include <SDL_keycode.h>

#include <functional>

#include "engine/input/Input.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Text.hpp"

#include "popups/PopupScene.hpp"
#include "engine/core/Time.hpp"
#include "ui/ConfirmPopup.hpp"
#include "ui/LosePopup.hpp"
#include "ui/MessagePopup.hpp"
#include "ui/PausePopup.hpp"
#include "ui/SaveMePopup.hpp"
#include "ui/WinPopup.hpp"

namespace {

// 0.4 s of real time at 60 frames per second, and the frame in which a tween created this frame
// first advances.
constexpr int kAnimFrames = 24 + 1;

// An empty reference gives null instead of being dereferenced. The tests use the result unchecked,
// so pass only references that the manager has filled.
Popup* PopupOf(const Ref<GameObject>& go) { return go ? go->GetComponent<Popup>() : nullptr; }

// The opener takes the scene as an argument because the table is built before any scene exists.
struct OpenCase {
    const char* name;
    std::function<GameObject*(PopupScene&)> open;  // opens, returns the popup's object
};

// The message popup is opened by activating its object directly; the other rows call an opener.
// Popups that are not kept in a manager field, such as the first offer, have their own tests
// below.
const OpenCase kOpenCases[] = {
    {"confirm", [](PopupScene& s) { s.pm()->OpenPopupConfirm("Sure?", [] {}); return s.pm()->confirmPopup.Get(); }},
    {"upgrade", [](PopupScene& s) { s.pm()->OpenPopupUpgrade(); return s.pm()->upgradePopup.Get(); }},
    {"upgradeConfirm", [](PopupScene& s) { s.pm()->OpenPopupUpgradeConfirm(TypeUpgrade::Energy, nullptr); return s.pm()->confirmUpgradePopup.Get(); }},
    {"skin", [](PopupScene& s) { s.pm()->OpenChangeSkinPopup(true); return s.pm()->changeSkinPopup.Get(); }},
    {"freeCoin", [](PopupScene& s) { s.pm()->OpenFreeCoinPopup(); return s.pm()->freeCoinPopup.Get(); }},
    {"addCoin", [](PopupScene& s) { s.pm()->OpenAddCoinPopup(); return s.pm()->addCoinPopup.Get(); }},
    {"message", [](PopupScene& s) { s.pm()->messagePopup->SetActive(true); return s.pm()->messagePopup.Get(); }},
    {"pause", [](PopupScene& s) { s.gui()->OpenPopupPause(); return s.gui()->pausePopup.Get(); }},
    {"saveMe", [](PopupScene& s) { s.gui()->OpenPopupSaveMe(); return s.gui()->saveMePopup.Get(); }},
    {"win", [](PopupScene& s) { s.gui()->OpenPopupWin(); return s.gui()->winPopup.Get(); }},
    {"lose", [](PopupScene& s) { s.gui()->OpenPopupLose(); return s.gui()->losePopup.Get(); }},
};

TEST(PopupFramework, EveryPopupOpensAndClosesWithinItsAnimationAlsoWithTimeStopped) {
    // A zoom driven by scaled time would never end at scale 0: Until would give up after 600
    // frames and return -1, which fails the lower bounds below.
    for (float timeScale : {1.f, 0.f}) {
        for (const OpenCase& c : kOpenCases) {
            // A new scene per case keeps one popup's count and time scale out of the next case.
            PopupScene s;
            Time::SetTimeScale(timeScale);
            GameObject* go = c.open(s);
            ASSERT_NE(go, nullptr) << c.name;
            Popup* p = go->GetComponent<Popup>();
            EXPECT_EQ(Popup::currentStep, 1) << c.name;
            EXPECT_TRUE(p->isAnimating) << c.name;
            // Until returns 0 if the condition already holds and -1 if it never does, so the lower
            // bound of 1 rejects both a popup that skips its animation and one that hangs.
            const int opened = s.Until([&] { return !p->isAnimating; });
            EXPECT_GE(opened, 1) << c.name;
            EXPECT_LE(opened, kAnimFrames) << c.name << " at time scale " << timeScale;
            // The zoom must land on exactly 1, not merely close to it, or the content would stay
            // slightly off size.
            EXPECT_EQ(go->transform()->Find("Content")->localScale().x, 1.f) << c.name;
            // Close it the way the player can: its own close, else any way the popup offers.
            p->ClosePopupAnim([go] { go->SetActive(false); });
            // Waits for both effects of the close: the shared count going back to 0 and the
            // callback hiding the object.
            const int closed = s.Until([&] { return Popup::currentStep == 0 && !go->activeSelf(); });
            EXPECT_GE(closed, 1) << c.name;
            EXPECT_LE(closed, kAnimFrames) << c.name << " at time scale " << timeScale;
        }
    }
}

TEST(PopupFramework, TheLayerStartsWithEveryReusablePopupClosedAndUncounted) {
    PopupScene s;
    PopupManager* pm = s.pm();
    // Pointers to the references, so that the loop reads the manager's own fields without copying
    // them.
    for (const Ref<GameObject>* p : {&pm->upgradePopup, &pm->confirmUpgradePopup, &pm->confirmPopup, &pm->changeSkinPopup,
                                     &pm->messagePopup, &pm->freeCoinPopup, &pm->addCoinPopup}) {
        ASSERT_TRUE(*p);
        EXPECT_FALSE((*p)->activeSelf()) << (*p)->name();
        EXPECT_EQ(PopupOf(*p)->popupStep, 0);
    }
    EXPECT_EQ(Popup::currentStep, 0);
    // Init again (the next scene) makes nothing new.
    const uint64_t id = pm->confirmPopup->InstanceId();
    // A repeated Init must keep the existing object. Comparing instance ids shows this, as a
    // rebuilt popup would carry another id.
    pm->Init();
    EXPECT_EQ(pm->confirmPopup->InstanceId(), id);
    EXPECT_EQ(Popup::currentStep, 0);
}

// The second confirm request comes 5 frames in, during the 25-frame zoom. It must be dropped
// whole, its text included, and the count must end at 2 (confirm and pause), not 4.
TEST(PopupFramework, OpeningAnOpenPopupChangesNothing) {
    PopupScene s;
    s.pm()->OpenPopupConfirm("First?", [] {});
    s.Frames(5);
    s.pm()->OpenPopupConfirm("Second?", [] {});
    s.gui()->OpenPopupPause();
    s.Frames(2);
    s.gui()->OpenPopupPause();
    s.Frame();
    EXPECT_EQ(Popup::currentStep, 2);
    EXPECT_EQ(s.pm()->confirmPopup->GetComponent<ConfirmPopup>()->text->text(), "First?");
}

TEST(PopupFramework, TheBackKeyClosesOnlyTheTopPopupAndWaitsForItsFade) {
    PopupScene s;
    s.pm()->OpenFreeCoinPopup();
    // Lets the lower popup finish its zoom, so that only the upper one is still animating when the
    // key is pressed.
    s.Frames(kAnimFrames);
    s.pm()->OpenPopupConfirm("Sure?", [] {});
    Popup* lower = PopupOf(s.pm()->freeCoinPopup);
    Popup* upper = PopupOf(s.pm()->confirmPopup);
    // During the upper one's zoom the key does nothing.
    s.Back();
    // The queued press is delivered in the first of these three frames, well inside the upper
    // popup's zoom.
    s.Frames(3);
    EXPECT_FALSE(upper->isClicked);
    s.Frames(kAnimFrames);
    ASSERT_FALSE(upper->isAnimating);
    // Held down: the upper closes once; the lower closes only once the upper's fade has ended.
    Input::Key(SDLK_ESCAPE, true);
    // Input::Key sets a held state that lasts until it is released below, unlike Back, which
    // queues a single press.
    s.Frame();
    EXPECT_TRUE(upper->isClicked);
    EXPECT_FALSE(lower->isClicked);
    const int upperGone = s.Until([&] { return !upper->gameObject()->activeSelf(); });
    EXPECT_LE(upperGone, kAnimFrames);
    // The upper popup has left the count and the lower one is still in it, although the key was
    // down during the whole fade.
    EXPECT_EQ(Popup::currentStep, 1);
    // The key is still held, so one frame without a popup above is enough for the lower one to
    // take it.
    s.Frame();
    EXPECT_TRUE(lower->isClicked);
    s.Until([&] { return Popup::currentStep == 0; });
    Input::Key(SDLK_ESCAPE, false);
    EXPECT_FALSE(lower->gameObject()->activeSelf());
}

// The back key has two roles here: with the count at 0 it opens the pause popup and stops time,
// and with that popup on top it closes it.
TEST(PopupFramework, WithNoPopupOpenTheBackKeyPausesTheLevelAndClosesThePauseAgain) {
    PopupScene s;
    s.Back();
    s.Frames(2);
    ASSERT_TRUE(s.gui()->pausePopup->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.f);
    // Another press during the zoom neither closes it nor opens a second one.
    s.Back();
    s.Frames(2);
    // A count of 0 would mean that the press closed the popup, and 2 that it opened another.
    EXPECT_EQ(Popup::currentStep, 1);
    s.Frames(kAnimFrames);
    s.Back();
    // One frame delivers the press. Time and the pause flag must change in that frame, long before
    // the closing animation is over.
    s.Frame();
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(s.gm()->isGamePause) << "cleared as time runs again, while the popup still closes";
    EXPECT_TRUE(s.gui()->pausePopup->activeSelf());
    s.Until([&] { return Popup::currentStep == 0; });
    EXPECT_FALSE(s.gm()->isGamePause);
    EXPECT_FALSE(s.gui()->pausePopup->activeSelf());
}

TEST(PopupFramework, ResumingClearsThePauseAtOnceWhileThePopupStillAnimatesAtTimeScaleZero) {
    PopupScene s;
    s.gui()->OpenPopupPause();
    s.Frames(kAnimFrames);
    ASSERT_EQ(Time::timeScale(), 0.f);
    s.Click("PauseResumeButton");
    // The resume click takes effect in this frame, so gameplay restarts while the popup is still
    // visible and fading.
    s.Frame();
    EXPECT_FALSE(s.gm()->isGamePause);
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_TRUE(s.gui()->pausePopup->activeSelf());
    s.Until([&] { return !s.gui()->pausePopup->activeSelf(); });
    EXPECT_EQ(Popup::currentStep, 0);
}

TEST(PopupFramework, AConfirmedQuestionRunsItsActionOnceAfterTheClose) {
    PopupScene s;
    int answered = 0;
    // The counter is captured by reference, so a second run of the action would show up as 2.
    s.pm()->OpenPopupConfirm("Sure?", [&] { ++answered; });
    s.Frames(kAnimFrames);
    s.Click("ConfirmOKButton");
    s.Frame();
    // The first click has already started the close. Another OK and a Cancel during the animation
    // must neither run the action again nor disturb the close.
    s.Click("ConfirmOKButton");
    s.Click("ConfirmCancelButton");
    s.Until([&] { return Popup::currentStep == 0; });
    EXPECT_EQ(answered, 1);
    // The stored action stays for a question asked without one; Cancel never runs it.
    s.pm()->OpenPopupConfirm("Again?");
    // The question is open again without an action of its own. Cancelling it must leave the
    // counter at 1.
    s.Frames(kAnimFrames);
    s.Click("ConfirmCancelButton");
    s.Until([&] { return Popup::currentStep == 0; });
    EXPECT_EQ(answered, 1);
}

TEST(PopupFramework, NoticesCloserThanASecondAreDroppedAndTheyClearUpAfterThemselves) {
    PopupScene s;
    // Counts the layer's children named TextInfo; the comparison adds 1 for a match and 0
    // otherwise.
    auto notices = [] {
        int n = 0;
        std::vector<GameObject*> roots;
        for (Transform* c : PopupManager::Instance()->transform()->children()) n += c->gameObject()->name() == "TextInfo";
        return n;
    };
    s.pm()->ShowTextInfo("one");
    // 30 frames are half a second, so "two" comes too early and is dropped.
    s.Frames(30);
    s.pm()->ShowTextInfo("two");
    s.Frame();
    EXPECT_EQ(notices(), 1);
    // With the 31 frames before, 71 frames or about 1.2 s have passed since "one". "three" is
    // accepted while "one" is still on screen, which makes two.
    s.Frames(40);
    s.pm()->ShowTextInfo("three");
    s.Frame();
    EXPECT_EQ(notices(), 2);
    s.Frames(120);
    EXPECT_EQ(notices(), 0);
    // With time stopped the gap never runs out.
    s.pm()->ShowTextInfo("four");
    // 120 frames at scale 0 are two seconds of real time but none of scaled time. The notice's own
    // animation still finishes, while the gap before the next notice does not shrink.
    Time::SetTimeScale(0);
    s.Frames(120);
    s.pm()->ShowTextInfo("five");
    s.Frame();
    Time::SetTimeScale(1);
    EXPECT_EQ(notices(), 0) << "four has floated away; five was dropped";
}

}  // namespace

namespace {

TEST(PopupFramework, TheFirstOfferOpensBelowTheLayersTopChildAndGoesAwayWhenClosed) {
    PopupScene s;
    Transform* layer = s.pm()->transform();
    // Remembered before opening, to prove that the offer slips in beneath this child and does not
    // cover it.
    Transform* topBefore = layer->GetChild(layer->childCount() - 1);
    s.pm()->OpenFirstOfferPopup();
    Transform* offer = layer->GetChild(layer->childCount() - 2);
    EXPECT_EQ(offer->gameObject()->name(), "FirstOfferPopup");
    EXPECT_EQ(layer->GetChild(layer->childCount() - 1), topBefore);
    s.Frames(kAnimFrames);
    s.Click("FirstOfferCloseButton");
    // The reference is taken while the object lives and turns empty once it is destroyed, which is
    // what the wait below tests.
    Ref<GameObject> gone = offer->gameObject();
    // The limit leaves two frames beyond the 25 of the animation. Running into it only returns -1,
    // so the check after it decides.
    s.Until([&] { return !gone; }, kAnimFrames + 2);
    EXPECT_FALSE(gone);
    EXPECT_EQ(Popup::currentStep, 0);
}

TEST(PopupFramework, TheUnlockMessageRunsItsActionAfterClosingAndStays) {
    PopupScene s;
    int closed = 0;
    s.pm()->OpenUnlockSkinPopup([&] { ++closed; });
    // The popup is only hidden on closing, not destroyed, so this pointer can still be used at the
    // end.
    auto* msg = GameObject::Find("UnlockSkinPopup")->GetComponent<MessagePopup>();
    EXPECT_EQ(msg->text->text(), "Congratulation. You have been unlocked this skin.");
    s.Frames(kAnimFrames);
    s.Click("UnlockSkinCloseButton");
    s.Until([&] { return Popup::currentStep == 0; });
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(msg->gameObject()->activeSelf());
}

TEST(PopupFramework, PressingPlayTwiceStartsOneSceneChange) {
    PopupScene s;
    PlayerPrefs::SetInt("Tutorial", 1);  // past the first start's tutorial
    // Taken after the scene's own load, so one change to the map must raise it by exactly 1.
    const int loads = s.harness().engine().scenes().loadCount();
    // Both calls fall in the same frame, before the first change could have left the scene.
    s.gui()->Play();
    s.gui()->Play();
    ASSERT_GE(s.Until([&] { return s.scene() == "MapSelection"; }, 600), 0);
    EXPECT_EQ(s.harness().engine().scenes().loadCount(), loads + 1);
}

}  // namespace

namespace {

TEST(PopupFramework, ANoticeCaughtByASceneChangeDoesNotStayOnScreen) {
    PopupScene s;
    s.pm()->ShowTextInfo("leaving");
    s.Frames(5);
    // With its tweens killed, the notice's animation can no longer finish and remove it, so the
    // scene change has to.
    Tween::KillAll();  // as the fading panel does before it loads
    s.Load(PopupScene::kNext);
    int left = 0;
    for (Transform* c : s.pm()->transform()->children()) left += c->gameObject()->name() == "TextInfo";
    EXPECT_EQ(left, 0);
}

}  // namespace
