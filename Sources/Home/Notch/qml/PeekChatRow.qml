import QtQuick
import QtQuick.Layouts
import Velkin.Home
import Velkin.SharedUI

// A chat in the quick peek: its avatar, title (with a dot while unread) and
// one-line preview, and for an agent the pile of its newest files.
RowLayout {
    id: row

    required property NotchState state
    required property FrameClock clock
    required property QuickPeekPresenter presenter
    required property string chatID
    required property string title
    required property string preview
    required property bool hasUnread
    required property bool isWozzle
    required property int hair
    required property int hairStyle
    required property int background
    required property int character
    required property int mood

    spacing: HomeStyle.notch.rowSpacing

    ChatAvatar {
        clock: row.clock
        size: HomeStyle.notch.avatarSize
        isWozzle: row.isWozzle
        hair: row.hair
        hairStyle: row.hairStyle
        background: row.background
        character: row.character
        mood: row.mood
        animates: !row.state.drawsStatically
        colorHex: row.state.colorHex
        mascotStyle: row.presenter.mascotStyle
    }

    Column {
        // The texts take their whole width first; the gap before the pile
        // gives way, and the texts elide only when even that is not enough.
        // Rounded up: the layout places items on whole points.
        readonly property real idealWidth: Math.ceil(Math.max(
            title.implicitWidth + (dot.visible ? dot.width + HomeStyle.appsSpacing : 0), preview.implicitWidth))
        Layout.fillWidth: true
        Layout.preferredWidth: idealWidth
        Layout.maximumWidth: idealWidth
        spacing: 1

        Row {
            width: parent.width
            spacing: HomeStyle.appsSpacing

            Text {
                id: title
                width: Math.min(implicitWidth, parent.width - (dot.visible ? dot.width + parent.spacing : 0))
                text: row.title
                color: HomeStyle.textInk
                font.family: SharedStyle.fontFamily
                font.pixelSize: HomeStyle.notch.rowTitleSize
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                maximumLineCount: 1
                textFormat: Text.PlainText
            }

            Rectangle {
                id: dot
                anchors.verticalCenter: title.verticalCenter
                visible: row.hasUnread
                width: HomeStyle.unreadDotSize
                height: width
                radius: width / 2
                color: HomeStyle.unreadInk
            }
        }

        Text {
            id: preview
            width: parent.width
            text: row.preview
            color: HomeStyle.previewInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.notch.rowPreviewSize
            elide: Text.ElideRight
            maximumLineCount: 1
            textFormat: Text.PlainText
        }
    }

    Item {
        Layout.fillWidth: true
        Layout.minimumWidth: HomeStyle.minimumGap
    }

    FilePile {
        visible: row.isWozzle
        state: row.state
        clock: row.clock
        chatID: row.chatID
    }
}
