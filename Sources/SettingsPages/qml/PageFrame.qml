import QtQuick
import Velkin.SettingsPages
import Velkin.SharedUI

// A settings page: its title and subtitle over the content in a column at
// most 620 wide, centred; a scrolling page that scrolls to the highlighted
// setting and to the control the keyboard moves to, or, while the model
// draws still pictures, a page cut at the bottom edge (scrolled as little as
// brings the section of the setting `stillShows` names whole into sight);
// and a fade at the top.
Item {
    id: frame

    required property SettingsModel settings
    required property FrameClock clock
    required property string page
    default property alias content: body.data
    property string stillShows: ""
    // The moment the rings are drawn at.
    readonly property date now: ringFrames.now
    // The clock the page's motions run on; none while the model draws still
    // pictures, which show where each motion ends.
    readonly property FrameClock motionClock: settings.drawsStatically ? null : clock
    readonly property bool isPageFrame: true

    clip: true

    FrameDemand {
        id: ringFrames
        clock: frame.clock
        running: frame.settings.highlightedSetting.length > 0 && !frame.settings.drawsStatically
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: padded.height
        interactive: !frame.settings.drawsStatically
        boundsBehavior: Flickable.StopAtBounds

        onWidthChanged: frame.reportViewport()
        onHeightChanged: frame.reportViewport()
        onMovementStarted: glide.stop()

        Item {
            id: padded
            width: scroller.width
            height: column.height + 97 + 48

            Column {
                id: column
                x: (padded.width - width) / 2
                y: 97
                width: Math.max(0, Math.min(620, padded.width - 62))

                SettingsLabel {
                    width: parent.width
                    text: SettingsText.pageTitle(frame.page)
                    size: SettingsStyle.pageTitleSize
                    weight: Font.Bold
                    elide: Text.ElideRight
                }
                Item {
                    width: 1
                    height: 4.5
                }
                SettingsLabel {
                    width: parent.width
                    text: SettingsText.pageSubtitle(frame.page)
                    size: SettingsStyle.pageSubtitleSize
                    color: SettingsStyle.subtitle
                    wrapMode: Text.Wrap
                }
                Item {
                    width: 1
                    height: 18.5
                }
                Column {
                    id: body
                    width: parent.width
                }
            }
        }
    }

    Binding {
        target: scroller
        property: "contentY"
        value: frame.stillOffset()
        when: frame.settings.drawsStatically && frame.stillShows.length > 0
    }

    Rectangle {
        width: parent.width
        height: 60
        gradient: Gradient {
            GradientStop { position: 0; color: SettingsStyle.black }
            GradientStop { position: 1; color: "transparent" }
        }
    }

    // The glide to the highlighted setting; the setting's row reports its
    // place again once the page is there.
    signal arrived

    PageScroll {
        id: glide
        clock: frame.motionClock
        onPositionChanged: scroller.contentY = position
        onArrived: frame.arrived()
    }

    // Once the keyboard has settled, after a card over the page may have
    // sent it back into the card.
    Connections {
        target: frame.Window.window
        function onActiveFocusItemChanged() { Qt.callLater(frame.reveal) }
    }

    Component.onCompleted: reportViewport()

    function reportViewport() {
        if (!settings.drawsStatically)
            settings.reportPageViewport(scroller.mapToItem(null, 0, 0, scroller.width, scroller.height))
    }

    // Scrolls the page as little as brings the control that has the
    // keyboard whole into sight, below the fade at the top.
    function reveal() {
        const window = frame.Window.window
        const item = window ? window.activeFocusItem : null
        if (!item || settings.drawsStatically)
            return
        let inPage = false
        for (let at = item; at && !inPage; at = at.parent)
            inPage = at === padded
        if (!inPage)
            return
        const top = item.mapToItem(padded, 0, 0).y
        const most = Math.max(0, scroller.contentHeight - scroller.height)
        const fade = 60
        let target = scroller.contentY
        if (top + item.height > target + scroller.height - 16)
            target = top + item.height + 16 - scroller.height
        if (top < target + fade)
            target = top - fade
        target = Math.max(0, Math.min(most, target))
        if (target !== scroller.contentY) {
            glide.stop()
            scroller.contentY = target
        }
    }

    // Where a still page stands to show the whole section of `stillShows`'s
    // item above the bottom edge, as little scrolled as that allows. Read
    // through the items' places, so it follows the layout as it settles.
    function stillOffset() {
        let shown = settingItem(body, stillShows)
        for (let item = shown; item && item !== body; item = item.parent) {
            if (item.isSettingsSection === true)
                shown = item
        }
        if (!shown)
            return 0
        let bottom = shown.height
        for (let item = shown; item && item !== padded; item = item.parent)
            bottom += item.y
        const most = Math.max(0, scroller.contentHeight - scroller.height)
        return Math.max(0, Math.min(most, bottom - scroller.height))
    }
    function settingItem(item, setting) {
        if (item.setting === setting)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = settingItem(item.children[i], setting)
            if (found)
                return found
        }
        return null
    }

    // Brings the item's centre to the middle of the visible area, as far as
    // the page scrolls.
    function scrollTo(item) {
        if (settings.drawsStatically)
            return
        const centre = item.mapToItem(padded, 0, item.height / 2).y
        const most = Math.max(0, scroller.contentHeight - scroller.height)
        glide.scroll(scroller.contentY, Math.max(0, Math.min(most, centre - scroller.height / 2)))
    }
}
