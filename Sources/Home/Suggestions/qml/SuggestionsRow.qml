import QtQuick
import Velkin.Home
import Velkin.SharedUI

// The suggestions entry on top of the sidebar's chats: highlighted while the
// page is open or the pointer is on it, a blue dot until the batch is seen,
// the count of waiting ideas, the batch's time and the first idea. A click
// opens the page.
Item {
    id: row

    required property NotchState state
    required property FrameClock clock

    implicitWidth: HomeStyle.suggestions.sidebarRowSize.width
    implicitHeight: HomeStyle.suggestions.sidebarRowSize.height

    SuggestionsRowPresenter {
        id: presenter
        state: row.state
        now: row.clock.now
    }

    Rectangle {
        x: HomeStyle.suggestions.sidebarHighlightAt.x
        y: HomeStyle.suggestions.sidebarHighlightAt.y
        width: HomeStyle.suggestions.sidebarHighlightSize.width
        height: HomeStyle.suggestions.sidebarHighlightSize.height
        radius: HomeStyle.suggestions.sidebarHighlightRadius
        visible: presenter.isSelected || presenter.isHovered
        color: HomeStyle.hoverInk
        gradient: presenter.isSelected ? selected : null
        border.width: presenter.isSelected ? 1 : 0
        border.color: HomeStyle.selectedEdgeInk

        Gradient {
            id: selected
            orientation: Gradient.Vertical
            GradientStop { position: 0; color: HomeStyle.selectedTopInk }
            GradientStop { position: 1; color: HomeStyle.selectedBottomInk }
        }
    }

    Rectangle {
        x: HomeStyle.suggestions.unseenDotAt.x
        y: HomeStyle.suggestions.unseenDotAt.y
        width: HomeStyle.unreadDotSize
        height: width
        radius: width / 2
        visible: presenter.isUnseen
        color: HomeStyle.unreadInk
    }

    SuggestionsAvatar {
        x: HomeStyle.suggestions.sidebarAvatarAt.x
        y: HomeStyle.suggestions.sidebarAvatarAt.y
        size: HomeStyle.suggestions.sidebarAvatarSize
    }

    Column {
        x: HomeStyle.suggestions.sidebarTextAt.x
        y: HomeStyle.suggestions.sidebarTextAt.y
        width: HomeStyle.suggestions.sidebarTextWidth
        spacing: 3

        Item {
            width: parent.width
            height: Math.max(title.implicitHeight, HomeStyle.countMinimum)

            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: HomeStyle.fieldSpacing

                Text {
                    id: title
                    anchors.verticalCenter: parent.verticalCenter
                    text: presenter.title
                    color: presenter.isSelected ? HomeStyle.selectedTitleInk : HomeStyle.textInk
                    font.family: SharedStyle.fontFamily
                    font.pixelSize: HomeStyle.sidebarTitleSize
                    font.weight: Font.Bold
                    textFormat: Text.PlainText
                }

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: presenter.count.length > 0
                    width: Math.max(count.implicitWidth + 2 * HomeStyle.countInset, HomeStyle.countMinimum)
                    height: HomeStyle.countMinimum
                    radius: height / 2
                    color: HomeStyle.countFill

                    Text {
                        id: count
                        anchors.centerIn: parent
                        text: presenter.count
                        color: HomeStyle.countInk
                        font.family: SharedStyle.fontFamily
                        font.pixelSize: HomeStyle.countSize
                        font.weight: Font.DemiBold
                        textFormat: Text.PlainText
                    }
                }
            }

            Text {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: presenter.time
                color: presenter.isSelected ? HomeStyle.selectedSecondaryInk : HomeStyle.secondaryInk
                font.family: SharedStyle.fontFamily
                font.pixelSize: HomeStyle.sidebarTimeSize
                textFormat: Text.PlainText
            }
        }

        Text {
            width: parent.width
            text: presenter.preview
            color: presenter.isSelected ? HomeStyle.selectedSecondaryInk : HomeStyle.previewInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.suggestions.sidebarPreviewSize
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
    }

    AccessibleTile {
        anchors.fill: parent
        hoverEnabled: true
        focusRadius: HomeStyle.suggestions.sidebarHighlightRadius
        text: presenter.title
        group: row.parent ? row.parent.parent : null
        isSelected: presenter.isSelected
        accessibleRole: Accessible.ListItem
        Accessible.description: presenter.preview
        accessibleCheckable: false
        onHoveredChanged: presenter.hover(hovered)
        onClicked: presenter.open()

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }
}
