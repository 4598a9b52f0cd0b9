/*
 * Supplies the tour's spoken lines and captions, the time a line stays up without speech, and the
 * conversion of a target to overlay coordinates. Nothing here keeps state or decides the order of
 * the beats.
 */
#include "Core/HomeLayout/HomeTourScript.h"

#include <QList>
#include <QStringView>

#include <algorithm>

namespace velkin::HomeTourScript {

QString lineOne()
{
    return QStringLiteral("this is home. every chat we have lands here, so you can pick any of them back up.");
}

QString lineOneWithIntroWozzles()
{
    return QStringLiteral("these are the two i sent off during the video. they keep working in the background and "
                          "land here when they're done.");
}

QString lineTwo(const ShortcutBinding& talk)
{
    // The binding's spoken form lands mid-sentence, between "hold" and a comma, so it has to read
    // as a phrase there.
    return QStringLiteral("and whenever you need me, hold ") + talk.said()
        + QStringLiteral(", or hold this, and just tell me.");
}

QString startersLine()
{
    return QStringLiteral("and from what you told me earlier, i made you a few more.");
}

QString startersLineWithoutNotes()
{
    return QStringLiteral("and i made you a few more to get you started.");
}

QString closingLine()
{
    return QStringLiteral("that's the tour. go do your thing, i'll be right here.");
}

QString refusedSend()
{
    return QStringLiteral("sorry, let me finish the tour first. you can send this right after!");
}

QString refusedShortcut()
{
    return QStringLiteral("sorry, i'll let you use the shortcut right after i'm done!");
}

double fallbackDuration(const QString& line)
{
    // Skipping empty parts keeps double spaces from counting as words. Five words come to 1.75 s
    // and are raised to 2; eighteen give 6.3 s.
    const auto words = QStringView(line).split(u' ', Qt::SkipEmptyParts).size();
    return std::max(double(words) * 0.35, 2.0);
}

QRectF overlayRect(const QRectF& screenRect, double padding, const QRectF& screenFrame)
{
    // With y up, the upper edge is y plus height; QRectF's own top() would give the lower one.
    const double screenTop = screenFrame.y() + screenFrame.height();
    const double targetTop = screenRect.y() + screenRect.height();
    // On a screen at 0, 0 sized 1440 by 900, a target at 100, 700 sized 200 by 50 with padding 6
    // becomes 94, 144 sized 212 by 62.
    return QRectF(screenRect.x() - screenFrame.x() - padding, screenTop - targetTop - padding,
        screenRect.width() + 2 * padding, screenRect.height() + 2 * padding);
}

} // namespace velkin::HomeTourScript
