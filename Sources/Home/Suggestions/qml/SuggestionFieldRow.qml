import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The answer field of a suggestion card after "No" or "Adjust": a one-line
// field in a capsule, a button that leaves it and "Send", and the error line
// after a failed revision. What is typed is the card's draft, kept by the
// state; Return sends and Escape leaves.
Column {
    id: row

    required property SuggestionsPagePresenter presenter

    spacing: HomeStyle.fieldSpacing

    Row {
        spacing: HomeStyle.fieldSpacing

        // A capsule bordered by a light-to-blue gradient: the gradient
        // capsule under the field's fill, one point smaller all round.
        Rectangle {
            width: HomeStyle.suggestions.answerFieldSize.width
            height: HomeStyle.suggestions.answerFieldSize.height
            radius: height / 2
            gradient: Gradient {
                GradientStop { position: 0; color: HomeStyle.suggestions.answerBorderTop }
                GradientStop { position: 1; color: HomeStyle.suggestions.answerBorderBottom }
            }

            Rectangle {
                anchors.fill: parent
                anchors.margins: 1
                radius: height / 2
                color: HomeStyle.suggestions.answerFieldFill
            }

            Text {
                anchors.fill: parent
                anchors.leftMargin: HomeStyle.suggestions.answerFieldInset
                anchors.rightMargin: HomeStyle.suggestions.answerFieldInset
                visible: !row.presenter.isEditable
                verticalAlignment: Text.AlignVCenter
                text: row.presenter.staticFieldText
                color: row.presenter.staticFieldIsPlaceholder ? HomeStyle.suggestions.answerPlaceholderInk : HomeStyle.textInk
                font.family: SharedStyle.fontFamily
                font.pixelSize: HomeStyle.suggestions.answerFieldTextSize
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }

            // A new card gets a new field, with its own draft and the focus.
            Repeater {
                model: row.presenter.isEditable ? [row.presenter.currentID] : []
                delegate: editor
            }

            Component {
                id: editor

                Item {
                    x: HomeStyle.suggestions.answerFieldInset
                    width: parent.width - 2 * HomeStyle.suggestions.answerFieldInset
                    height: parent.height

                    TextInput {
                        id: input
                        anchors.fill: parent
                        verticalAlignment: TextInput.AlignVCenter
                        text: row.presenter.fieldText
                        color: HomeStyle.textInk
                        font.family: SharedStyle.fontFamily
                        font.pixelSize: HomeStyle.suggestions.answerFieldTextSize
                        clip: true
                        focus: true
                        Component.onCompleted: forceActiveFocus()
                        onTextEdited: row.presenter.setFieldText(text)
                        Keys.onReturnPressed: row.presenter.send()
                        Keys.onEnterPressed: row.presenter.send()
                        Keys.onEscapePressed: row.presenter.leaveField()
                    }

                    Text {
                        anchors.fill: parent
                        verticalAlignment: Text.AlignVCenter
                        visible: input.text.length === 0
                        text: row.presenter.fieldPlaceholder
                        color: HomeStyle.suggestions.answerPlaceholderInk
                        font.family: SharedStyle.fontFamily
                        font.pixelSize: HomeStyle.suggestions.answerFieldTextSize
                        textFormat: Text.PlainText
                    }
                }
            }
        }

        SuggestionButton {
            anchors.verticalCenter: parent.verticalCenter
            width: HomeStyle.suggestions.leaveWidth
            isPrimary: false
            text: row.presenter.leaveText
            enabled: !row.presenter.isRevising
            looksEnabled: enabled
            onClicked: row.presenter.leaveField()
        }

        SuggestionButton {
            anchors.verticalCenter: parent.verticalCenter
            width: HomeStyle.suggestions.sendWidth
            isPrimary: true
            text: row.presenter.sendText
            enabled: row.presenter.canSend
            looksEnabled: enabled
            onClicked: row.presenter.send()
        }
    }

    Text {
        visible: row.presenter.failedText.length > 0
        text: row.presenter.failedText
        color: HomeStyle.secondaryInk
        font.family: SharedStyle.fontFamily
        font.pixelSize: HomeStyle.suggestions.errorSize
        textFormat: Text.PlainText
    }
}
