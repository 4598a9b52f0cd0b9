#pragma once

#include "Core/AppGuides/AppGuide.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>

// The app guides as skills of the outside agent program: one folder per
// guide, named "app-" and the guide's id, holding a "SKILL.md" whose front
// matter tells the agent when to load it.
namespace velkin::AppGuideSkills {

// Marks the entries of the skills folder that belong to us.
inline constexpr QStringView folderPrefix = u"app-";
inline constexpr QStringView fileName = u"SKILL.md";

QString skillName(const AppGuide& guide);

// "How to use <name> (<first site>, <second site>) — where things are, …",
// naming at most two sites, and no parenthesis without sites.
QString description(const AppGuide& guide);

// The whole "SKILL.md": front matter, title, summary and body, ending in one
// line feed.
QString markdown(const AppGuide& guide);

// Every guide but the companion-only ones, in order.
QList<AppGuide> exported(const QList<AppGuide>& guides);

// An entry of the skills folder that carries our prefix (in this exact
// case) but is the folder of no exported skill.
bool isStale(const QString& entryName, const QSet<QString>& skillNames);

} // namespace velkin::AppGuideSkills
