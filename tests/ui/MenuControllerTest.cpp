// The in-game menu through its real buttons: the panel stack, the leave-level confirmation,
// Esc, the sound and vibration buttons, and its fit on phone and desktop screens.
#include "ui/MenuController.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/GameAnalytics.h"
#include "game/GameTexts.h"
#include "game/ids/FontIds.h"
#include "game/ids/TextureIds.h"
#include "input/Controls.h"
#include "platform/audio/Audio.h"
#include "platform/core/SettingsStore.h"
#include "platform/render/Font.h"
#include "platform/render/RenderResources.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIRegistry.h"
#include "support/GameFixture.h"
#include "support/LayoutChecks.h"
#include "support/ScreenCases.h"
#include "ui/GUIController.h"

namespace pm {
namespace {

using test::ScreenCase;

// A finger's tap at the centre of an element, through the hit test.
void TapObject(Scene& scene, SceneObject& target) {
    // Brings the rects up to date first; a centre read from an old layout could miss the element.
    UI::UpdateLayout(scene);
    const glm::vec2 centre = RectTransform::Of(target).screenCenter();
    EventSystem& events = scene.Module<EventSystem>();
    // Down and up carry the same pointer id, so they make one press. No frame runs here: the
    // callers step afterwards.
    events.PointerDown(900, centre);
    events.PointerUp(900, centre);
}

class MenuControllerTest : public test::GameFixture {
protected:
    // A failed ASSERT in SetUp() keeps the test body from running, so the tests can use menu
    // without checking it.
    void SetUp() override {
        Start();
        engine->LoadLevelSection(1, 0);  // level 1 shows the menu button
        SkipIntro();
        menu = scene.FindObjectOfType<MenuController>();
        ASSERT_NE(menu, nullptr);
    }

    // Finds the object by its registered name and presses it through the hit test, so something
    // lying over it could take the tap. The ASSERT leaves this helper only; the test itself goes
    // on after a name that was not found.
    void Tap(const std::string& name) {
        SceneObject* o = scene.Module<UIRegistry>().Find(name);
        ASSERT_NE(o, nullptr) << name;
        TapObject(scene, *o);
        Step();
    }
    void TapBackOf(const Ref<CanvasGroup>& panel) {
        TapObject(scene, *panel->sceneObject().Find(MenuController::BACK_BUTTON));
        Step();
    }
    // Press and release each get a frame of their own, so a second Key() with the same name counts
    // as a new press. The Esc test relies on that.
    void Key(const std::string& name) {
        Input& input = scene.Module<Input>();
        input.QueueKey(name, true);
        Step();
        input.QueueKey(name, false);
        Step();
    }
    static bool Shown(const Ref<CanvasGroup>& g) {
        return g && UIRegistry::IsShown(g->sceneObject());
    }
    // The bottom panel comes first, the top one last. Raw pointers make the comparison ask for the
    // very same panels in the same order.
    std::vector<CanvasGroup*> Stack() const {
        std::vector<CanvasGroup*> out;
        for (const Ref<CanvasGroup>& p : menu->panels()) out.push_back(p.get());
        return out;
    }
    // The tests compare the total itself, not a difference, so SetUp() must not press anything
    // that plays this sound.
    int ButtonSounds() const {
        return scene.FindModule<Audio>()->recording()->CountPlays("Sounds/UI/button");
    }

    MenuController* menu = nullptr;
};

// The cases are steps of one session: each starts from the state the one before left, so they
// cannot be reordered or run alone. The step number in the messages tells how far it got.
TEST_F(MenuControllerTest, PanelsStackOverTheMainPanelAndBackUnstacksThem) {
    CanvasGroup* main = menu->mainPanel.get();
    CanvasGroup* howTo = menu->howToPlayPanel.get();
    enum Action { OPEN, HOW_TO, BACK_HOW_TO, BACK_MAIN };
    struct Case {
        Action action;
        std::vector<CanvasGroup*> stack;
        bool mainShown, howToShown;
    };
    const Case cases[] = {
        {OPEN, {main}, true, false},
        {HOW_TO, {main, howTo}, true, true},  // the main panel stays shown below
        {BACK_HOW_TO, {main}, true, false},
        {BACK_MAIN, {}, false, false},  // back from the last panel closes the menu
        {OPEN, {main}, true, false},    // and it opens on the main panel again
    };
    EXPECT_FALSE(menu->IsOpen());
    int step = 0;
    for (const Case& c : cases) {
        switch (c.action) {
            case OPEN:
                Tap("Open");
                break;
            case HOW_TO:
                Tap("OpenPanel");
                break;
            case BACK_HOW_TO:
                TapBackOf(menu->howToPlayPanel);
                break;
            case BACK_MAIN:
                Tap("BackPressed");
                break;
        }
        EXPECT_EQ(menu->IsOpen(), !c.stack.empty()) << "step " << step;
        EXPECT_EQ(Stack(), c.stack) << "step " << step;
        EXPECT_EQ(Shown(menu->mainPanel), c.mainShown) << "step " << step;
        EXPECT_EQ(Shown(menu->howToPlayPanel), c.howToShown) << "step " << step;
        ++step;
    }
    EXPECT_EQ(ButtonSounds(), 5);
}

TEST_F(MenuControllerTest, OpeningAnOpenMenuOnlyRepeatsTheFeedback) {
    const int pulses = fakes.haptics->pulses;
    // The second call must not push the main panel again, yet both calls pulse and sound.
    menu->Open();
    menu->Open();
    EXPECT_EQ(Stack(), std::vector<CanvasGroup*>{menu->mainPanel.get()});
    EXPECT_EQ(fakes.haptics->pulses, pulses + 2);
    EXPECT_EQ(ButtonSounds(), 2);
    // Play goes on behind the menu.
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(MenuControllerTest, LeavingAsksFirstAndNoKeepsPlaying) {
    GUIController& gui = *engine->guiController;
    Tap("Open");
    Tap("MainMenuPressed");
    ASSERT_TRUE(Shown(gui.alertCanvas));
    EXPECT_EQ(gui.alertTitleText->text, "Main Menu");
    EXPECT_EQ(gui.alertText->text, "Are you sure?");
    SceneObject& buttons = *gui.alertButtonCanvas;
    // Fatal, because children 0 and 1 are used next. The taps below rely on the same order:
    // alertButtonCanvas/0 is Yes, alertButtonCanvas/1 is No.
    ASSERT_EQ(buttons.childCount(), 2u);
    EXPECT_EQ(buttons.child(0)->GetComponentInChildren<Text>()->text, "Yes");
    EXPECT_EQ(buttons.child(1)->GetComponentInChildren<Text>()->text, "No");
    const glm::vec4 no = buttons.child(1)->GetComponent<Image>()->color;
    EXPECT_FLOAT_EQ(no.r, GUIController::PRIMARY_COLOR[0]);
    EXPECT_FLOAT_EQ(no.g, GUIController::PRIMARY_COLOR[1]);

    // No closes just the alert: the menu stays open over the running level and no quit is counted.
    // The second round can therefore press MainMenuPressed again without reopening the menu.
    Tap("alertButtonCanvas/1");
    EXPECT_FALSE(Shown(gui.alertCanvas));
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_NE(level(), nullptr);
    EXPECT_EQ(fakes.analytics->Count(GameAnalytics::LEVEL_QUIT), 0);

    Tap("MainMenuPressed");
    Tap("alertButtonCanvas/0");
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_TRUE(menu->panels().empty());
    // Yes unloads the level and counts one quit. The total is 1 at the end, so the declined
    // question added nothing.
    EXPECT_EQ(level(), nullptr);
    EXPECT_TRUE(gui.IsLevelSelectorShown());
    EXPECT_EQ(fakes.analytics->Count(GameAnalytics::LEVEL_QUIT), 1);
}

TEST_F(MenuControllerTest, YesWithAFurtherPanelOpenEmptiesTheStack) {
    menu->Open();
    // Two panels are on the stack when the question is answered; popping just the top one would
    // leave the main panel behind.
    menu->OpenPanel(menu->howToPlayPanel.get());
    menu->MainMenuPressed();  // the scene keeps this button on the main panel; the stack still
                              // holds
    Tap("alertButtonCanvas/0");
    EXPECT_FALSE(Shown(menu->howToPlayPanel));
    EXPECT_TRUE(menu->panels().empty());
    menu->Open();
    EXPECT_EQ(Stack(), std::vector<CanvasGroup*>{menu->mainPanel.get()});
    EXPECT_FALSE(Shown(menu->howToPlayPanel));
}

TEST_F(MenuControllerTest, AMenuLeftOpenDoesNotComeBackWithTheNextLevel) {
    Tap("Open");
    Tap("OpenPanel");
    // The next level is loaded without leaving through the menu, so the load itself must bring the
    // stack down.
    engine->LoadLevelSection(2, 0);
    Step();
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_TRUE(menu->panels().empty());
    EXPECT_FALSE(Shown(menu->howToPlayPanel));
}

// What Esc does depends on what is on top: with the menu closed it opens it, from a further panel
// it goes back to the main one, on the main panel it closes the menu, and under the confirmation
// it leaves everything as it is.
TEST_F(MenuControllerTest, EscOpensTheMenuAndGoesBackInsideIt) {
    Key("Escape");
    EXPECT_EQ(Stack(), std::vector<CanvasGroup*>{menu->mainPanel.get()});
    Tap("OpenPanel");
    Key("Escape");
    EXPECT_EQ(Stack(), std::vector<CanvasGroup*>{menu->mainPanel.get()});
    EXPECT_FALSE(Shown(menu->howToPlayPanel));

    // The confirmation covers the menu: Esc does not reach the panel under it.
    Tap("MainMenuPressed");
    Key("Escape");
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_TRUE(Shown(engine->guiController->alertCanvas));
    Tap("alertButtonCanvas/1");

    Key("Escape");
    EXPECT_FALSE(menu->IsOpen());
    Key("Escape");  // and again it opens
    EXPECT_TRUE(menu->IsOpen());
}

// The tap lands on the text, a child of the button, so the press has to reach the parent from
// there. A volume of 0 goes with the caption "Sound ON", the offer to turn it back on.
TEST_F(MenuControllerTest, ClicksOnTheCaptionsPressTheirButtons) {
    Tap("Open");
    Tap("soundMenuButtonText");
    EXPECT_EQ(scene.Module<Audio>().masterVolume(), 0);
    EXPECT_EQ(menu->soundMenuButtonText->text, "Sound ON");
    Tap("vibrationsMenuButtonText");
    EXPECT_FALSE(menu->vibrationOn());
    EXPECT_EQ(menu->vibrationsMenuButtonText->text, "Vibration ON");
    EXPECT_TRUE(menu->IsOpen());
}

// Each settings caption names what a tap will do, word for word; the icon beside it shows the
// state the setting is in now, so "Sound OFF" beside a sounding speaker reads as an offer.
TEST_F(MenuControllerTest, SettingsIconsShowTheStateWhileTheCaptionsNameTheAction) {
    Tap("Open");
    // This local struct hides the fixture's Step() in the test body; Tap() calls it from outside
    // that scope and still runs its frame.
    struct Step {
        const char* tap;
        std::string sound, soundIcon, vibration, vibrationIcon;
    };
    // The rows build on one another. Each tap turns one setting, and the columns of the other must
    // stay as they were: after the sound goes off, "Vibration OFF" still stands beside the on
    // icon.
    const Step steps[] = {
        {nullptr, "Sound OFF", TextureIds::ICON_SOUND_ON, "Vibration OFF",
         TextureIds::ICON_VIBRATION_ON},
        {"SoundMenuButtonTapped", "Sound ON", TextureIds::ICON_SOUND_OFF, "Vibration OFF",
         TextureIds::ICON_VIBRATION_ON},
        {"VibrationMenuButtonTapped", "Sound ON", TextureIds::ICON_SOUND_OFF, "Vibration ON",
         TextureIds::ICON_VIBRATION_OFF},
        {"SoundMenuButtonTapped", "Sound OFF", TextureIds::ICON_SOUND_ON, "Vibration ON",
         TextureIds::ICON_VIBRATION_OFF},
        {"VibrationMenuButtonTapped", "Sound OFF", TextureIds::ICON_SOUND_ON, "Vibration OFF",
         TextureIds::ICON_VIBRATION_ON},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.tap ? step.tap : "at start");
        if (step.tap) Tap(step.tap);
        EXPECT_EQ(menu->soundMenuButtonText->text, step.sound);
        EXPECT_EQ(menu->soundMenuButtonIcon->sprite, step.soundIcon);
        EXPECT_EQ(menu->vibrationsMenuButtonText->text, step.vibration);
        EXPECT_EQ(menu->vibrationsMenuButtonIcon->sprite, step.vibrationIcon);
        EXPECT_TRUE(UIRegistry::IsShown(menu->soundMenuButtonIcon->sceneObject()));
    }
}

// A fixture of its own, since MenuControllerTest starts the game in SetUp() and a test there would
// come too late to store settings.
class MenuStartTest : public test::GameFixture {};

TEST_F(MenuStartTest, StoredSettingsShowTheirStateFromTheStart) {
    // The two flags run opposite ways: Muted at 1 silences, Vibration at 0 switches off. Both have
    // to be stored before Start().
    SettingsStore(DataFolder::Default()).SetInt("Muted", 1);
    SettingsStore(DataFolder::Default()).SetInt("Vibration", 0);
    Start();
    MenuController& m = *scene.FindObjectOfType<MenuController>();
    EXPECT_EQ(m.soundMenuButtonText->text, "Sound ON");
    EXPECT_EQ(m.soundMenuButtonIcon->sprite, TextureIds::ICON_SOUND_OFF);
    EXPECT_EQ(m.vibrationsMenuButtonText->text, "Vibration ON");
    EXPECT_EQ(m.vibrationsMenuButtonIcon->sprite, TextureIds::ICON_VIBRATION_OFF);
}

// ---------------------------------------------------------------- vibration

struct VibrationCase {
    std::optional<int> stored;
    bool on;
};

class VibrationSettingTest : public test::GameFixture,
                             public ::testing::WithParamInterface<VibrationCase> {
protected:
    // Measures a difference, so one test can call it before and after each tap without the earlier
    // pulses counting.
    int PulsesOfARefusal() {
        const int before = fakes.haptics->pulses;
        engine->inventory.ConsumePowerUp(PowerUpType::HEAL);  // none held: refused with a pulse
        return fakes.haptics->pulses - before;
    }
};

TEST_P(VibrationSettingTest, StoredChoiceHoldsForEveryPulseAndTwoTapsRestoreIt) {
    const VibrationCase c = GetParam();
    if (c.stored) SettingsStore(DataFolder::Default()).SetInt("Vibration", *c.stored);
    Start();
    engine->LoadLevelSection(1, 0);
    SkipIntro();
    MenuController& menu = *scene.FindObjectOfType<MenuController>();
    // Opens a new store for each read instead of asking the menu. The default of -1 keeps a
    // missing entry apart from a stored 0.
    auto stored = [] { return SettingsStore(DataFolder::Default()).GetInt("Vibration", -1); };
    EXPECT_EQ(menu.vibrationOn(), c.on);
    EXPECT_EQ(menu.vibrationsMenuButtonText->text, c.on ? "Vibration OFF" : "Vibration ON");
    // By now the choice is stored in plain form: with nothing stored before the start, and with a
    // stored 2, this reads 1.
    EXPECT_EQ(stored(), c.on ? 1 : 0);
    EXPECT_EQ(PulsesOfARefusal(), c.on ? 1 : 0);

    // A tap must flip both what is stored and what is felt. The second tap restores the choice,
    // not the old number: a stored 2 ends as 1.
    menu.VibrationMenuButtonTapped();
    EXPECT_EQ(PulsesOfARefusal(), c.on ? 0 : 1);
    EXPECT_EQ(stored(), c.on ? 0 : 1);
    menu.VibrationMenuButtonTapped();
    EXPECT_EQ(PulsesOfARefusal(), c.on ? 1 : 0);
    EXPECT_EQ(stored(), c.on ? 1 : 0);
}

// Among these values only 0 means off; a missing entry, 1 and 2 all mean on.
INSTANTIATE_TEST_SUITE_P(Stored, VibrationSettingTest,
                         ::testing::Values(VibrationCase{std::nullopt, true},
                                           VibrationCase{1, true}, VibrationCase{0, false},
                                           VibrationCase{2, true}),
                         [](const ::testing::TestParamInfo<VibrationCase>& info) {
                             const std::optional<int>& stored = info.param.stored;
                             return stored ? "Stored" + std::to_string(*stored)
                                           : std::string("None");
                         });

// ---------------------------------------------------------------- layout

class MenuLayoutTest : public test::GameFixture,
                       public ::testing::WithParamInterface<ScreenCase> {};

bool Inside(const PixelRect& inner, const PixelRect& outer) {
    const float e = 0.5f;  // rounding of the scaled layout
    return inner.x >= outer.x - e && inner.y >= outer.y - e &&
           inner.x + inner.width <= outer.x + outer.width + e &&
           inner.y + inner.height <= outer.y + outer.height + e;
}

TEST_P(MenuLayoutTest, EveryPanelFitsTheSafeAreaWithThumbSizedButtons) {
    const ScreenCase c = GetParam();
    c.ApplyTo(scene.Module<Screen>());
    Start();
    MenuController& menu = *scene.FindObjectOfType<MenuController>();
    // The menu stays closed throughout; its panels have rects all the same once the layout is
    // computed.
    UI::UpdateLayout(scene);
    for (const Ref<CanvasGroup>& panel : {menu.mainPanel, menu.howToPlayPanel}) {
        SceneObject& box = panel->sceneObject();
        const PixelRect boxRect = RectTransform::Of(box).screenRect();
        EXPECT_TRUE(Inside(boxRect, c.safe)) << box.name();
        std::vector<SceneObject*> parts;
        // Walks the tree with an explicit stack of objects whose children are still to be listed.
        // The box goes on the stack but not into parts, so its descendants, at whatever depth, are
        // what gets checked against it.
        std::vector<SceneObject*> todo{&box};
        while (!todo.empty()) {
            SceneObject* o = todo.back();
            todo.pop_back();
            for (size_t i = 0; i < o->childCount(); ++i) {
                parts.push_back(o->child(i));
                todo.push_back(o->child(i));
            }
        }
        int buttons = 0;
        for (SceneObject* part : parts) {
            const PixelRect r = RectTransform::Of(*part).screenRect();
            EXPECT_TRUE(Inside(r, boxRect)) << box.name() << "/" << part->name();
            if (part->GetComponent<Button>()) {
                ++buttons;
                EXPECT_GE(r.height, 44.0f) << box.name() << "/" << part->name();
                EXPECT_GE(r.width, 44.0f) << box.name() << "/" << part->name();
            }
        }
        // Without this the size checks would pass on a panel in which no button was found.
        EXPECT_GE(buttons, 1) << box.name();
    }
    // A settings icon lies inside its button and clear of the caption's words.
    std::shared_ptr<Font> font = RenderResources::LoadFont(FontIds::FONT);
    ASSERT_TRUE(font);
    for (auto [icon, caption] :
         {std::pair{menu.soundMenuButtonIcon, menu.soundMenuButtonText},
          std::pair{menu.vibrationsMenuButtonIcon, menu.vibrationsMenuButtonText}}) {
        // Both captions of each setting are tried, since their widths can differ and the longer
        // one leaves the icon less room.
        for (bool on : {false, true}) {
            caption->text = caption == menu.soundMenuButtonText
                                ? GameTexts::SoundMenuButton(on)
                                : GameTexts::VibrationMenuButton(on);
            const PixelRect iconRect = RectTransform::Of(icon->sceneObject()).screenRect();
            const PixelRect button =
                RectTransform::Of(*caption->sceneObject().parent()).screenRect();
            EXPECT_TRUE(Inside(iconRect, button)) << caption->text;
            EXPECT_GE(std::min(iconRect.width, iconRect.height), 20.0f) << caption->text;
            const TextBlock words = test::LaidOut(*font, *caption);
            ASSERT_EQ(words.lines.size(), 1u) << caption->text;
            const PixelRect rect = RectTransform::Of(caption->sceneObject()).screenRect();
            // The left end of a centred line: half of the room the words leave lies before them.
            // In a rect at 100 and 200 wide, a line of 120 starts at 100 + 80 / 2 = 140, and the
            // icon has to end before that.
            const float left = rect.x + (rect.width - words.lines[0].width) / 2;
            EXPECT_LT(iconRect.x + iconRect.width, left) << caption->text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuLayoutTest, ::testing::ValuesIn(test::PhoneScreens()),
                         test::ScreenName);

}  // namespace
}  // namespace pm
