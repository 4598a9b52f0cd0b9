import QtQuick
import Velkin.Home
import Velkin.SharedUI

// Where a suggestion's idea comes from: an app by its icon and name, or the
// web by the browser that opens it. A chip with an address opens it.
Rectangle {
    id: chip

    required property string name
    required property string glyph
    required property string tooltip
    required property string link
    signal open(string link)

    implicitWidth: label.implicitWidth + 2 * HomeStyle.suggestions.sourceChipPadding
    implicitHeight: HomeStyle.suggestions.sourceChipHeight
    radius: height / 2
    color: HomeStyle.suggestions.suggestionChipFill

    Row {
        id: label
        anchors.centerIn: parent
        spacing: HomeStyle.suggestions.sourceChipSpacing

        SymbolGlyph {
            anchors.verticalCenter: parent.verticalCenter
            width: HomeStyle.suggestions.sourceChipIconSize
            height: width
            name: chip.glyph
            color: HomeStyle.suggestions.suggestionChipInk
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.name
            color: HomeStyle.suggestions.suggestionChipInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.suggestions.sourceChipTextSize
            font.weight: Font.Medium
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
    }

    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: chip.link.length > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: if (chip.link.length > 0) chip.open(chip.link)
    }

    // A chip with an address is a control that the keyboard and a screen
    // reader press too.
    AccessibleButton {
        visible: chip.link.length > 0
        anchors.fill: parent
        // The pointer area below keeps the hover that shows the tooltip.
        hoverEnabled: false
        text: chip.name
        Accessible.description: chip.tooltip
        onClicked: chip.open(chip.link)
    }

    // The source's title and detail while the pointer rests on the chip.
    Rectangle {
        anchors.right: parent.right
        anchors.bottom: parent.top
        anchors.bottomMargin: HomeStyle.labelSpacing
        visible: pointer.containsMouse && chip.tooltip.length > 0
        width: tip.implicitWidth + 2 * HomeStyle.suggestions.sourceChipPadding
        height: tip.implicitHeight + HomeStyle.suggestions.sourceChipPadding
        radius: HomeStyle.suggestions.sidebarHighlightRadius
        color: HomeStyle.suggestions.suggestionChipFill

        Text {
            id: tip
            anchors.centerIn: parent
            text: chip.tooltip
            color: HomeStyle.suggestions.suggestionChipInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.suggestions.sourceChipTextSize
            textFormat: Text.PlainText
        }
    }
}
