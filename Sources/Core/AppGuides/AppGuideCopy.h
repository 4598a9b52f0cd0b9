#pragma once

#include "Core/AppGuides/AppGuide.h"

#include <QString>
#include <QStringList>

#include <optional>

// The companion introduces each guide once per user, the first time a voice
// turn matches it.
namespace velkin::AppGuideCopy {

QString introLine(const AppGuide& guide);

// The ids to store after introducing `guide`: its id first, then the ones
// already introduced; nothing when it was introduced before.
std::optional<QStringList> introducing(const AppGuide& guide, const QStringList& after);

} // namespace velkin::AppGuideCopy
