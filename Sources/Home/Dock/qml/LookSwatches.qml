import QtQuick
import Velkin.Home

// A row of colour swatches in list order; the selected one carries a white
// ring a point clear of its edge.
Row {
    id: swatches

    required property list<string> colors
    required property int selected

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
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: swatches.picked(index)
            }
        }
    }
}
