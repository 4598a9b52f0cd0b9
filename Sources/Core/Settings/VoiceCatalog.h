#pragma once

#include <QList>
#include <QString>

namespace velkin {

// A speech voice the assistant can answer in.
struct Voice {
    // Sent to speech synthesis and stored in the voice setting.
    QString id;
    QString name;
    // The two-word character line under the name.
    QString descriptor;
    // The glyph drawn on the voice tile.
    QString symbol;
    // "#" and six hexadecimal digits.
    QString colorHex;

    bool operator==(const Voice&) const = default;
};

namespace VoiceCatalog {

inline constexpr char16_t defaultVoiceID[] = u"marin";

// In display order.
const QList<Voice>& voices();

// The voice with that id, else the default voice.
const Voice& voice(const QString& id);

// The speech speeds the user can choose, slowest first.
const QList<double>& speeds();

// The choice nearest to `speed`; a tie goes to the slower one, and a speed
// that is not a finite number gives normal speed.
double snappedSpeed(double speed);

// A speed as its chip and the assistant's settings list show it: "0.75x",
// "1x".
QString speedLabel(double speed);

// What a voice says when the user previews it.
QString sampleLine(const Voice& voice);

} // namespace VoiceCatalog

} // namespace velkin
