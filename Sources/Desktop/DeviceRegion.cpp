/*
 * Scales a region one rectangle at a time and unites the results.
 */
#include "Desktop/DeviceRegion.h"

#include <cmath>

namespace velkin::DeviceRegion {

QRegion of(const QRegion& logical, qreal ratio)
{
    if (ratio == 1)
        return logical;
    QRegion device;
    for (const QRect& rect : logical) {
        // At ratio 1.5, x 1 and width 1 span 1.5 to 3, so left is 1, right 3 and the width 2.
        const int left = int(std::floor(rect.x() * ratio));
        const int top = int(std::floor(rect.y() * ratio));
        const int right = int(std::ceil((rect.x() + rect.width()) * ratio));
        const int bottom = int(std::ceil((rect.y() + rect.height()) * ratio));
        device += QRect(left, top, right - left, bottom - top);
    }
    return device;
}

} // namespace velkin::DeviceRegion
