#pragma once

#include "Core/Settings/SettingID.h"

#include <QMap>
#include <QString>
#include <QStringView>

namespace velkin::SettingsGuide {

// How the model is to use the setting tag; follows the settings block in the
// voice prompt.
inline constexpr QStringView rule
    = u"When the user asks to change how you or Velkin behave (\"talk slower\", \"stop announcing yourself\", "
      u"\"hide the cursor\", \"change your voice\", \"where's the shortcut\"), you can't change it yourself, but you "
      u"can show them: say one short line about what to pick there, then end with [SETTING:<id>] from the list. When "
      u"they only ask what something is set to, answer from the list without a tag. Don't use [SETTING] with [POINT] "
      u"or [STEP].";

// The settings list of the voice prompt: a header line, then one line per
// setting in declared order with its id, place and about text, and ". now "
// and the current value for the settings that `values` has. A value is put
// on the setting's line as one line, whatever line breaks it holds.
QString block(const QMap<SettingID, QString>& values);

} // namespace velkin::SettingsGuide
