#pragma once

#include <QDateTime>

#include <optional>

// The two one-shot motions of the chat page, each a pure function of when it
// started and the moment drawn, so that a page rebuilt halfway through a
// motion carries on where it was.
namespace velkin::ChatOrnaments {

// The thumbs-up badge stays hidden this long after the agent took the
// message up, then pops in over `thumbsUpPop`.
inline constexpr double thumbsUpDelay = 0.4;
inline constexpr double thumbsUpPop = 0.35;
// The ring round the jump button closes once over this many seconds.
inline constexpr double jumpRingSweep = 0.6;

// The badge's size as a fraction of its full size: none while hidden, then
// from 0.3 overshooting to about 1.06 and settling at 1. A badge of a message
// taken up long ago is simply full size.
std::optional<double> thumbsUpScale(const QDateTime& givenAt, const QDateTime& now);
// When the badge has settled and needs no more frames.
QDateTime thumbsUpSettles(const QDateTime& givenAt);

// How much of the ring is drawn, from 0 (at the top) to 1 (closed, and by
// then faded out); none before a sweep starts and once it has ended.
std::optional<double> jumpRingProgress(const std::optional<QDateTime>& startedAt, const QDateTime& now);

} // namespace velkin::ChatOrnaments
