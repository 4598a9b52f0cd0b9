#pragma once

// The ring around a highlighted setting: it pulses once a second for three
// seconds and fades out during the fourth.
namespace velkin::SettingRing {

// The ring's opacity `elapsed` seconds after the highlight began: 0 before
// it and from 4 s on; without motion, fully shown for 3 s.
double opacity(double elapsed, bool reduceMotion);

} // namespace velkin::SettingRing
