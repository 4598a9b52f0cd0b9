import QtQuick
import Velkin.Home
import Velkin.SharedUI

// One routine on an agent's profile page: its title, schedule and state,
// and its buttons.
Rectangle {
    id: row

    required property WozzleProfilePresenter presenter
    required property string routineID
    required property string title
    required property string schedule
    required property string status
    required property bool canRunNow
    required property bool isPaused

    height: lines.implicitHeight + 2 * HomeStyle.profile.rowPadding
    radius: HomeStyle.profile.rowRadius
    color: HomeStyle.cardInk

    Column {
        id: lines
        x: HomeStyle.profile.rowPadding
        y: HomeStyle.profile.rowPadding
        width: parent.width - 2 * HomeStyle.profile.rowPadding
        spacing: 6

        Text {
            width: parent.width
            text: row.title
            color: HomeStyle.textInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.profile.titleSize
            font.weight: Font.DemiBold
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
        Text {
            width: parent.width
            text: row.schedule
            color: HomeStyle.profile.jobInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.profile.textSize
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
        Text {
            width: parent.width
            text: row.status
            color: HomeStyle.secondaryInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.profile.smallSize
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
        Row {
            spacing: HomeStyle.capsuleButtonSpacing

            CapsuleButton {
                text: row.presenter.runNowLabel
                color: HomeStyle.capsuleInk
                enabled: row.canRunNow
                opacity: enabled ? 1 : HomeStyle.pressedOpacity
                onClicked: row.presenter.runNow(row.routineID)
            }
            CapsuleButton {
                text: row.isPaused ? row.presenter.resumeLabel : row.presenter.pauseLabel
                color: HomeStyle.capsuleInk
                onClicked: row.presenter.togglePause(row.routineID)
            }
            CapsuleButton {
                text: row.presenter.deleteLabel
                color: HomeStyle.capsuleInk
                onClicked: row.presenter.askDelete(row.routineID)
            }
        }
    }
}
