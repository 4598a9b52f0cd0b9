#pragma once

#include <QStringView>

// What a guided walkthrough says when it ends. Every line of a walkthrough
// that stops early asks the user to say continue.
namespace velkin::WalkthroughCopy {

inline constexpr QStringView finishedLine = u"that's it!";
// A check, a capture or a locate failed, or a located target stayed unknown.
inline constexpr QStringView lostTrackLine = u"lost track. say continue to try again.";
// One step was not done too many times.
inline constexpr QStringView stopHereLine = u"let's pause here. say continue when you're ready.";
// No click came in time.
inline constexpr QStringView pausedLine = u"say continue when you're ready.";
// The step needs work that isn't a click, and the model said nothing itself.
inline constexpr QStringView manualLine = u"say continue when you're done.";

} // namespace velkin::WalkthroughCopy
