import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// The drag tile: a hint over a row that looks like an entry of a privacy
// list, and a closed hand that keeps showing the drag from the row up into
// the list. The card sits at the bottom, under the hand's headroom.
Item {
    id: tile

    required property string hint
    required property date shownAt
    required property FrameClock clock

    width: OnboardingStyle.tileWidth
    height: OnboardingStyle.handHeadroom + OnboardingStyle.tileHeight

    FrameDemand {
        id: frames
        clock: tile.clock
        running: true
    }

    DragTileCard {
        id: card
        y: OnboardingStyle.handHeadroom
        width: OnboardingStyle.tileWidth
        height: OnboardingStyle.tileHeight

        Text {
            x: 13.5 + 28 + 10
            width: OnboardingStyle.tileWidth - x - 13.5
            height: OnboardingStyle.appRow.y
            verticalAlignment: Text.AlignVCenter
            text: tile.hint
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: OnboardingStyle.tileHintMinimumSize
            color: OnboardingStyle.tileHint
            font.family: SharedStyle.fontFamily
            font.pixelSize: OnboardingStyle.tileHintSize
        }

        Row {
            x: OnboardingStyle.appRow.x + 14
            y: OnboardingStyle.appRow.y
            height: OnboardingStyle.appRow.height
            spacing: 10

            Item {
                anchors.verticalCenter: parent.verticalCenter
                width: OnboardingStyle.rowIconSide
                height: OnboardingStyle.rowIconSide

                HomeMascot {
                    anchors.centerIn: parent
                    width: parent.width
                }
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: OnboardingStyle.appName
                textFormat: Text.PlainText
                color: OnboardingStyle.rowLabel
                font.family: SharedStyle.fontFamily
                font.pixelSize: OnboardingStyle.rowLabelSize
            }
        }
    }

    DemoHand {
        anchors.fill: parent
        shownAt: tile.shownAt
        now: frames.now
    }
}
