// Every text the player reads (captions, alert titles and bodies, inline messages, tutorial
// lines), word for word, in one place, so a translation touches this file only.
#pragma once

#include <string>
#include <string_view>

namespace pm::GameTexts {

inline constexpr const char* GAME_TITLE = "Pebblemoor";
// Under the title while the first level is being built.
inline constexpr const char* LOADING = "Loading...";
inline constexpr const char* OK = "OK";
inline constexpr const char* WAIT = "WAIT";  // on a spell that is recharging

// Notices before the levels that bring a new spell.
inline constexpr const char* NEW_SPELL_TITLE = "New spell";
inline constexpr const char* NEW_SPELL_ICE =
    "The ice spell has a lower damage but it slows down your enemy";
inline constexpr const char* NEW_SPELL_AREA =
    "Press the area spell icon and an enemy at the same time to attack from the distance";

// Inline messages of a refused cast.
inline constexpr const char* TAP_SPELL_AND_ENEMY = "TAP SPELL & ENEMY\nAT THE SAME TIME";
inline constexpr const char* TOO_FAR_AWAY = "TOO FAR AWAY";

// Power-ups: the offer before a level and the bonus.
inline constexpr const char* POWER_UP_ALERT_TITLE = "Power-up";
inline constexpr const char* POWER_UP_ALERT_TEXT = "Watch a video to get a random power-up?";
inline constexpr const char* POWER_UP_ALERT_WATCH = "Watch";
inline constexpr const char* POWER_UP_ALERT_PLAY = "Play";
inline constexpr const char* POWER_UP_BONUS_TITLE = "Power-up Bonus";
// A power-up's name as a sentence needs it ("a Heal").
inline constexpr const char* POWER_UP_HEAL_NAME = "a Heal";
inline constexpr const char* POWER_UP_DAMAGE_NAME = "a Damage";
inline constexpr const char* POWER_UP_AIM_NAME = "an Auto-aim";
inline std::string PowerUpWon(std::string_view name) {
    return "You got " + std::string(name) + " power-up.";
}
inline std::string PowerUpDailyBonus(std::string_view name) {
    return "Thank you for playing with Pebblemoor! Here's " + std::string(name) +
           " power-up for free:";
}

// A save or settings file that could not be read, said once at start; a data folder that
// cannot be made, said in an alert before play goes on without saving.
inline constexpr const char* SAVE_KEPT_ASIDE = "Your saved progress was damaged; a copy was kept.";
inline constexpr const char* SAVE_LEFT_ALONE = "Your saved progress could not be read; it is kept.";
inline constexpr const char* SETTINGS_KEPT_ASIDE =
    "Your settings could not be read; a copy was kept.";
inline constexpr const char* SETTINGS_LEFT_ALONE =
    "Your settings could not be read; the defaults are used.";
// A save that could not be written: the old file stays and the next save tries again. The
// reason in words completes the sentence.
inline constexpr const char* SAVE_FAILED_DISK_FULL = "the disk is full";
inline constexpr const char* SAVE_FAILED_READ_ONLY = "the disk is read-only";
inline constexpr const char* SAVE_FAILED_DENIED = "access was denied";
inline constexpr const char* SAVE_FAILED_DISK_ERROR = "the disk failed";
inline constexpr const char* SAVE_FAILED_OTHER = "the disk refused it";
inline std::string SaveFailed(std::string_view reason) {
    return "Your progress could not be saved: " + std::string(reason) + ".";
}
inline constexpr const char* NO_DATA_FOLDER_TITLE = "Progress is not saved";
inline std::string NoDataFolder(std::string_view folder, std::string_view reason) {
    return "The folder for saved games (" + std::string(folder) +
           ") cannot be created: " + std::string(reason) +
           ". You can play, but nothing will be saved.";
}

// Death and continue.
inline constexpr const char* DEATH_ALERT_TITLE = "You died";
inline constexpr const char* DEATH_ALERT_TEXT = "Watch a video to continue where you fell?";
inline constexpr const char* DEATH_ALERT_CONTINUE = "Continue";
inline constexpr const char* DEATH_ALERT_GIVE_UP = "Give up";
// The countdown after a watched video: 3, 2, 1, then the player stands up.
inline std::string ContinueIn(int seconds) {
    return "Continue in " + std::to_string(seconds) + "...";
}

// The rewarded video on screen: its countdown, close button and the promotion's lines.
inline std::string RewardIn(int seconds) {
    return "Reward in " + std::to_string(seconds);
}
inline constexpr const char* REWARD_EARNED = "Reward earned!";
inline constexpr const char* VIDEO_SKIP = "Skip";
inline constexpr const char* VIDEO_CLOSE = "Close";
inline constexpr const char* PROMO_JUMP = "Jump from cell to cell";
inline constexpr const char* PROMO_CAST = "Cast fire and ice";
inline constexpr const char* PROMO_STARS = "Win up to three stars";

// The counter of the HUD: "3/12 MONSTERS".
inline std::string MonsterCount(int killed, int total) {
    return std::to_string(killed) + "/" + std::to_string(total) + " MONSTERS";
}

// The menu's sound button names what it will do: while muted it offers sound on.
inline std::string SoundMenuButton(bool muted) {
    return std::string("Sound ") + (muted ? "ON" : "OFF");
}

// The level selector's difficulty buttons, easiest first.
inline constexpr const char* DIFFICULTY_NAMES[] = {"Easy", "Normal", "Hard"};
// A locked level or difficulty, tapped: what opens it.
inline std::string LockedLevel(std::string_view levelBefore, std::string_view level) {
    return "Earn a star on " + std::string(levelBefore) + " to open " + std::string(level);
}
inline std::string LockedDifficulty(std::string_view level, std::string_view difficultyBelow,
                                    std::string_view difficulty) {
    return "Win " + std::string(level) + " on " + std::string(difficultyBelow) + " to open " +
           std::string(difficulty);
}

// The results panel: its heading, the captions of its lines and its buttons.
inline constexpr const char* RESULTS_SCORE_TITLE = "Score";
inline constexpr const char* RESULTS_TIME = "Time";
inline constexpr const char* RESULTS_ACCURACY = "Accuracy";
inline constexpr const char* RESULTS_POWER_UPS = "Power-ups";
inline constexpr const char* RESULTS_CONTINUES = "Continues";
inline constexpr const char* RESULTS_TOTAL = "Total";
inline constexpr const char* RESULTS_BEST = "Best";
// Under the time score, so the figure reads as points, not seconds.
inline constexpr const char* RESULTS_TIME_CAPTION = "time bonus";
// Beside the best line when this result beats the best stored before it.
inline constexpr const char* RESULTS_NEW_BEST = "New best!";
inline constexpr const char* RESULTS_SHARE = "Share";
inline constexpr const char* RESULTS_NICE_JOB = "Nice job!";
// What the next star asks for: an accuracy in percent and a time score.
inline std::string NextStarAt(int accuracy, int timeScore) {
    return "Next star at:\n" + std::to_string(accuracy) + "% Accuracy, " +
           std::to_string(timeScore) + " Time";
}
// The share button's brag.
inline std::string ShareResult(int totalScore, std::string_view levelName, std::string_view url) {
    return "OMG! I scored " + std::to_string(totalScore) + " in #pebblemoor " +
           std::string(levelName) + " -> " + std::string(url);
}
inline constexpr const char* SHARE_CHOOSER_TITLE = "Select sharing app";
// A desktop shares by copying to the clipboard; no share sheet appears, so we say so.
inline constexpr const char* SHARE_COPIED = "Copied to the clipboard";

// The menu. Its settings buttons name what a tap will do, like the sound button.
inline constexpr const char* MENU_TITLE = "Menu";
inline constexpr const char* MENU_RESUME = "Resume";
inline constexpr const char* MENU_HOW_TO_PLAY = "How to play";
inline constexpr const char* MENU_LEAVE_LEVEL = "Leave level";
inline constexpr const char* MENU_BACK = "Back";
inline std::string VibrationMenuButton(bool vibrationOn) {
    return std::string("Vibration ") + (vibrationOn ? "OFF" : "ON");
}
// Shown once, at a game controller's first input.
inline constexpr const char* PAD_HINT =
    "Gamepad: stick moves, hold A, B or X and aim to cast, Start for the menu";
// The settings panel's buttons say the state a setting is in; a tap changes it.
inline constexpr const char* MENU_SETTINGS = "Settings";
inline std::string LeftHandedMenuButton(bool on) {
    return std::string("Left-handed: ") + (on ? "On" : "Off");
}
inline std::string ReducedMotionMenuButton(bool on) {
    return std::string("Calmer effects: ") + (on ? "On" : "Off");
}
inline std::string UIScaleMenuButton(int percent) {
    return "UI size: " + std::to_string(percent) + "%";
}
inline constexpr const char* LEAVE_ALERT_TITLE = "Main Menu";
inline constexpr const char* LEAVE_ALERT_TEXT = "Are you sure?";
inline constexpr const char* LEAVE_ALERT_YES = "Yes";
inline constexpr const char* LEAVE_ALERT_NO = "No";
// "How to play": one line per control.
inline constexpr const char* HOW_TO_MOVE = "Drag anywhere to move";
inline constexpr const char* HOW_TO_CAST = "Hold a spell and drag to cast";
inline constexpr const char* HOW_TO_AREA = "Hold the area spell, tap an enemy";
inline constexpr const char* HOW_TO_ZOOM = "Pinch with two fingers to zoom";

// Tutorial lines, one per step.
inline constexpr const char* TUTORIAL_TAP_AND_HOLD = "Tap and hold the blinking area";
inline constexpr const char* TUTORIAL_TAP_AND_HOLD_AGAIN = "Tap and hold the blinking area again";
inline constexpr const char* TUTORIAL_DRAG_RIGHT = "Drag right to move right";
inline constexpr const char* TUTORIAL_DRAG_LEFT = "Drag left to move left";
inline constexpr const char* TUTORIAL_DRAG_UP = "Drag up to move up";
inline constexpr const char* TUTORIAL_DRAG_DOWN = "Drag down to move down";
inline constexpr const char* TUTORIAL_MOVE_TO_MARKER = "Move to the red marker";
inline constexpr const char* TUTORIAL_ATTACK_BUTTON =
    "Tap and hold down the attack button on the left";
inline constexpr const char* TUTORIAL_SWIPE_TO_ATTACK = "Swipe to attack, try to kill the monster";
inline constexpr const char* TUTORIAL_HEALTH = "Increase your health by pressing health power-up";
inline constexpr const char* TUTORIAL_COMPLETED =
    "You\u2019ve completed the tutorial. Let\u2019s try some real action!";

}  // namespace pm::GameTexts
