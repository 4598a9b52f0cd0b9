#pragma once

// The three dots that pulse while a reply is being written. Each dot rises
// from 0.35 to full opacity and back once a cycle; each later dot trails the
// one before by a fifth of a cycle. Reduced motion leaves them pulsing.
namespace velkin::TypingDots {

// `dot` counts from 0; `elapsed` is seconds since the dots appeared.
double opacity(int dot, double elapsed);

} // namespace velkin::TypingDots
