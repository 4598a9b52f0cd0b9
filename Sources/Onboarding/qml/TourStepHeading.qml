import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// A step's title and body, the title's top 91 points below the card's.
Column {
    id: heading

    property string title
    property string body
    // The width the body wraps at.
    property real wrap: 360
    // Where the keyboard waits while the step has no control to act on: a
    // screen reader reads from there what to do.
    readonly property Item waitingPlace: titleText
    // The body's text, which a step whose body asks a question names as
    // what its answers are read with.
    readonly property Item bodyText: bodyLabel

    topPadding: 91
    spacing: 8

    Text {
        id: titleText
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, heading.width)
        text: heading.title
        textFormat: Text.PlainText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.focusable: true
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        font.family: SharedStyle.fontFamily
        font.pixelSize: TourStyle.titleSize
        font.weight: Font.Bold
        color: TourStyle.title
    }
    Text {
        id: bodyLabel
        anchors.horizontalCenter: parent.horizontalCenter
        width: heading.wrap
        text: heading.body
        textFormat: Text.PlainText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        lineHeightMode: Text.FixedHeight
        lineHeight: Math.ceil(fontInfo.pixelSize * 1.2) + 2
        font.family: SharedStyle.fontFamily
        font.pixelSize: TourStyle.bodySize
        font.weight: Font.Medium
        color: TourStyle.body
    }
}
