import QtQuick
import Velkin.SharedUI

// A glowing pill of a colour around its content (a label, a row of words),
// as large as the content and the padding. The glow reaches beyond the pill.
Item {
    id: pill

    required property color color
    property real radius: 6
    property real horizontalPadding: 8
    property real verticalPadding: 4
    default property alias content: box.data

    implicitWidth: box.width + 2 * horizontalPadding
    implicitHeight: box.height + 2 * verticalPadding
    width: implicitWidth
    height: implicitHeight

    GlowRect {
        anchors.fill: parent
        anchors.margins: -glowRadius
        color: pill.color
        radius: pill.radius
        glowRadius: SharedStyle.pillGlowRadius
        glowOpacity: SharedStyle.pillGlowOpacity
    }

    Item {
        id: box
        x: pill.horizontalPadding
        y: pill.verticalPadding
        width: childrenRect.width
        height: childrenRect.height
    }
}
