#include "Core/Tour/BubbleStack.h"

#include <algorithm>

namespace velkin::BubbleStack {

const QList<TailCircle>& tailCircles()
{
    static const QList<TailCircle> circles { { { -2.5, 9.5 }, 6 }, { { -10.5, 13.5 }, 4 } };
    return circles;
}

double height(int lines)
{
    return oneLineHeight + lineStep * std::max(lines - 1, 0);
}

QList<BubbleSlot> layout(const QList<double>& heights)
{
    QList<BubbleSlot> slots(heights.size());
    double y = bottom;
    bool fits = true;
    for (qsizetype i = heights.size() - 1; i >= 0; --i) {
        BubbleSlot& slot = slots[i];
        slot.height = heights.at(i);
        slot.top = y - slot.height;
        const bool isNewest = i == heights.size() - 1;
        slot.hasTail = isNewest;
        if (isNewest) {
            slot.isVisible = true;
        } else {
            fits = fits && slot.top >= cap;
            slot.isVisible = fits;
        }
        y = slot.top - gap;
    }
    return slots;
}

} // namespace velkin::BubbleStack
