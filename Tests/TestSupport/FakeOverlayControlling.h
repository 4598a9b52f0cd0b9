/*
 * Stands in for the overlay in tests by recording what it is told instead of showing anything.
 * Each operation adds its name to `calls`, and its arguments go to a list or flag of their own. A
 * test reads the order across operations from `calls` and the values from the other members. The
 * highlight strokes run the other way: the test sets them first, and endHighlight() hands them
 * out.
 */
#pragma once

#include "Core/Contracts/OverlayControlling.h"

#include <QStringList>

namespace velkin {

// Every flight and drawing ends at once. `calls` names each operation in
// order ("setMode", "flyToAndPoint", ...), for tests of what happened when.
class FakeOverlayControlling final : public OverlayControlling {
public:
    struct Flight {
        QPointF globalPoint;
        quint32 displayID = 0;
        std::optional<QString> label;
        // Lets a test compare whole flights. Points compare by QPointF's own equality, which
        // tolerates tiny rounding differences.
        bool operator==(const Flight&) const = default;
    };

    QStringList calls;
    QList<BuddyMode> modes;
    QList<double> levels;
    bool isVisible = true;
    QList<Flight> flights;
    // The duration of each flight home; absent for the overlay's own.
    QList<std::optional<double>> homeFlights;
    QStringList bubbles;
    QList<Annotation> shown;
    QList<Annotation> drawn;
    bool isHighlighting = false;
    // What the next `endHighlight` gives.
    QList<UserStroke> strokes;

    using OverlayControlling::returnHome;

    void setMode(const BuddyMode& mode) override
    {
        calls.append(QStringLiteral("setMode"));
        modes.append(mode);
    }

    void setAudioLevel(double level) override
    {
        calls.append(QStringLiteral("setAudioLevel"));
        levels.append(level);
    }

    void setVisible(bool visible) override
    {
        calls.append(QStringLiteral("setVisible"));
        // Only the latest value is kept; how often it was set shows in `calls`.
        isVisible = visible;
    }

    QCoro::Task<void> flyToAndPoint(QPointF globalPoint, quint32 displayID, std::optional<QString> label) override;
    QCoro::Task<void> returnHome(std::optional<double> duration) override;

    void showTextBubble(const QString& text) override
    {
        calls.append(QStringLiteral("showTextBubble"));
        bubbles.append(text);
    }

    void showAnnotations(const QList<Annotation>& annotations) override
    {
        calls.append(QStringLiteral("showAnnotations"));
        // Adds the elements, not the list as one entry: calls with two and then one annotation
        // leave three here.
        shown.append(annotations);
    }

    QCoro::Task<void> draw(Annotation annotation) override;

    void clearAnnotations() override
    {
        calls.append(QStringLiteral("clearAnnotations"));
        // Empties only what showAnnotations() gathered; `drawn` keeps its entries.
        shown.clear();
    }

    void beginHighlight() override
    {
        calls.append(QStringLiteral("beginHighlight"));
        isHighlighting = true;
    }

    QList<UserStroke> endHighlight() override
    {
        calls.append(QStringLiteral("endHighlight"));
        isHighlighting = false;
        // The strokes stay in place, so a second call returns the same ones unless the test
        // changes them.
        return strokes;
    }
};

} // namespace velkin
