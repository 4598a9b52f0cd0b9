#pragma once

#include "SharedUI/OffscreenSnapshot.h"
#include "TestSupport/QuickApplication.h"

#include <QDir>
#include <QImage>
#include <QRect>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>

// What the view tests check of a picture, and where they leave it to be looked at.
namespace velkin::pictures {

// Pixels whose colour differs from `background` by more than `tolerance`
// in some channel.
inline QRect drawnBounds(const QImage& image, QRgb background, int tolerance = 8)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QRect bounds;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = line[x];
            if (std::abs(qRed(p) - qRed(background)) > tolerance || std::abs(qGreen(p) - qGreen(background)) > tolerance
                || std::abs(qBlue(p) - qBlue(background)) > tolerance
                || std::abs(qAlpha(p) - qAlpha(background)) > tolerance)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// The share of pixels that differ by more than `tolerance` in some channel.
inline double differingShare(const QImage& a, const QImage& b, int tolerance = 24)
{
    const QImage one = a.convertToFormat(QImage::Format_ARGB32);
    const QImage two = b.convertToFormat(QImage::Format_ARGB32);
    if (one.size() != two.size())
        return 1;
    qint64 differing = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            const QRgb p = one.pixel(x, y);
            const QRgb q = two.pixel(x, y);
            differing += std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance
                || std::abs(qBlue(p) - qBlue(q)) > tolerance || std::abs(qAlpha(p) - qAlpha(q)) > tolerance;
        }
    }
    return double(differing) / double(one.width() * one.height());
}

// How far the picture is from its mirror image: 0 for a left-right symmetric one.
inline double asymmetry(const QImage& image)
{
    return differingShare(image, image.mirrored(true, false));
}

inline bool isNear(QRgb actual, QRgb expected, int tolerance = 6)
{
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance
        && std::abs(qGreen(actual) - qGreen(expected)) <= tolerance
        && std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

// Keeps the picture in the build folder, for a person to look at.
inline void keep(const QImage& image, const QString& name)
{
    QDir().mkpath(QStringLiteral(VELKIN_SNAPSHOT_DIR));
    OffscreenSnapshot::writePNG(image, QStringLiteral(VELKIN_SNAPSHOT_DIR "/") + name + QStringLiteral(".png"));
}

} // namespace velkin::pictures
