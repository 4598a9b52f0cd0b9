/*
 * Derives a new row's fade and slide from one shared eased progress, so both end at the same
 * moment.
 */
#include "Core/HomeLayout/RowInsertCurve.h"

#include "Core/HomeLayout/Easing.h"
#include "Core/HomeLayout/HomeTiming.h"

namespace velkin::RowInsertCurve {

namespace {

double eased(double elapsed, bool reduceMotion)
{
    // Reduced motion skips straight to the resting state: full opacity and no offset.
    if (reduceMotion || elapsed >= HomeTiming::rowInsert)
        return 1;
    return Easing::easeOutCubic(Easing::progress(elapsed, HomeTiming::rowInsert));
}

} // namespace

double opacity(double elapsed, bool reduceMotion)
{
    return 0.3 + 0.7 * eased(elapsed, reduceMotion);
}

double offsetY(double elapsed, bool reduceMotion)
{
    return -3 * (1 - eased(elapsed, reduceMotion));
}

} // namespace velkin::RowInsertCurve
