#pragma once

#include <QString>

// Text that types itself out: the first character at once, one more every
// interval.
namespace velkin::TypedText {

// The part of `text` (of `count` user-perceived characters) shown `time`
// seconds after typing began; nothing for a negative time.
QString prefix(const QString& text, qsizetype count, double time, double interval);

} // namespace velkin::TypedText
