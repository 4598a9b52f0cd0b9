import QtQuick
import Velkin.SettingsPages

PageFrame {
    page: "integrations"
}
