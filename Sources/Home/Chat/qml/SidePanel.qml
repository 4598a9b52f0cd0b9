import QtQuick
import Velkin.Home
import Velkin.SharedUI

// A PDF an agent made, beside its chat: a header with the file's name and
// its buttons over the pages. Still pictures show a white sheet in place of
// the pages.
Item {
    id: panel

    required property NotchState state


    SidePanelPresenter {
        id: shown
        state: panel.state
    }

    Rectangle {
        id: chrome
        anchors.fill: parent
        anchors.topMargin: HomeStyle.sidePanel.inset
        anchors.rightMargin: HomeStyle.sidePanel.inset
        anchors.bottomMargin: HomeStyle.sidePanel.inset
        radius: HomeStyle.sidePanel.radius
        color: HomeStyle.sidePanel.panelInk

        Row {
            id: header
            x: HomeStyle.sidePanel.headerPadding
            width: parent.width - 2 * HomeStyle.sidePanel.headerPadding
            height: HomeStyle.sidePanel.headerHeight
            spacing: HomeStyle.sidePanel.headerSpacing

            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, header.width - kind.width - buttons.width - HomeStyle.sidePanel.headerGap
                                - 2 * header.spacing)
                text: shown.fileName
                color: HomeStyle.textInk
                font.family: SharedStyle.fontFamily
                font.pixelSize: HomeStyle.sidePanel.nameSize
                font.weight: Font.DemiBold
                elide: Text.ElideMiddle
                maximumLineCount: 1
                textFormat: Text.PlainText
            }

            Text {
                id: kind
                anchors.verticalCenter: parent.verticalCenter
                text: shown.kindLabel
                color: HomeStyle.secondaryInk
                font.family: SharedStyle.fontFamily
                font.pixelSize: HomeStyle.sidePanel.nameSize
                textFormat: Text.PlainText
            }
        }

        Row {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: HomeStyle.sidePanel.headerPadding
            height: HomeStyle.sidePanel.headerHeight
            spacing: HomeStyle.sidePanel.headerSpacing

            Repeater {
                model: [
                    { symbol: "arrow.up.forward.square", tooltip: shown.openTip, act: () => shown.open() },
                    { symbol: "folder", tooltip: shown.revealTip, act: () => shown.reveal() },
                    {
                        symbol: panel.state.isSidePanelExpanded ? "arrow.down.right.and.arrow.up.left"
                                                                : "arrow.up.left.and.arrow.down.right",
                        tooltip: shown.expandTip,
                        act: () => shown.toggleExpanded()
                    },
                    { symbol: "xmark", tooltip: shown.closeTip, act: () => shown.close() },
                ]

                PanelIconButton {
                    required property var modelData

                    anchors.verticalCenter: parent.verticalCenter
                    width: HomeStyle.sidePanel.buttonFrame
                    height: width
                    symbol: modelData.symbol
                    tooltip: modelData.tooltip
                    glyphSize: HomeStyle.sidePanel.buttonGlyphSize
                    ink: HomeStyle.secondaryInk
                    onClicked: modelData.act()
                }
            }
        }

        Loader {
            id: pages
            y: HomeStyle.sidePanel.headerHeight
            width: parent.width
            height: parent.height - y
            sourceComponent: panel.state.drawsStatically ? sheet : preview
        }

        // Drawn over the pages, so they never hide it.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: "transparent"
            border.color: HomeStyle.sidePanel.borderInk
        }
    }

    Component {
        id: preview
        PDFPreview {
            url: shown.url
            backdrop: HomeStyle.sidePanel.backdropInk
            cornerRadius: HomeStyle.sidePanel.radius
        }
    }

    Component {
        id: sheet
        Item {
            Rectangle {
                anchors.fill: parent
                anchors.leftMargin: HomeStyle.sidePanel.inset
                anchors.rightMargin: HomeStyle.sidePanel.inset
                anchors.bottomMargin: HomeStyle.sidePanel.inset
                color: HomeStyle.sidePanel.placeholderInk
            }
        }
    }
}
