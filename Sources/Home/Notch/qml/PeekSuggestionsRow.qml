import QtQuick
import QtQuick.Layouts
import Velkin.Home
import Velkin.SharedUI

// The way to the day's suggestions in the quick peek: the first waiting
// idea, and how many wait.
RowLayout {
    id: row

    required property QuickPeekPresenter presenter

    spacing: HomeStyle.notch.rowSpacing

    SuggestionsAvatar {
        size: HomeStyle.notch.avatarSize
    }

    Column {
        // As in a chat row: the texts first, then the gap.
        readonly property real idealWidth: Math.ceil(Math.max(title.implicitWidth, preview.implicitWidth))
        Layout.fillWidth: true
        Layout.preferredWidth: idealWidth
        Layout.maximumWidth: idealWidth
        spacing: 1

        Text {
            id: title
            width: parent.width
            text: row.presenter.suggestionsTitle
            color: HomeStyle.textInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.notch.rowTitleSize
            font.weight: Font.DemiBold
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }

        Text {
            id: preview
            width: parent.width
            text: row.presenter.suggestionsPreview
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

    Rectangle {
        visible: row.presenter.pendingCount > 0
        implicitWidth: Math.max(HomeStyle.countMinimum, count.implicitWidth + 2 * HomeStyle.countInset)
        implicitHeight: HomeStyle.countMinimum
        radius: height / 2
        color: HomeStyle.countFill

        Text {
            id: count
            anchors.centerIn: parent
            text: row.presenter.pendingCount
            color: HomeStyle.countInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.countSize
            font.weight: Font.DemiBold
        }
    }
}
