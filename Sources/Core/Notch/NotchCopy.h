#pragma once

#include "Core/Support/SaveFailure.h"
#include "Core/Wozzles/WozzleFile.h"

#include <QString>

// The words of the notch's quick peek, morning greeting and notices.
namespace velkin::NotchCopy {

QString expandHome();
QString suggestions();
QString apps();
// What a screen reader calls the quick peek's list of rows.
QString peekName();
QString showMe();
QString dismiss();
// "+3": the connected apps the row has no room for.
QString moreApps(int count);
// A file card's tooltip: "report.pdf · PDF", "data.csv · CSV file".
QString fileTooltip(const WozzleFile& file);

// The notice of a save that failed: its title, and what was not saved and
// why ("Velkin couldn't save your chats: the disk is full.").
QString saveFailedTitle();
QString saveFailed(const SaveFailure& failure);

} // namespace velkin::NotchCopy
