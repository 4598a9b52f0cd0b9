#include "Core/HomeLayout/ComposerLayout.h"

#include "Core/HomeLayout/HomeLayout.h"
#include "Core/Support/Text.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velkin::ComposerLayout {

std::optional<QString> draftLine(const QString& draft)
{
    const QStringList lines = draft.split(u'\n', Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return std::nullopt;
    QString line = Text::trimmedWhitespace(lines.first());
    if (line.isEmpty())
        return std::nullopt;
    return line;
}

QRectF morphBox(double progress, double width)
{
    const double p = std::clamp(progress, 0.0, 1.0);
    const double lift = std::sin(p * std::numbers::pi);
    const double pill = HomeLayout::typePillSize.width();
    // The field box's leading edge: the mic button and the gap before it.
    const double fieldX = HomeLayout::micButtonSize.width() + HomeLayout::fieldGap;
    const double pillX = HomeLayout::talkPillSize.width() + HomeLayout::composerGap;
    const double boxWidth = p * (width - fieldX - HomeLayout::fieldTrailing - pill) + pill;
    const double boxHeight = HomeLayout::typePillSize.height() + (morphAreaHeight - HomeLayout::typePillSize.height()) * lift;
    return { pillX - (pillX - fieldX) * p, morphAreaHeight - boxHeight, boxWidth, boxHeight };
}

int fieldLines(double textHeight)
{
    if (!(textHeight > 0))
        return 1;
    return std::clamp(static_cast<int>(std::ceil(textHeight / lineHeight)), 1, maximumLines);
}

} // namespace velkin::ComposerLayout
