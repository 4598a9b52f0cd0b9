#pragma once

#include "Core/Coordinates/DisplayCapture.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

// The pointing demo's exchange with the model: what it is asked, and where
// its answer points.
namespace velkin::IntroPointPrompt {

// Where the companion flies and what it says there.
struct Target {
    // Global screen points, y up.
    QPointF point;
    quint32 displayID = 0;
    // Lower-cased.
    QString quip;

    bool operator==(const Target&) const = default;
};

QString system();
QString userLine();

// The first point tag with a label in the reply, on the screenshot it names
// (the cursor's screen, else the first, when it names none or one out of
// range); nothing without such a tag or without captures. `captures` are in
// the order their screenshots were sent.
std::optional<Target> target(const QString& reply, const QList<DisplayCapture>& captures);

} // namespace velkin::IntroPointPrompt
