import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// The title and subtitle at the top of every step.
Column {
    id: heading

    property string title
    property string subtitle
    // The title's text, which names what the step's choices answer.
    readonly property Item titleItem: titleText

    topPadding: 63.5
    spacing: 9

    Text {
        id: titleText
        anchors.horizontalCenter: parent.horizontalCenter
        text: heading.title
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        font.family: SharedStyle.fontFamily
        font.pixelSize: IntroStyle.titleSize
        font.weight: Font.DemiBold
        color: IntroStyle.title
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, 372)
        text: heading.subtitle
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        lineHeightMode: Text.FixedHeight
        lineHeight: Math.ceil(fontInfo.pixelSize * 1.2) + 2
        font.family: SharedStyle.fontFamily
        font.pixelSize: IntroStyle.subtitleSize
        color: IntroStyle.subtitle
    }
}
