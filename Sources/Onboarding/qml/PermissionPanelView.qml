import QtQuick
import Velkin.Onboarding
import Velkin.SharedUI

// The permission panel: a black silhouette hanging from the top of the
// screen, growing, sliding from page to page and shrinking as the model says.
// A scope for the keyboard: Return presses the page's button and Escape its
// close, wherever Tab has been.
FocusScope {
    id: view
    required property PermissionPanelModel panel
    required property FrameClock clock
    property real ear: 6

    width: OnboardingStyle.panelWidth + 20
    height: OnboardingStyle.panelHeight + 8
    focus: true

    // The words of the page the user works, which make it the page it is.
    readonly property string pageWords: [frame.page.title, frame.page.subtitle, frame.page.button].join("\n")
    property Item livePage: null

    Keys.onReturnPressed: if (view.livePage) view.livePage.pressPrimary()
    Keys.onEnterPressed: if (view.livePage) view.livePage.pressPrimary()
    Keys.onEscapePressed: if (view.livePage) view.livePage.pressClose()

    FrameDemand {
        id: frames
        clock: view.clock
        until: frame.animationEnd
    }

    PermissionPanelFrame {
        id: frame
        model: view.panel
        now: frames.now
    }

    Item {
        id: silhouette
        anchors.horizontalCenter: parent.horizontalCenter
        width: frame.panelWidth + 2 * view.ear
        height: frame.panelHeight
        opacity: frame.panelOpacity
        clip: true

        PanelSilhouetteShape {
            anchors.fill: parent
            ear: view.ear
        }

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: OnboardingStyle.panelWidth
            height: OnboardingStyle.panelHeight

            PanelPage {
                visible: frame.pushing
                face: frame.outgoing
                x: frame.outgoingOffset
                opacity: frame.outgoingOpacity
                interactive: false
            }

            // Each new page is a page object of its own, whose button takes
            // the keyboard: a screen reader presents the new object, while a
            // page renamed in place reaches it through Qt 6.4 as a name change
            // it cannot speak.
            Repeater {
                id: livePages
                model: [view.pageWords]
                onItemAdded: (index, item) => view.livePage = item

                PanelPage {
                    visible: frame.showsPage
                    face: frame.page
                    x: frame.pageOffset
                    opacity: frame.pageOpacity
                    buttonOpacity: frame.buttonOpacity
                    interactive: frame.interactive
                    takesKeyboard: true
                    onPrimary: frame.primary()
                    onClose: frame.close()
                }
            }
        }
    }
}
