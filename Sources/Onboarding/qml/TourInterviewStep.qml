import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// The interview: the interviewer's lines as thought bubbles beside a small
// mascot, the status pill that says what the interview is doing (and takes a
// click to answer), and a field to type an answer instead.
Item {
    id: step

    required property TourModel tour
    required property FrameClock clock
    // Pictures draw the empty field as its placeholder, without a live field.
    property bool drawsFieldAsText: false
    // Whether the step is the card's current one. Its frames follow this,
    // never its fading: a demand that starts brings a new time, whose frame
    // would fade it again inside that binding, a binding loop.
    property bool live: visible
    readonly property Item waitingPlace: heading.waitingPlace
    readonly property Item firstControl: pill

    implicitWidth: 760
    implicitHeight: 595

    // The pill's icon (InterviewStatuses::Icon: dots, bars, microphone,
    // check) and words.
    component PillRow: Row {
        id: row

        property int icon
        property string text
        property real clock
        property bool reduceMotion

        spacing: 8

        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: 21
            height: 17

            InterviewStatusIcon {
                anchors.fill: parent
                visible: row.icon < 2
                bars: row.icon === 1
                clock: row.clock
                reduceMotion: row.reduceMotion
            }
            TourSymbol {
                anchors.centerIn: parent
                visible: row.icon === 2
                width: 11
                height: 15
                symbol: TourSymbol.Microphone
                color: TourStyle.pillText
                weight: 1.6
            }
            TourSymbol {
                anchors.centerIn: parent
                visible: row.icon === 3
                width: 17
                height: 17
                symbol: TourSymbol.CheckCircle
                color: TourStyle.pillText
                weight: 1.8
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: row.text
            textFormat: Text.PlainText
            font.family: SharedStyle.fontFamily
            font.pixelSize: TourStyle.pillTextSize
            font.weight: Font.DemiBold
            color: TourStyle.pillText
        }
    }

    // The mascot blinks and the pill's bars pulse for as long as the step shows.
    FrameDemand {
        id: frames
        clock: step.clock
        running: step.live
        interval: 1 / 30
    }
    FrameDemand {
        id: bubbleFrames
        clock: step.clock
        until: frame.animationEnd
    }

    InterviewCardFrame {
        id: frame
        model: step.tour
        now: frames.now
    }

    TourStepHeading {
        id: heading
        width: parent.width
        wrap: 452
        title: frame.title
        body: frame.body
    }

    ThoughtBubbleStack {
        id: bubbles
        anchors.fill: parent
        model: frame.interview
        now: bubbleFrames.now
        reduceMotion: frame.reduceMotion

        // The interviewer's lines as a screen reader reads them, oldest first.
        Repeater {
            id: lines
            model: bubbles.lines

            Item {
                required property bubbleLine modelData
                x: modelData.frame.x
                y: modelData.frame.y
                width: modelData.frame.width
                height: modelData.frame.height
                Accessible.role: Accessible.StaticText
                Accessible.name: modelData.text
            }
        }
    }

    InterviewMascot {
        x: 180 - 82 - margin
        y: 394 - 70 - margin + frame.headOffset
        width: 164 + 2 * margin
        height: 140 + 2 * margin
        blink: frame.blink
        mouth: frame.mouth
    }

    AccessibleButton {
        id: pill
        text: frame.pillText
        // The pill answers the interviewer's newest line: read with it.
        accessibleLabel: lines.count > 0 ? lines.itemAt(lines.count - 1) : null
        x: 272 - width / 2
        y: 480.5 - height / 2
        width: 330
        height: 54

        background: InterviewPillGloss {
            x: -ring
            y: -ring
            width: pill.width + 2 * ring
            height: pill.height + 2 * ring
        }

        // A change of status cross-fades the old words and icon into the new.
        contentItem: Item {
            PillRow {
                anchors.centerIn: parent
                visible: frame.pillFade < 1
                opacity: 1 - frame.pillFade
                icon: frame.pillIconBefore
                text: frame.pillTextBefore
                clock: frame.clock
                reduceMotion: frame.reduceMotion
            }
            PillRow {
                anchors.centerIn: parent
                opacity: frame.pillFade
                icon: frame.pillIcon
                text: frame.pillText
                clock: frame.clock
                reduceMotion: frame.reduceMotion
            }
        }

        HoverHandler {
            cursorShape: frame.pillClickReady ? Qt.PointingHandCursor : Qt.ArrowCursor
        }

        onClicked: frame.clickPill()
    }

    InterviewMascot {
        x: 180 - 82 - margin
        y: 394 - 70 - margin
        width: 164 + 2 * margin
        height: 140 + 2 * margin
        hands: true
    }

    Rectangle {
        x: 553.5 - width / 2
        y: 480.5 - height / 2
        width: 200
        height: 51
        radius: height / 2
        color: TourStyle.fieldFill
        border.color: TourStyle.fieldEdge
        border.width: 1

        TourSymbol {
            id: keyboard
            x: 13
            anchors.verticalCenter: parent.verticalCenter
            width: 17
            height: 12
            symbol: TourSymbol.Keyboard
            color: frame.fieldActive ? TourStyle.placeholderActive : TourStyle.placeholderIdle
            weight: 1.2
        }
        Text {
            anchors.left: keyboard.right
            anchors.leftMargin: 9.5
            anchors.verticalCenter: parent.verticalCenter
            visible: frame.draft.length === 0
            text: frame.placeholder
            textFormat: Text.PlainText
            font.family: SharedStyle.fontFamily
            font.pixelSize: TourStyle.fieldTextSize
            color: keyboard.color
        }
        TextInput {
            anchors.left: keyboard.right
            anchors.leftMargin: 9.5
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            height: 20
            visible: !step.drawsFieldAsText
            enabled: frame.fieldActive
            clip: true
            text: frame.draft
            font.family: SharedStyle.fontFamily
            font.pixelSize: TourStyle.fieldTextSize
            color: TourStyle.typed
            verticalAlignment: TextInput.AlignVCenter
            activeFocusOnTab: true
            Accessible.role: Accessible.EditableText
            Accessible.name: frame.placeholder
            Accessible.editable: true
            onTextEdited: frame.editDraft(text)
            onAccepted: frame.submitDraft()
        }
    }
}
