#pragma once

#include "Core/AppGuides/AppGuide.h"

#include <QList>
#include <QStringView>

#include <optional>

// The built-in app guides, read once from the guide files compiled into the
// library. Every list is built on first use and never changes afterwards, so
// any thread may read them. A malformed guide file is a defect of the build
// (the catalogue tests rule it out); reading it throws AppGuideFileError.
namespace velkin::AppGuideCatalog {

const QList<AppGuide>& design();
const QList<AppGuide>& office();
const QList<AppGuide>& work();
const QList<AppGuide>& talk();
const QList<AppGuide>& browsers();
const QList<AppGuide>& developer();
const QList<AppGuide>& mac();
const QList<AppGuide>& web();

// The eight lists joined in the order above. Whoever iterates guides uses
// this order, and the first guide wins every tie.
const QList<AppGuide>& all();

// Exact, case-sensitive id.
std::optional<AppGuide> guide(QStringView id);

} // namespace velkin::AppGuideCatalog
