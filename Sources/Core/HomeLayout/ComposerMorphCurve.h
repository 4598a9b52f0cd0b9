#pragma once

// The composer changing between its voice and text forms.
namespace velkin::ComposerMorphCurve {

// From 0 to 1, eased out, over the seconds since the change began.
double progress(double elapsed, bool reduceMotion);

} // namespace velkin::ComposerMorphCurve
