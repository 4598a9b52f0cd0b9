import QtQuick
import Velkin.SettingsPages

// A row that is itself a button: a click anywhere on it emits clicked().
SettingsRow {
    actionable: true
}
