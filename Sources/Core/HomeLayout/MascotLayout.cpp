/*
 * Computes a mascot's part boxes from its width, so the whole figure scales together. wozzle and
 * home list the part sizes, stacked returns one box per part in the same order, and the boxes are
 * then read back by index. A change to the order of the list must therefore be matched where the
 * boxes are read. The paws travel through the stack as one row, which placePaws splits in two at
 * the end.
 */
#include "Core/HomeLayout/MascotLayout.h"

#include <QList>

#include <algorithm>

namespace velkin::MascotLayout {

namespace {

struct StackPart {
    QSizeF size;
    // Moves the drawing down without changing the stack.
    double drop = 0;
};

// Each part's box in a frame of `width`, bottoms on the stack's bottom edge.
QList<QRectF> stacked(double width, const QList<StackPart>& parts)
{
    const double frameHeight = width * heightRatio;
    double stackHeight = 0;
    for (const StackPart& part : parts)
        stackHeight = std::max(stackHeight, part.size.height());
    // At width 100 the frame is 74 tall and the tallest part in home, the glow, is 72, so the
    // common bottom edge lies at 73.
    const double bottom = (frameHeight + stackHeight) / 2;
    QList<QRectF> boxes;
    for (const StackPart& part : parts) {
        const QSizeF& size = part.size;
        // A part wider than the frame gets a negative left edge: at width 100 the glow is 110 wide
        // and starts at -5.
        boxes.append(QRectF((width - size.width()) / 2, bottom - size.height() + part.drop, size.width(), size.height()));
    }
    return boxes;
}

QSizeF glowSize(double width)
{
    return { 1.1 * width, 0.72 * width };
}

// Two paws 0.26 of the width apart in a row.
QSizeF pawRowSize(double width)
{
    return { 0.6 * width, 0.11 * width };
}

void placePaws(MascotParts& parts, const QRectF& row, double width)
{
    const QSizeF paw(0.17 * width, 0.11 * width);
    const double top = row.center().y() - paw.height() / 2;
    parts.leftPaw = QRectF(QPointF(row.left(), top), paw);
    parts.rightPaw = QRectF(QPointF(row.right() - paw.width(), top), paw);
}

} // namespace

QSizeF characterHeadSize(WozzleCharacter character, double size)
{
    if (character == WozzleCharacter::DreamyCloud)
        return { 0.78 * size, 0.56 * size };
    return { 0.8 * size, 0.8 * size };
}

double characterHeadDrop(WozzleCharacter character, double size)
{
    return (character == WozzleCharacter::DreamyCloud ? 0.06 : 0.08) * size;
}

MascotParts wozzle(double width, WozzleCharacter character, WozzleMascotLayers layers, double pawDrop)
{
    MascotParts parts { .frame = QRectF(0, 0, width, width * heightRatio) };
    const bool drawsHead = layers != WozzleMascotLayers::Paws;
    const bool drawsPaws = layers != WozzleMascotLayers::Head;
    QList<StackPart> stack;
    if (drawsHead) {
        stack.append({ glowSize(width) });
        // At width 100 a DreamyCloud head is 54.6 tall, so the glow's 72 sets the stack height;
        // the other heads are 78 tall and set it themselves.
        stack.append({ characterHeadSize(character, wozzleHeadScale * width) });
    }
    if (drawsPaws)
        stack.append({ pawRowSize(width), width * (pawDrop - 0.06) });
    const QList<QRectF> boxes = stacked(width, stack);
    if (drawsHead) {
        parts.glow = boxes[0];
        parts.head = boxes[1];
    }
    // The paw row is appended last, so the last box is the right one whether or not the glow and
    // head come before it.
    if (drawsPaws)
        placePaws(parts, boxes.back(), width);
    return parts;
}

MascotParts home(double width, bool showsPaws)
{
    MascotParts parts { .frame = QRectF(0, 0, width, width * heightRatio) };
    QList<StackPart> stack { { glowSize(width) }, { QSizeF(width, 0.7 * width) } };
    // The row is lower than the glow and its drop is left out of the stack height, so showing the
    // paws does not move the head.
    if (showsPaws)
        stack.append({ pawRowSize(width), 0.04 * width });
    const QList<QRectF> boxes = stacked(width, stack);
    parts.glow = boxes[0];
    parts.head = boxes[1];
    if (showsPaws)
        placePaws(parts, boxes[2], width);
    return parts;
}

} // namespace velkin::MascotLayout
