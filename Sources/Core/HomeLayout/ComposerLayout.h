#pragma once

#include <QRectF>
#include <QString>

#include <optional>

// Where the composer's parts go: the type pill's line of the draft, the box
// that grows from the type pill into the field box while text mode opens,
// and how many lines the field box gives the draft.
namespace velkin::ComposerLayout {

// The area the morph draws in is this high; the box sits on its bottom.
inline constexpr double morphAreaHeight = 124;
inline constexpr double lineHeight = 18;
inline constexpr int maximumLines = 5;
// The field box's row less its text: insets, the attach and send buttons
// and the gaps between them.
inline constexpr double fieldChrome = 94;

// The first line of the draft that holds more than spaces and tabs, with
// them trimmed; none when the first line that is not empty is blank.
std::optional<QString> draftLine(const QString& draft);

// The morph's box at `progress` (0 over the type pill to 1 over the field
// box) in an area `width` wide and `morphAreaHeight` high: it swells to
// full height halfway.
QRectF morphBox(double progress, double width);

// The field's lines for a draft whose laid-out text is `textHeight` high.
int fieldLines(double textHeight);

} // namespace velkin::ComposerLayout
