#pragma once

#include "Core/Support/SaveFailure.h"

#include <QString>

#include <optional>

namespace velkin {

// A short card that drops out of the notch to tell the user what happened
// outside the home panel.
struct NotchNotice {
    // Also what the card's button does.
    enum class Kind { Muted, MicSwitched, NoMicrophone, SaveFailed, ScreenUnseen, KeysInX11WindowsOnly };

    Kind kind = Kind::Muted;
    QString title;
    QString body;
    // The one button's title; none for a card without a button.
    std::optional<QString> button;
    // How long the card stays before it hides by itself.
    double seconds = 0;

    bool operator==(const NotchNotice&) const = default;

    // The name of the card's glyph: "speaker.slash.fill" for a muted
    // output, "mic.fill" for the microphone, "doc" for a file.
    QString symbol() const;
    // What a screen reader says as the card shows: its title and body.
    QString spoken() const;

    // A reply went unspoken because the sound output is off; the answer was
    // put on the clipboard.
    static NotchNotice muted();
    // The input moved from the microphone `from` to `to`.
    static NotchNotice micSwitched(const QString& from, const QString& to);
    // The microphone `from` went silent and no other took over.
    static NotchNotice noMicrophone(const QString& from);
    // The microphone could not start because there is nothing to record
    // from: the sound server offers no capture source, or no sound server
    // runs at all. Typing still works, and the card says so.
    static NotchNotice noInput(bool soundServerRuns);
    // What the user holds could not be saved; Velkin keeps it and saves
    // again. No button.
    static NotchNotice saveFailed(const SaveFailure& failure);
    // This desktop shows Velkin no picture of the screen (a Wayland session),
    // or the user did not allow it to share the screen: what to do about
    // it. No button.
    static NotchNotice screenUnseen(bool sharingRefused);
    // This Wayland desktop offers no global shortcuts: Velkin hears its
    // keys only while an X11 window has the keyboard. No button.
    static NotchNotice keysInX11WindowsOnly();
};

} // namespace velkin
