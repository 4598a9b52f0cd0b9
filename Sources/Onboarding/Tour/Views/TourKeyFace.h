#pragma once

#include "Core/Tour/TourKeycaps.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// One keycap of the tour card as its view draws it.
struct TourKeyFace {
    Q_GADGET
    QML_VALUE_TYPE(tourKeyFace)
    Q_PROPERTY(QString glyph MEMBER glyph)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(bool held MEMBER held)
    Q_PROPERTY(QString name READ name)

public:
    QString glyph;
    QString label;
    bool held = false;

    bool operator==(const TourKeyFace&) const = default;

    // What a screen reader calls the cap: "Ctrl", "left Alt".
    QString name() const { return label.isEmpty() ? glyph : label + u' ' + glyph; }

    static TourKeyFace of(Modifier modifier, bool held)
    {
        const KeycapFace face = TourKeycaps::face(modifier);
        return { face.glyph, face.label, held };
    }
};

} // namespace velkin
