#pragma once

#include "Core/Integrations/AppsStep.h"
#include "Core/Integrations/AppsStepFailure.h"

#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringView>

#include <variant>

// Reads one model reply of a spoken apps turn: a few words to say, then
// exactly one [FIND:…], [RUN:…], [DONE:…] or [STUCK:…] tag.
namespace velkin::AppsStepParser {

// The start of any tag, ignoring letter case: "[" a tag word ":".
const QRegularExpression& tagStartRegex();

// `appSlugs` are the ready apps; a FIND naming another app searches them all.
std::variant<AppsStep, AppsStepFailure> parse(QStringView reply, const QSet<QString>& appSlugs);

} // namespace velkin::AppsStepParser
