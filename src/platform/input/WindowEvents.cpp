/*
 * Applies size and focus changes to the screen, the clock and the sound, then tells the observer,
 * dropping repeats first so that only real changes are passed on.
 */
#include "platform/input/WindowEvents.h"

#include "platform/audio/Audio.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"

namespace pm {

void WindowEvents::Resize(int width, int height) {
    if (width < 1 || height < 1) return;
    Screen& screen = scene_.Module<Screen>();
    if (screen.width() == width && screen.height() == height) return;
    screen.SetSize(width, height);
    Change c;
    c.kind = Change::Kind::RESIZE;
    c.width = width;
    c.height = height;
    Tell(c);
}

void WindowEvents::RequestResize(int width, int height) {
    Resize(width, height);
    // Called even when the screen already had this size. A backend reporting the same size back is
    // stopped by the comparison in Resize.
    if (resizeWindow) resizeWindow(width, height);
}

void WindowEvents::SetAway(bool away) {
    if (away == away_) return;
    away_ = away;
    Time::SetSuspended(away);
    // Only a scene that plays sound has anything to hold.
    if (Audio* audio = scene_.FindModule<Audio>()) audio->SetPaused(away);
    Change c;
    c.kind = Change::Kind::FOCUS;
    c.away = away;
    Tell(c);
}

void WindowEvents::Tell(Change change) {
    if (!observer) return;
    // Matches ScriptPlayer::WindowPhase: a change at count 9 is marked 10.
    change.frame = Time::frameCount() + 1;
    observer(change);
}

}  // namespace pm
