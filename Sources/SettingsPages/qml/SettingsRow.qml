import QtQuick
import Velkin.SettingsPages

// A row of a card that does nothing when pressed: no control of its own, so
// Tab passes over it to its trailing control, and a screen reader reads it as
// a group named by its title, with its detail as description, around that
// control.
SettingsRowFace {
    id: row

    width: parent ? parent.width : 0

    Accessible.role: Accessible.Grouping
    Accessible.name: row.title
    Accessible.description: row.detail
}
