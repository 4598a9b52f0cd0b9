#include "Core/Intro/IntroLayout.h"

#include "Core/Intro/BuddyPalette.h"

namespace velkin::IntroLayout {

double dotX(const QString& hex)
{
    const QStringList& colours = BuddyPalette::colours();
    const qsizetype found = colours.indexOf(hex);
    const qsizetype index = found < 0 ? 1 : found;
    return middleX + (double(index) - double(colours.size() - 1) / 2) * dotSpacing;
}

} // namespace velkin::IntroLayout
