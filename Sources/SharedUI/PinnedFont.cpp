#include "SharedUI/PinnedFont.h"

#include <QCoreApplication>
#include <QStringList>

namespace velkin::PinnedFont {

namespace {

// Every program that draws with the pinned family links this file, so each
// sets up its substitutes as its application object is made, before any
// text is laid out.
void substituteScriptFamilies()
{
    QStringList substitutes;
    for (const char16_t* name : scriptFamilies)
        substitutes.append(QString::fromUtf16(name));
    QFont::insertSubstitutions(QString::fromUtf16(family), substitutes);
}

} // namespace

QFont make(double pixels, QFont::Weight weight, double logicalDpi)
{
    QFont font(QString::fromUtf16(family));
    font.setWeight(weight);
    font.setPointSizeF(pixels * 72 / logicalDpi);
    return font;
}

Q_COREAPP_STARTUP_FUNCTION(substituteScriptFamilies)

} // namespace velkin::PinnedFont
