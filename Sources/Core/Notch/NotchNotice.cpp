#include "Core/Notch/NotchNotice.h"

namespace velkin {

namespace {

QString stoppedSendingSound(const QString& device)
{
    return device + QStringLiteral(" stopped sending sound.");
}

} // namespace

QString NotchNotice::symbol() const
{
    return kind == Kind::Muted ? QStringLiteral("speaker.slash.fill") : QStringLiteral("mic.fill");
}

NotchNotice NotchNotice::muted()
{
    return { Kind::Muted, QStringLiteral("Your computer is muted"), QStringLiteral("The answer is on your clipboard."),
        QStringLiteral("Unmute"), 10 };
}

NotchNotice NotchNotice::micSwitched(const QString& from, const QString& to)
{
    return { Kind::MicSwitched, QStringLiteral("Switched to ") + to, stoppedSendingSound(from), std::nullopt, 6 };
}

NotchNotice NotchNotice::noMicrophone(const QString& from)
{
    return { Kind::NoMicrophone, QStringLiteral("Your mic isn't working"), stoppedSendingSound(from),
        QStringLiteral("Choose a mic"), 10 };
}

} // namespace velkin
