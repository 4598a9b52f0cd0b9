import QtQuick
import Velkin.Home
import Velkin.SharedUI

// A row of colour swatches in list order; the selected one carries a white
// ring a point clear of its edge. A screen reader reads each by its name in
// `names`; the arrow keys go along the row.
Row {
    id: swatches

    required property list<string> colors
    required property int selected
    required property list<string> names

    signal picked(int index)

    spacing: HomeStyle.profile.editorSwatchSpacing

    Repeater {
        model: swatches.colors
        Item {
            required property int index
            required property string modelData
            objectName: "swatch"
            width: HomeStyle.profile.editorSwatchSize
            height: width

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: modelData
            }
            Rectangle {
                visible: index === swatches.selected
                anchors.fill: parent
                anchors.margins: -HomeStyle.profile.editorSwatchRingOutset
                radius: width / 2
                color: "transparent"
                border.color: HomeStyle.textInk
                border.width: HomeStyle.profile.editorRingWidth
            }
            AccessibleTile {
                anchors.fill: parent
                group: swatches
                text: swatches.names[index] ?? ""
                isSelected: index === swatches.selected
                onClicked: swatches.picked(index)

                HoverHandler {
                    cursorShape: Qt.PointingHandCursor
                }
            }
        }
    }
}
