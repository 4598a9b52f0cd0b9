#pragma once

#include "Core/Wozzles/CodexEvent.h"

#include <QByteArrayView>

#include <optional>

namespace velkin::CodexEventParser {

// The longest output line read, in UTF-8 bytes; longer lines are dropped.
inline constexpr qsizetype maximumLineBytes = 1048576;

// One line of the agent program's output to one event. Nothing for an empty
// or over-long line, text that is not a JSON object, or an object without a
// string "type".
std::optional<CodexEvent> parse(QByteArrayView line);

} // namespace velkin::CodexEventParser
