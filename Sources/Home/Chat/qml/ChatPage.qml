import QtQuick
import QtQuick.Controls
import Velkin.Home
import Velkin.SharedUI

// The chat on screen: its messages, oldest at the top, paging in older ones
// as the user scrolls up without moving the row being read and following
// the newest while the user is at the bottom; the fading band, the header
// with the chat's picture and title, the archived bar and the jump button.
Item {
    id: page

    required property NotchState state
    required property FrameClock clock
    required property ChatMessagesModel messages
    required property bool drawsFieldAsText
    // Which top corners lie on the body's rounded edge.
    property bool roundsTopLeft: false
    property bool roundsTopRight: false

    ChatPagePresenter {
        id: pagePresenter
        state: page.state
        onNoted: words => replyNote.say(words)
    }
    ScreenReaderNote {
        id: replyNote
    }

    function takeKeyboard() {
        composer.takeKeyboard()
    }

    // The keyboard to the first answer of the question an agent's run waits
    // on, the newest one, when the chat shows one.
    function keyboardToQuestion() {
        for (let index = list.count - 1; index >= 0; --index) {
            const row = list.itemAtIndex(index)
            const answer = row ? row.firstAnswer() : null
            if (answer) {
                answer.forceActiveFocus(Qt.TabFocusReason)
                return
            }
        }
    }

    // An agent's profile takes the messages' place while it is open.
    readonly property bool showsProfile: page.state.isWozzleProfileOpen && pagePresenter.chat.isWozzle

    Loader {
        anchors.fill: parent
        active: page.showsProfile
        sourceComponent: WozzleProfileView {
            state: page.state
            clock: page.clock
            composerReach: page.height - composer.y + composer.overhang
        }
    }

    ListView {
        id: list
        objectName: "messageList"
        Accessible.role: Accessible.List
        Accessible.name: pagePresenter.messagesName

        readonly property bool still: page.state.drawsStatically
        visible: !page.showsProfile
        readonly property real fromBottom: Math.max(contentHeight + originY - contentY - height, 0)
        // The first place is taken: from now on scrolling is the user's.
        property bool isPositioned: false
        // The keyboard came from Show me before the rows had their places.
        property bool questionWhenPositioned: false
        // Where the chat opened, put again while its rows are still made.
        property var firstPlace: positionViewAtEnd
        // The row read while older rows come in, and how far below the top
        // edge it lies.
        property string anchorID: ""
        property real anchorOffset: 0
        // Set while a place is worked out, which moves the list and back.
        property bool measuring: false
        // Where the list glides to, put exactly once it lands: rows made on
        // the way can move that place a little.
        property var glidePlace: null
        // Counts the glides and the user's taking over from one: a landing
        // left for later belongs to the glide it was made for.
        property int glideRun: 0

        anchors.fill: parent
        model: page.messages
        interactive: !still
        // Tab reaches the messages, and the keys scroll them: Up and Down,
        // Page Up and Page Down, Control with Home or End.
        activeFocusOnTab: !still
        Accessible.focusable: true
        Keys.onPressed: event => scrollByKey(event)
        // Takes the key when it scrolls.
        function scrollByKey(event) {
            const top = originY - topMargin
            const bottom = Math.max(originY + contentHeight + bottomMargin - height, top)
            const to = scroller.keyTarget(event.key, event.modifiers, contentY, top, bottom, height)
            if (isNaN(to))
                return
            event.accepted = true
            // The ends are where the list puts them itself: below the rows
            // made so far it only guesses the rest's height.
            if (to >= bottom)
                positionViewAtEnd()
            else if (to <= top)
                positionViewAtBeginning()
            else
                contentY = to
            // Said at once, before the rows made on the way change the
            // list's height: still at the bottom, it would follow the newest.
            report()
        }
        clip: true
        cacheBuffer: height
        boundsBehavior: Flickable.StopAtBounds
        // Older messages paged in above are read before the others.
        ReadingOrder {
            items: list.contentItem
        }
        // An agent's chat opens with the agent introducing itself.
        header: Column {
            width: list.width
            topPadding: HomeStyle.chat.messageTop

            WozzleIntro {
                x: HomeStyle.chat.messageLeading
                width: parent.width - HomeStyle.chat.messageLeading - HomeStyle.chat.messageTrailing
                state: page.state
                page: pagePresenter
            }
        }
        footer: Column {
            width: list.width
            leftPadding: HomeStyle.chat.messageLeading
            topPadding: typing.visible ? HomeStyle.chat.groupSpacing : 0

            TypingBubble {
                id: typing
                visible: page.state.showsTypingBubble
                height: visible ? implicitHeight : 0
                presenter: pagePresenter
                clock: page.clock
            }
            Item {
                width: 1
                height: HomeStyle.chat.messageBottom
            }
        }
        delegate: MessageRowView {
            width: list.width
            presenter: pagePresenter
            state: page.state
            clock: page.clock
        }

        // The row read is the first at the top edge; above the first row
        // lies the header's space.
        function topRow() {
            const firstRow = headerItem ? headerItem.y + headerItem.height : contentY
            return itemAt(width / 2, Math.max(contentY, firstRow))
        }
        function report() {
            // A glide to the bottom passes through places that are not the
            // user's: the jump button would flash and following stop.
            if (scroller.isGliding)
                return
            const top = topRow()
            pagePresenter.scrolled(page.messages.chatID, fromBottom, top ? top.messageID : "")
        }
        // Where `place` would put the list, which stays where it is.
        function destination(place) {
            const from = contentY
            measuring = true
            place()
            const to = contentY
            contentY = from
            measuring = false
            return to
        }
        function glideTo(place, reason) {
            if (still) {
                place()
                return
            }
            glidePlace = place
            ++glideRun
            scroller.glide(contentY, destination(place), reason)
        }
        function land() {
            const place = glidePlace
            glidePlace = null
            if (place)
                place()
        }
        // The glide's landing, once what made the window's clock tick is
        // over: the clock ticks at once when a view asks it for frames, a
        // row that the list makes among them, and put at its place in the
        // middle of its own layout the list would delete rows the layout
        // goes on with.
        function later(move) {
            const run = glideRun
            Qt.callLater(() => {
                if (run === glideRun)
                    move()
            })
        }
        // Once the chat has its first place, following the newest glides.
        function followIfAtBottom() {
            if (measuring || (!still && page.state.isChatScrolledUp))
                return
            if (still)
                positionViewAtEnd()
            else if (!isPositioned)
                firstPlace()
            else
                glideTo(positionViewAtEnd, ChatScroller.Follow)
        }
        function keepAtBottom() {
            if (still || !page.state.isChatScrolledUp)
                positionViewAtEnd()
        }
        // Drawn still, a chat shorter than the page sits at its bottom, by
        // the composer, as a chat scrolled to its end does. Set here, not
        // bound: the list lays out again as its margin changes.
        function fitStill() {
            const margin = still ? Math.max(height - contentHeight, 0) : 0
            if (Math.abs(topMargin - margin) > 0.5)
                topMargin = margin
        }
        function show(messageID, mode) {
            const row = page.messages.rowOf(messageID)
            if (row >= 0)
                positionViewAtIndex(row, mode)
        }
        // Where a chat opens: a message asked for, centred; else the row the
        // user was reading, at the top; else the bottom. One turn later the
        // rows have their places and the user's scrolling counts.
        function position() {
            isPositioned = false
            if (still) {
                positionViewAtEnd()
                return
            }
            pagePresenter.beginPositioning()
            const target = pagePresenter.takeScrollTarget()
            const reading = target ? "" : pagePresenter.restoreReadingPosition()
            if (target)
                firstPlace = () => show(target, ListView.Center)
            else if (reading)
                firstPlace = () => show(reading, ListView.Beginning)
            else
                firstPlace = positionViewAtEnd
            firstPlace()
            Qt.callLater(function () {
                list.isPositioned = true
                pagePresenter.positioned()
                list.report()
                if (list.questionWhenPositioned) {
                    list.questionWhenPositioned = false
                    page.keyboardToQuestion()
                }
            })
        }
        function loadOlderNearTheTop() {
            page.messages.topMovedTo(originY - contentY)
        }
        // Rows coming in above the first one are put above the row read: the
        // list itself would push that row down out of sight and, still at
        // its top, never scroll again to ask for the next page.
        function holdTopRow() {
            const top = topRow()
            anchorID = top && isPositioned && !still ? top.messageID : ""
            anchorOffset = top ? top.y - contentY : 0
        }
        function restoreTopRow() {
            const row = anchorID ? page.messages.rowOf(anchorID) : -1
            if (row < 0)
                return
            let item = itemAtIndex(row)
            if (!item) {
                positionViewAtIndex(row, ListView.Beginning)
                item = itemAtIndex(row)
            }
            if (item)
                contentY = item.y - anchorOffset
        }
        // Once the list has laid out the new rows and the row that lost
        // its day divider, the row read goes back once more.
        function settleTopRow() {
            restoreTopRow()
            anchorID = ""
        }

        function grown() {
            fitStill()
            followIfAtBottom()
        }
        function resized() {
            fitStill()
            keepAtBottom()
        }
        function counted() {
            if (anchorID) {
                restoreTopRow()
                Qt.callLater(settleTopRow)
            }
            followIfAtBottom()
        }
        // These come while the list lays its rows out: moved then, it lets
        // go of rows (deletes them) that the layout still goes on with. The
        // list moves once the layout is over.
        onContentHeightChanged: Qt.callLater(grown)
        onHeightChanged: Qt.callLater(resized)
        onTopMarginChanged: Qt.callLater(keepAtBottom)
        onCountChanged: Qt.callLater(counted)
        // Once the rows at the new place are made.
        onContentYChanged: {
            if (still || measuring)
                return
            // The user took over.
            if (scroller.isGliding && Math.abs(contentY - scroller.y) > 0.5) {
                scroller.stop()
                ++glideRun
            }
            Qt.callLater(report)
            if (!scroller.isGliding)
                loadOlderNearTheTop()
        }
        Component.onCompleted: position()

        Connections {
            target: page.messages
            function onChatIDChanged() {
                list.position()
            }
            function onRowsAboutToBeInserted(parent, first, last) {
                if (first === 0)
                    list.holdTopRow()
            }
        }
        Connections {
            target: pagePresenter
            function onScrollRequested(messageID) {
                Qt.callLater(() => list.glideTo(() => list.show(messageID, ListView.Center), ChatScroller.Request))
            }
        }

        ChatScroller {
            id: scroller
            now: glideFrames.now
            reduceMotion: page.state.reduceMotion
            onYChanged: list.contentY = y
            onLanded: list.later(list.land)
            onIsGlidingChanged: {
                if (!isGliding) {
                    list.report()
                    list.loadOlderNearTheTop()
                }
            }
        }
        FrameDemand {
            id: glideFrames
            clock: page.clock
            running: scroller.isGliding
        }
    }

    Item {
        visible: list.activeFocus
        anchors.fill: list
        anchors.margins: SharedStyle.focusRingOutset

        FocusRing {
            controlRadius: HomeStyle.highlightRadius
        }
    }

    TopBand {
        width: parent.width
        roundsLeft: page.roundsTopLeft
        roundsRight: page.roundsTopRight
    }

    Column {
        y: HomeStyle.chat.headerTop
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: HomeStyle.chat.titleGap

        ChatAvatar {
            anchors.horizontalCenter: parent.horizontalCenter
            clock: page.clock
            size: HomeStyle.chat.headerAvatarSize
            isWozzle: pagePresenter.chat.isWozzle
            hair: pagePresenter.chat.hair
            hairStyle: pagePresenter.chat.hairStyle
            background: pagePresenter.chat.background
            character: pagePresenter.chat.character
            mood: pagePresenter.chat.mood
            animates: !page.state.drawsStatically
            colorHex: page.state.colorHex
            mascotStyle: pagePresenter.mascotStyle
        }

        Rectangle {
            visible: pagePresenter.isRenamingTitle
            anchors.horizontalCenter: parent.horizontalCenter
            width: HomeStyle.chat.headerRenameSize.width + 2 * HomeStyle.chat.capsulePadding
            height: HomeStyle.chat.capsuleHeight
            radius: height / 2
            color: HomeStyle.capsuleInk

            Loader {
                x: HomeStyle.chat.capsulePadding
                width: HomeStyle.chat.headerRenameSize.width
                height: HomeStyle.chat.headerRenameSize.height
                active: pagePresenter.isRenamingTitle
                sourceComponent: RenameField {
                    state: page.state
                    initial: pagePresenter.chat.title
                    horizontalAlignment: TextInput.AlignHCenter
                    verticalAlignment: TextInput.AlignVCenter
                    font.pixelSize: HomeStyle.chat.titleSize
                }
            }
        }

        Rectangle {
            visible: !pagePresenter.isRenamingTitle
            anchors.horizontalCenter: parent.horizontalCenter
            width: titleRow.width + 2 * HomeStyle.chat.capsulePadding
            height: HomeStyle.chat.capsuleHeight
            radius: height / 2
            color: HomeStyle.capsuleInk

            Row {
                id: titleRow
                anchors.centerIn: parent
                spacing: HomeStyle.chat.titleRowSpacing

                Text {
                    width: Math.min(implicitWidth, HomeStyle.chat.titleMaxWidth)
                    anchors.verticalCenter: parent.verticalCenter
                    text: pagePresenter.chat.title
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: HomeStyle.textInk
                    font.family: SharedStyle.fontFamily
                    font.pixelSize: HomeStyle.chat.titleSize
                    font.weight: Font.DemiBold
                }
                SymbolGlyph {
                    anchors.verticalCenter: parent.verticalCenter
                    width: HomeStyle.smallGlyphSize
                    height: width
                    name: "chevron.right"
                    color: HomeStyle.textInk
                    weight: HomeStyle.semiboldGlyph
                }
            }

            AccessibleButton {
                id: titlePointer
                anchors.fill: parent
                hoverEnabled: true
                text: pagePresenter.chat.title
                Accessible.description: pagePresenter.titleTooltip
                onClicked: pagePresenter.titleClicked()
            }
            ToolTip.visible: titlePointer.hovered
            ToolTip.text: pagePresenter.titleTooltip
        }
    }

    Row {
        visible: pagePresenter.chat.isArchived
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: HomeStyle.chat.archivedBarBottom
        spacing: HomeStyle.chat.archivedBarSpacing

        Text {
            text: pagePresenter.archivedLabel
            color: HomeStyle.chat.hintInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.chat.archivedTextSize
        }
        Text {
            text: pagePresenter.unarchiveLabel
            color: HomeStyle.textInk
            font.family: SharedStyle.fontFamily
            font.pixelSize: HomeStyle.chat.archivedTextSize
            font.weight: Font.DemiBold

            AccessibleButton {
                anchors.fill: parent
                focusRadius: HomeStyle.highlightRadius
                text: pagePresenter.unarchiveLabel
                onClicked: pagePresenter.unarchive()
            }
        }
    }

    Composer {
        id: composer
        x: HomeStyle.chat.composerLeading
        anchors.bottom: parent.bottom
        anchors.bottomMargin: HomeStyle.chat.composerBottom
        height: implicitHeight
        state: page.state
        clock: page.clock
        columnWidth: page.width
        drawsFieldAsText: page.drawsFieldAsText
        // Show me brings the user to the agent's chat to answer what its run
        // asks: its first answer takes the keyboard from the talk pill, read
        // with the question, once the rows have their places.
        onHandedOver: {
            if (list.isPositioned || list.still)
                page.keyboardToQuestion()
            else
                list.questionWhenPositioned = true
        }
        // The keyboard stays on the talk pill after a turn: the scroll keys
        // it has no use for scroll the reply from there. The text form's
        // field keeps them for its caret.
        Keys.onPressed: event => {
            if (!composer.isTextMode)
                list.scrollByKey(event)
        }
    }

    // Back to the newest message, while the user reads further up.
    Rectangle {
        objectName: "jumpButton"
        visible: !list.still && page.state.isChatScrolledUp
        anchors.right: parent.right
        anchors.rightMargin: HomeStyle.chat.jumpButtonTrailing
        anchors.bottom: parent.bottom
        anchors.bottomMargin: HomeStyle.chat.jumpButtonBottom
        width: HomeStyle.chat.jumpButtonSize
        height: width
        radius: width / 2
        color: HomeStyle.chat.scrollDownInk

        SymbolGlyph {
            anchors.centerIn: parent
            width: HomeStyle.chat.jumpGlyphSize
            height: width
            name: "arrow.down"
            color: HomeStyle.textInk
            weight: HomeStyle.boldGlyph
        }
        FrameDemand {
            id: ringFrames
            clock: page.clock
            until: ring.ends
        }
        JumpRing {
            id: ring
            anchors.fill: parent
            anchors.margins: -HomeStyle.chat.jumpRingOutset
            startedAt: pagePresenter.jumpRingStartedAt
            now: ringFrames.now
        }
        // The button goes as the chat reaches its bottom: the keyboard it had
        // goes on to the composer, to answer what was read there.
        AccessibleButton {
            anchors.fill: parent
            text: pagePresenter.jumpName
            onClicked: {
                if (activeFocus)
                    composer.takeKeyboard()
                list.glideTo(list.positionViewAtEnd, ChatScroller.Jump)
            }
        }
    }
}
