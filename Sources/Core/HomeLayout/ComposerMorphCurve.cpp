#include "Core/HomeLayout/ComposerMorphCurve.h"

#include "Core/HomeLayout/Easing.h"
#include "Core/HomeLayout/HomeTiming.h"

namespace velkin::ComposerMorphCurve {

double progress(double elapsed, bool reduceMotion)
{
    if (reduceMotion || elapsed >= HomeTiming::composerMorph)
        return 1;
    return Easing::easeOutCubic(Easing::progress(elapsed, HomeTiming::composerMorph));
}

} // namespace velkin::ComposerMorphCurve
