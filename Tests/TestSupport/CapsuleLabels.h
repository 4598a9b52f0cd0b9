#pragma once

#include <QColor>
#include <QImage>
#include <QList>

#include <algorithm>
#include <cstdlib>

namespace velkin {

// A capsule found on one row of a picture and the dark ink of its label,
// in pixels: how much room the label leaves at each end.
struct CapsuleLabel {
    int left = 0;
    int right = 0;
    // Right of `inkRight` where the label has no dark ink.
    int inkLeft = 0;
    int inkRight = -1;

    bool hasInk() const { return inkLeft <= inkRight; }
    int leadingRoom() const { return inkLeft - left; }
    int trailingRoom() const { return right - inkRight; }
};

// The capsules crossing row `y` between `from` and `to`: runs, at least
// `minimumWidth` long, of pixels unlike `outside` (the ground around them,
// told apart closely, since a label's dark ink comes near a dark ground).
// Each with the x extent of its label's dark ink (black to dark slate, as the
// glass buttons write) in the rows `y - reach` to `y + reach`, a few pixels in
// from its ends, where the outline's smoothed edge darkens the ground.
inline QList<CapsuleLabel> capsuleLabels(
    const QImage& picture, int y, int from, int to, const QColor& outside, int reach, int minimumWidth = 40)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const int end = std::min(to, image.width());
    const auto unlike = [&](int x) {
        const QColor p = image.pixelColor(x, y);
        return std::abs(p.red() - outside.red()) > 6 || std::abs(p.green() - outside.green()) > 6
            || std::abs(p.blue() - outside.blue()) > 6;
    };
    const auto dark = [&](int x, int row) {
        const QColor p = image.pixelColor(x, row);
        return std::max({ p.red(), p.green(), p.blue() }) < 100;
    };
    constexpr int edge = 4;
    QList<CapsuleLabel> found;
    for (int x = std::max(from, 0); x < end;) {
        if (!unlike(x)) {
            ++x;
            continue;
        }
        // A smoothed edge of the label's ink passes through the ground's
        // colour: the ground goes on for a few pixels where the capsule ends.
        CapsuleLabel capsule { .left = x, .right = x };
        for (int ground = 0; x < end && ground < 3; ++x) {
            ground = unlike(x) ? 0 : ground + 1;
            if (ground == 0)
                capsule.right = x;
        }
        if (capsule.right - capsule.left + 1 < minimumWidth)
            continue;
        capsule.inkLeft = capsule.right;
        capsule.inkRight = capsule.left - 1;
        for (int row = std::max(y - reach, 0); row <= std::min(y + reach, image.height() - 1); ++row) {
            for (int column = capsule.left + edge; column <= capsule.right - edge; ++column) {
                if (dark(column, row)) {
                    capsule.inkLeft = std::min(capsule.inkLeft, column);
                    capsule.inkRight = std::max(capsule.inkRight, column);
                }
            }
        }
        found.append(capsule);
    }
    return found;
}

} // namespace velkin
