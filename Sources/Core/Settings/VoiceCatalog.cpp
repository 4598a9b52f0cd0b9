#include "Core/Settings/VoiceCatalog.h"

#include <cmath>

namespace velkin {

const QList<Voice>& VoiceCatalog::voices()
{
    static const QList<Voice> catalogue {
        { QStringLiteral("cedar"), QStringLiteral("Cedar"), QStringLiteral("Warm default"), QStringLiteral("tree.fill"),
            QStringLiteral("#4CC38A") },
        { QStringLiteral("marin"), QStringLiteral("Marin"), QStringLiteral("Bright & natural"),
            QStringLiteral("water.waves"), QStringLiteral("#5B9CF6") },
        { QStringLiteral("alloy"), QStringLiteral("Alloy"), QStringLiteral("Balanced"),
            QStringLiteral("circle.grid.cross.fill"), QStringLiteral("#A0A4AB") },
        { QStringLiteral("ash"), QStringLiteral("Ash"), QStringLiteral("Calm & even"), QStringLiteral("cloud.fill"),
            QStringLiteral("#A0A4AB") },
        { QStringLiteral("ballad"), QStringLiteral("Ballad"), QStringLiteral("Expressive"),
            QStringLiteral("music.note"), QStringLiteral("#C77DFF") },
        { QStringLiteral("coral"), QStringLiteral("Coral"), QStringLiteral("Friendly"), QStringLiteral("heart.fill"),
            QStringLiteral("#FF6B6B") },
        { QStringLiteral("echo"), QStringLiteral("Echo"), QStringLiteral("Crisp"),
            QStringLiteral("dot.radiowaves.left.and.right"), QStringLiteral("#4FA3F7") },
        { QStringLiteral("sage"), QStringLiteral("Sage"), QStringLiteral("Measured"), QStringLiteral("leaf.fill"),
            QStringLiteral("#4CC38A") },
        { QStringLiteral("shimmer"), QStringLiteral("Shimmer"), QStringLiteral("Light & airy"),
            QStringLiteral("sparkles"), QStringLiteral("#F5C542") },
        { QStringLiteral("verse"), QStringLiteral("Verse"), QStringLiteral("Lively"),
            QStringLiteral("text.bubble.fill"), QStringLiteral("#FF9F43") },
    };
    return catalogue;
}

const Voice& VoiceCatalog::voice(const QString& id)
{
    const QList<Voice>& all = voices();
    for (const Voice& candidate : all) {
        if (candidate.id == id)
            return candidate;
    }
    for (const Voice& candidate : all) {
        if (candidate.id == QStringView(defaultVoiceID))
            return candidate;
    }
    return all.first();
}

const QList<double>& VoiceCatalog::speeds()
{
    static const QList<double> choices { 0.5, 0.75, 1.0, 1.25, 1.5 };
    return choices;
}

double VoiceCatalog::snappedSpeed(double speed)
{
    if (!std::isfinite(speed))
        return 1.0;
    double nearest = speeds().first();
    for (const double choice : speeds()) {
        if (std::abs(choice - speed) < std::abs(nearest - speed))
            nearest = choice;
    }
    return nearest;
}

QString VoiceCatalog::speedLabel(double speed)
{
    return QString::asprintf("%gx", speed);
}

QString VoiceCatalog::sampleLine(const Voice& voice)
{
    return QStringLiteral("Hi, I'm ") + voice.name + QStringLiteral(". This is how I'll sound when I answer you.");
}

} // namespace velkin
