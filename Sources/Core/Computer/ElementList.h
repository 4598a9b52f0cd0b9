#pragma once

#include "Core/AppGuides/AppGuide.h"
#include "Core/Computer/ComputerApp.h"
#include "Core/Computer/ComputerElement.h"
#include "Core/Computer/ComputerState.h"

#include <QList>
#include <QString>

// A reading of an app window rendered as the numbered text a language model
// reads beside the screenshot, and the running apps as text.
namespace velkin::ElementList {

// The most numbered elements in one reading.
inline constexpr qsizetype limit = 300;

// The last line of a truncated reading.
QString moreLine();

// A header, the guide's skill hint, other windows, the note, one line per
// element and, when truncated, `moreLine`.
QString text(const ComputerState& state, const AppGuide* guide = nullptr);

// Like: [3]* button "OK"  @ 10,20 30x40
QString line(const ComputerElement& element, bool focused);

QString skillHint(const AppGuide& guide);

// Frontmost first, then by name ignoring case; one line per app.
QString appsText(const QList<ComputerApp>& apps);

} // namespace velkin::ElementList
