import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The top of an agent's chat: its introduction as its own bubbles, the last
// with a tail, and until the user writes, its suggested tasks as notes at
// the trailing side with the routine it proposes last.
Column {
    id: intro

    required property NotchState state
    required property ChatPagePresenter page

    readonly property bool isShown: introPresenter.isShown

    visible: introPresenter.isShown
    bottomPadding: introPresenter.isShown && introPresenter.hasMessages ? 14 : 0

    WozzleIntroPresenter {
        id: introPresenter
        state: intro.state
    }

    Repeater {
        model: introPresenter.introLines

        Item {
            id: line
            required property int index
            required property string modelData
            width: intro.width
            height: bubble.implicitHeight + (index > 0 ? 4 : 0)

            MessageBubble {
                id: bubble
                y: parent.height - implicitHeight
                width: parent.width
                presenter: intro.page
                isUser: false
                text: line.modelData
                isLastInGroup: line.index === introPresenter.introLines.length - 1
            }
        }
    }

    Item {
        visible: introPresenter.showsNotes
        width: intro.width
        height: notes.implicitHeight + 22

        Column {
            id: notes
            y: 22
            anchors.right: parent.right
            spacing: 12

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: HomeStyle.work.suggestedLabel
                color: HomeStyle.work.suggestedLabelInk
                font.family: SharedStyle.fontFamily
                font.pixelSize: 11
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 12

                Repeater {
                    model: introPresenter.notes

                    StickyNote {
                        id: sticky
                        required property int index
                        anchors.verticalCenter: parent.verticalCenter
                        onSent: introPresenter.send(sticky.index)
                    }
                }

                RoutineNote {
                    visible: introPresenter.hasRoutine
                    anchors.verticalCenter: parent.verticalCenter
                    repeats: introPresenter.routineRepeats
                    task: introPresenter.routineTask
                    topInk: introPresenter.routineTop
                    bottomInk: introPresenter.routineBottom
                    angle: introPresenter.routineAngle
                    onAccepted: introPresenter.acceptRoutine()
                }
            }
        }
    }
}
