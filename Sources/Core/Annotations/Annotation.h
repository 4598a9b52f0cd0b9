#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QUuid>
#include <QtGlobal>

#include <optional>
#include <variant>

namespace velkin {

// What the companion draws, in overlay-local points of one display (origin
// at the display's top-left corner, y growing downwards).
struct AnnotationShape {
    // A hand-drawn ring around the rectangle.
    struct Circle {
        QRectF rect;
        bool operator==(const Circle&) const = default;
    };

    // A looser hand-drawn lasso around the rectangle.
    struct Loop {
        QRectF rect;
        bool operator==(const Loop&) const = default;
    };

    // A hand-drawn box around the rectangle.
    struct Box {
        QRectF rect;
        bool operator==(const Box&) const = default;
    };

    // An arrow whose head is at `to`.
    struct Arrow {
        QPointF from;
        QPointF to;
        bool operator==(const Arrow&) const = default;
    };

    // A slightly wavy line from `start`, `width` points to the right.
    struct Underline {
        QPointF start;
        double width = 0;
        bool operator==(const Underline&) const = default;
    };

    std::variant<Circle, Loop, Box, Arrow, Underline> value;

    bool operator==(const AnnotationShape&) const = default;
};

// `Accent` is the companion's colour.
enum class AnnotationInk { Accent, White };

// One drawing on one display.
struct Annotation {
    QUuid id;
    quint32 displayID = 0;
    AnnotationShape shape;
    std::optional<QString> label;
    AnnotationInk ink = AnnotationInk::Accent;

    bool operator==(const Annotation&) const = default;
};

} // namespace velkin
