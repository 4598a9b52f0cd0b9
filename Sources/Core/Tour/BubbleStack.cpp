#include "Core/Tour/BubbleStack.h"

#include "Core/Tour/InterviewTiming.h"
#include "Core/Tour/TourFades.h"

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

namespace {

// A value that eases towards each of `targets` in turn, the first its
// starting value, each later one from `since[i]` seconds ago, read now.
double moved(const QList<double>& targets, const QList<double>& since, double length, bool animates)
{
    double from = targets.first();
    for (qsizetype i = 1; i < targets.size(); ++i) {
        // Where the previous move had got to when this one began.
        const double previous = since[i - 1] - since[i];
        const double p = i == 1 || !animates ? 1 : TourFades::progress(previous, length, Ease::EaseOut);
        from += (targets[i - 1] - from) * p;
    }
    const double p = targets.size() == 1 || !animates ? 1 : TourFades::progress(since.last(), length, Ease::EaseOut);
    return from + (targets.last() - from) * p;
}

} // namespace

QList<BubblePlacement> placements(const QList<double>& heights, const QList<double>& sinceShown, bool reduceMotion)
{
    // The stack as each bubble arrived.
    QList<QList<BubbleSlot>> stacks;
    for (qsizetype k = 0; k < heights.size(); ++k)
        stacks.append(layout(heights.first(k + 1)));
    QList<BubblePlacement> result;
    for (qsizetype j = 0; j < heights.size(); ++j) {
        QList<double> tops;
        QList<double> shown;
        QList<double> since;
        for (qsizetype k = j; k < heights.size(); ++k) {
            tops.append(stacks[k][j].top);
            shown.append(stacks[k][j].isVisible ? 1 : 0);
            since.append(sinceShown.value(k));
        }
        const BubbleSlot& now = stacks.last()[j];
        result.append({ moved(tops, since, InterviewTiming::bubbleGrow, !reduceMotion), now.height,
            moved(shown, since, InterviewTiming::bubbleDrop, true), now.hasTail });
    }
    return result;
}

} // namespace velkin::BubbleStack
