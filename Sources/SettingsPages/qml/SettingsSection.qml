import QtQuick
import Velkin.SettingsPages

// A labelled section of a page: the label, the content 9 below it, an
// optional caption, and 19 of space under the whole.
Column {
    id: section

    property string label
    property string caption
    default property alias content: body.data
    readonly property bool isSettingsSection: true
    // The label, which names the group of the choices the section holds.
    readonly property Item choicesLabel: sectionLabel

    width: parent ? parent.width : 0
    bottomPadding: 19

    SettingsLabel {
        id: sectionLabel
        leftPadding: 4
        text: section.label.toUpperCase()
        size: SettingsStyle.pageSectionLabelSize
        weight: Font.DemiBold
        font.letterSpacing: SettingsStyle.letterTracking
        color: SettingsStyle.sectionLabel
    }
    Item {
        width: 1
        height: 9
    }
    Column {
        id: body
        width: section.width
    }
    Item {
        width: 1
        height: 6.5
        visible: section.caption.length > 0
    }
    SettingsLabel {
        visible: section.caption.length > 0
        width: section.width
        leftPadding: 4
        rightPadding: 4
        text: section.caption
        size: SettingsStyle.rowDetailSize
        color: SettingsStyle.rowDetail
        wrapMode: Text.Wrap
    }
}
