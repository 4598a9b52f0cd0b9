#pragma once

#include <QtQml/qqmlextensionplugin.h>

// Imports the view modules a program links. Include it once, in the file
// that holds the program's main(): each view module's plugin target defines
// VELKIN_VIEWS_<MODULE> for the programs that link it (see
// velkin_view_module in cmake/), and brings the shared view kit with it.

#ifdef VELKIN_VIEWS_SHAREDUI
Q_IMPORT_QML_PLUGIN(Velkin_SharedUIPlugin)
#endif
#ifdef VELKIN_VIEWS_OVERLAY
Q_IMPORT_QML_PLUGIN(Velkin_OverlayPlugin)
#endif
#ifdef VELKIN_VIEWS_HOME
Q_IMPORT_QML_PLUGIN(Velkin_HomePlugin)
#endif
#ifdef VELKIN_VIEWS_SETTINGSPAGES
Q_IMPORT_QML_PLUGIN(Velkin_SettingsPagesPlugin)
#endif
#ifdef VELKIN_VIEWS_ONBOARDING
Q_IMPORT_QML_PLUGIN(Velkin_OnboardingPlugin)
#endif
