#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The fixed texts of the settings pages (section labels, row titles and
// details, button labels, captions), by a short key that names the page and
// the place ("general.dock.title"). Texts that depend on state come from the
// model or from SettingsCopy.
namespace velkin::SettingsWords {

// Nothing for a key no page uses.
std::optional<QString> text(QStringView key);

// "No languages match “query”." for `things` "languages": the query without
// the spaces and tabs around it.
QString noneMatch(QStringView things, QStringView query);

// What a screen reader calls a button labelled `label` that acts on one
// thing of several alike: "Connect Notion" for "Connect" beside Notion,
// "Change Push to talk" for the shortcut's "Change".
QString labelFor(QStringView label, QStringView subject);

} // namespace velkin::SettingsWords
