#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace velkin {

// One moment of a caption that builds up word by word, holds, then fades
// while drifting away.
struct StreamedCaptionFrame {
    QStringList words;
    // One per shown word.
    QList<double> wordOpacities;
    double opacity = 0;
    // 0 to 1: how far the fading caption has drifted.
    double drift = 0;

    bool operator==(const StreamedCaptionFrame&) const = default;
};

// Words are the text split at spaces, empty pieces dropped; times are
// seconds since the caption started.
namespace StreamedCaptionCurve {

inline constexpr double wordInterval = 0.15;
inline constexpr double hold = 3;
inline constexpr double fade = 0.3;

StreamedCaptionFrame frame(double time, const QString& text, bool reduceMotion);
double duration(const QString& text, bool reduceMotion);

} // namespace StreamedCaptionCurve

} // namespace velkin
