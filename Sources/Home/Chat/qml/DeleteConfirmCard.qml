import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The dimmed layer with the card that asks before a chat is deleted; a tap
// on the dimmed layer cancels, a tap on the card does nothing. Tab stays on
// the card's buttons while it asks, and a screen reader reads it as a modal
// dialog named by its question.
Rectangle {
    id: layer

    required property NotchState state
    required property HomeOverlaysPresenter presenter

    // Over the whole body, inside its rounded silhouette.
    radius: HomeStyle.chat.bodyRadius
    color: HomeStyle.dimInk
    Accessible.role: Accessible.Dialog
    Accessible.name: layer.state.deleteQuestion

    // The keyboard goes to the card's safe answer as it opens.
    Component.onCompleted: cancel.control.forceActiveFocus(Qt.TabFocusReason)
    MouseArea {
        anchors.fill: parent
        onClicked: layer.state.cancelDelete()
    }

    Rectangle {
        anchors.centerIn: parent
        width: card.implicitWidth + 2 * HomeStyle.confirmPadding
        height: card.implicitHeight + 2 * HomeStyle.confirmPadding
        radius: HomeStyle.confirmRadius
        color: HomeStyle.popoverInk
        border.width: 1
        border.color: HomeStyle.popoverBorderInk

        MouseArea {
            anchors.fill: parent
        }

        Column {
            id: card
            anchors.centerIn: parent
            spacing: HomeStyle.confirmSpacing

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, HomeStyle.questionWidth)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: layer.state.deleteQuestion
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                color: HomeStyle.textInk
                font.family: SharedStyle.fontFamily
                font.pixelSize: HomeStyle.questionSize
                font.weight: Font.DemiBold
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: HomeStyle.capsuleButtonSpacing

                CapsuleButton {
                    id: cancel
                    text: layer.presenter.cancelLabel
                    color: HomeStyle.capsuleInk
                    nextControl: confirm.control
                    onClicked: layer.state.cancelDelete()
                }
                CapsuleButton {
                    id: confirm
                    nextControl: cancel.control
                    text: layer.presenter.deleteLabel
                    color: HomeStyle.deleteFillInk
                    onClicked: layer.state.confirmDelete()
                }
            }
        }
    }
}
