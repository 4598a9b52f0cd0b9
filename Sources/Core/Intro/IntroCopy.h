#pragma once

#include <QString>

// The intro card's sentences, as they stand.
namespace velkin::IntroCopy {

inline QString back() { return QStringLiteral("Back"); }
inline QString welcomeSubtitle() { return QStringLiteral("A tiny AI buddy that lives on your computer."); }
inline QString surveyTitle() { return QStringLiteral("How\u2019d you find this?"); }
inline QString surveySubtitle()
{
    return QStringLiteral("We're a tiny team, and knowing where you heard about us helps a ton.");
}
inline QString styleTitle() { return QStringLiteral("Pick the style you like"); }
inline QString styleSubtitle() { return QStringLiteral("Choose a look."); }
inline QString colourTitle() { return QStringLiteral("Pick a color"); }
inline QString colourSubtitle() { return QStringLiteral("Click one to bring me to life. Choose wisely."); }
inline QString hiSubtitle() { return QStringLiteral("I'm Velkin."); }
inline QString continueTitle() { return QStringLiteral("Continue"); }
inline QString homeTitle() { return QStringLiteral("Give me a home"); }

} // namespace velkin::IntroCopy
