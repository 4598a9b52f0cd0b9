#include "Capture/StrokeCompositor.h"

#include "Capture/JpegEncoding.h"
#include "Core/Attachments/ScreenshotPolicy.h"
#include "Core/Coordinates/CoordinateMapper.h"
#include "Core/Support/Log.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace velkin {

namespace {

QList<UserStroke> drawable(const QList<UserStroke>& strokes, quint32 displayID)
{
    QList<UserStroke> found;
    for (const UserStroke& stroke : strokes) {
        if (stroke.displayID == displayID && stroke.points.size() >= 2)
            found.append(stroke);
    }
    return found;
}

// The capture's picture with the strokes drawn in, as JPEG; empty when it
// cannot be redrawn.
QByteArray drawn(const QList<UserStroke>& strokes, const DisplayCapture& capture)
{
    // The strokes are scaled by the frame's size, which must be usable.
    if (!CoordinateMapper::isUsable(capture))
        return {};
    QImage picture = QImage::fromData(capture.image.jpegData);
    if (picture.isNull())
        return {};
    picture = picture.convertToFormat(QImage::Format_RGB32);
    if (picture.isNull())
        return {};
    // Strokes are in points of the display, y down like the picture.
    const double sx = picture.width() / capture.displayFrame.width();
    const double sy = picture.height() / capture.displayFrame.height();
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPen pen(StrokeCompositor::strokeColor(), StrokeCompositor::strokeWidthPixels, Qt::SolidLine, Qt::RoundCap,
            Qt::RoundJoin);
        for (const UserStroke& stroke : strokes) {
            QPainterPath path(QPointF(stroke.points.first().x() * sx, stroke.points.first().y() * sy));
            for (qsizetype i = 1; i < stroke.points.size(); ++i)
                path.lineTo(stroke.points[i].x() * sx, stroke.points[i].y() * sy);
            painter.strokePath(path, pen);
        }
    }
    return JpegEncoding::encode(picture, ScreenshotPolicy::jpegQuality);
}

} // namespace

QList<DisplayCapture> StrokeCompositor::composite(const QList<UserStroke>& strokes, const QList<DisplayCapture>& captures)
{
    QList<DisplayCapture> result;
    result.reserve(captures.size());
    for (const DisplayCapture& capture : captures) {
        DisplayCapture composited = capture;
        const QList<UserStroke> own = drawable(strokes, capture.displayID);
        if (!own.isEmpty()) {
            if (QByteArray jpeg = drawn(own, capture); !jpeg.isEmpty()) {
                composited.image.jpegData = std::move(jpeg);
                qCDebug(Log::capture(), "Composited %lld stroke(s) onto display %u", qlonglong(own.size()), capture.displayID);
            }
        }
        result.append(std::move(composited));
    }
    return result;
}

} // namespace velkin
