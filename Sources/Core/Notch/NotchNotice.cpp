/*
 * Builds the ready-made cards as plain values: each factory fills in the kind, title, body, button
 * and seconds in the order of the struct's fields. Nothing here shows a card, counts its seconds
 * or acts on its button. The glyph is derived from the kind alone, and the spoken text from the
 * title and body, so neither has to be set by a factory.
 */
#include "Core/Notch/NotchNotice.h"

#include "Core/Notch/NotchCopy.h"

namespace velkin {

namespace {

QString stoppedSendingSound(const QString& device)
{
    return device + QStringLiteral(" stopped sending sound.");
}

} // namespace

QString NotchNotice::symbol() const
{
    // There is no default case, so a compiler can warn when a new kind has no glyph. The empty
    // name below is reached only by a value outside the enum.
    switch (kind) {
    case Kind::Muted:
        return QStringLiteral("speaker.slash.fill");
    case Kind::MicSwitched:
    case Kind::NoMicrophone:
        return QStringLiteral("mic.fill");
    case Kind::SaveFailed:
        return QStringLiteral("doc");
    case Kind::ScreenUnseen:
        return QStringLiteral("photo");
    case Kind::KeysInX11WindowsOnly:
        return QStringLiteral("keyboard");
    }
    return {};
}

QString NotchNotice::spoken() const
{
    // The titles carry no full stop of their own because one is added here: "Your computer is
    // muted. The answer is on your clipboard."
    return title + QStringLiteral(". ") + body;
}

NotchNotice NotchNotice::muted()
{
    return { Kind::Muted, QStringLiteral("Your computer is muted"), QStringLiteral("The answer is on your clipboard."),
        QStringLiteral("Unmute"), 10 };
}

NotchNotice NotchNotice::micSwitched(const QString& from, const QString& to)
{
    // The new microphone goes in the title and the silent one in the body: from "Desk" to
    // "Headset" gives "Switched to Headset" and "Desk stopped sending sound."
    return { Kind::MicSwitched, QStringLiteral("Switched to ") + to, stoppedSendingSound(from), std::nullopt, 6 };
}

NotchNotice NotchNotice::noMicrophone(const QString& from)
{
    return { Kind::NoMicrophone, QStringLiteral("Your mic isn't working"), stoppedSendingSound(from),
        QStringLiteral("Choose a mic"), 10 };
}

NotchNotice NotchNotice::noInput(bool soundServerRuns)
{
    // Both cases share kind and title, so they show the same glyph; only a running sound server
    // gets the button for choosing a microphone.
    if (!soundServerRuns)
        return { Kind::NoMicrophone, QStringLiteral("I can't hear you"),
            QStringLiteral("No sound server is running. You can still type to me."), std::nullopt, 10 };
    return { Kind::NoMicrophone, QStringLiteral("I can't hear you"),
        QStringLiteral("The sound server has no mic. You can still type to me."), QStringLiteral("Choose a mic"), 10 };
}

NotchNotice NotchNotice::saveFailed(const SaveFailure& failure)
{
    return { Kind::SaveFailed, NotchCopy::saveFailedTitle(), NotchCopy::saveFailed(failure), std::nullopt, 10 };
}

NotchNotice NotchNotice::screenUnseen(bool sharingRefused)
{
    // The flag changes only the body; kind, title and the 12 seconds are the same either way.
    return { Kind::ScreenUnseen, QStringLiteral("I can't see your screen"),
        sharingRefused
            ? QStringLiteral("Screen sharing was not allowed. Allow it when I ask again after Velkin starts again, or "
                             "log in to an X11 session for me to see it; until then I answer without it.")
            : QStringLiteral("This Wayland desktop shows me no picture of it. Log in to an X11 session for me to see "
                             "it; until then I answer without it."),
        std::nullopt, 12 };
}

NotchNotice NotchNotice::keysInX11WindowsOnly()
{
    return { Kind::KeysInX11WindowsOnly, QStringLiteral("My shortcuts work only in X11 windows"),
        QStringLiteral("This Wayland desktop doesn't pass shortcuts on to me, so I hear them only while an X11 window "
                       "has the keyboard. You can still click the notch or type to me."),
        std::nullopt, 12 };
}

} // namespace velkin
