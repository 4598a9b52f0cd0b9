import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The quick peek hanging under the notch: a row per pinned chat and agent,
// the suggestions row, the apps row, and "Expand Home" at the bottom. The
// rows scroll when there are more than fit; a picture lays them out still.
Item {
    id: peek

    required property NotchState state
    required property FrameClock clock
    required property real notchHeight

    QuickPeekPresenter {
        id: peekPresenter
        state: peek.state
    }

    NotchSilhouette {
        anchors.fill: parent
        cornerRadius: HomeStyle.notch.peekRadius
        color: HomeStyle.notchInk
    }

    ListView {
        id: rows
        anchors.top: parent.top
        anchors.topMargin: peek.notchHeight + HomeStyle.notch.peekTopGap
        anchors.bottom: footer.top
        width: HomeStyle.notch.peekWidth
        clip: true
        interactive: !peek.state.drawsStatically
        boundsBehavior: Flickable.StopAtBounds
        model: peekPresenter.rows
        Accessible.role: Accessible.List
        Accessible.name: peekPresenter.listName
        ReadingOrder {
            items: rows.contentItem
        }

        delegate: PeekRowFrame {
            id: row

            required property int index
            required property int kind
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

            presenter: peekPresenter
            rowIndex: index
            name: row.kind === QuickPeekPresenter.Chat ? row.title
                  : row.kind === QuickPeekPresenter.Suggestions ? peekPresenter.suggestionsTitle : peekPresenter.appsTitle
            description: row.kind === QuickPeekPresenter.Chat ? row.preview
                         : row.kind === QuickPeekPresenter.Suggestions ? peekPresenter.suggestionsPreview : ""

            Loader {
                anchors.fill: parent
                sourceComponent: row.kind === QuickPeekPresenter.Chat ? chatRow
                                 : row.kind === QuickPeekPresenter.Suggestions ? suggestionsRow : appsRow
            }

            Component {
                id: chatRow
                PeekChatRow {
                    state: peek.state
                    clock: peek.clock
                    presenter: peekPresenter
                    chatID: row.chatID
                    title: row.title
                    preview: row.preview
                    hasUnread: row.hasUnread
                    isWozzle: row.isWozzle
                    hair: row.hair
                    hairStyle: row.hairStyle
                    background: row.background
                    character: row.character
                    mood: row.mood
                }
            }

            Component {
                id: suggestionsRow
                PeekSuggestionsRow {
                    presenter: peekPresenter
                }
            }

            Component {
                id: appsRow
                PeekAppsRow {
                    presenter: peekPresenter
                    drawsStatically: peek.state.drawsStatically
                }
            }
        }
    }

    Item {
        id: footer
        anchors.bottom: parent.bottom
        anchors.bottomMargin: HomeStyle.notch.peekBottomGap
        width: HomeStyle.notch.peekWidth
        height: HomeStyle.notch.peekFooterHeight

        PeekChip {
            anchors.right: parent.right
            anchors.rightMargin: HomeStyle.notch.rowInset
            anchors.verticalCenter: parent.verticalCenter
            text: peekPresenter.expandHomeTitle
            trailingGlyph: "arrow.up.left.and.arrow.down.right"
            bold: true

            AccessibleButton {
                anchors.fill: parent
                text: peekPresenter.expandHomeTitle
                onClicked: peekPresenter.expandHome()
            }
        }
    }
}
