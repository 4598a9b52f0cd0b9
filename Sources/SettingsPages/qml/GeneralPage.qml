import QtQuick
import Velkin.SettingsPages
import QtQuick.Templates as T
import Velkin.SharedUI

// How the application shows itself, updates and links, the welcome tour,
// memory and support.
PageFrame {
    id: page

    page: "general"

    Component.onCompleted: settings.loadLinks()

    SettingsSection {
        label: SettingsText.of("general.behavior")

        GroupCard {
            SettingsRow {
                visible: page.settings.desktopLimits.length > 0
                title: SettingsText.of("general.desktop.title")
                detail: page.settings.desktopLimits
            }
            RowDivider { visible: page.settings.desktopLimits.length > 0 }
            SettingsRow {
                title: SettingsText.of("general.dock.title")
                detail: page.settings.canShowInDock ? SettingsText.of("general.dock.detail") : page.settings.dockNote
                setting: "show-in-dock"
                SettingsToggle {
                    clock: page.motionClock
                    isOn: page.settings.showsInDock
                    enabled: page.settings.canShowInDock
                    opacity: enabled ? 1 : 0.5
                    onClicked: page.settings.showsInDock = !page.settings.showsInDock
                }
            }
            RowDivider {}
            SettingsRow {
                title: SettingsText.of("general.recordings.title")
                detail: page.settings.canHideFromScreenRecordings ? SettingsText.of("general.recordings.detail")
                                                                  : page.settings.screenRecordingsNote
                setting: "screen-recordings"
                SettingsToggle {
                    clock: page.motionClock
                    isOn: page.settings.showsInScreenRecordings
                    enabled: page.settings.canHideFromScreenRecordings
                    opacity: enabled ? 1 : 0.5
                    onClicked: page.settings.showsInScreenRecordings = !page.settings.showsInScreenRecordings
                }
            }
            RowDivider {}
            SettingsRow {
                title: SettingsText.of("general.peek.title")
                detail: SettingsText.of("general.peek.detail")
                setting: "quick-peek"
                SettingsToggle {
                    clock: page.motionClock
                    isOn: page.settings.quickPeekOnHover
                    onClicked: page.settings.quickPeekOnHover = !page.settings.quickPeekOnHover
                }
            }
        }
    }

    SettingsSection {
        label: SettingsText.of("general.updates")

        GroupCard {
            SettingsRow {
                title: SettingsText.of("general.appUpdates.title")
                detail: page.settings.updateLine
                setting: "updates"
                WhiteCapsuleButton {
                    readonly property bool downloads: page.settings.downloadURL.toString().length > 0
                    readonly property bool checking: page.settings.updateState === SettingsModel.UpdateState.Checking
                    text: downloads ? SettingsText.of("general.download")
                        : (checking ? SettingsText.of("general.checking") : SettingsText.of("general.check"))
                    enabled: downloads || !checking
                    onClicked: downloads ? page.settings.open(page.settings.downloadURL)
                                         : page.settings.checkForUpdates()
                }
            }
            RowDivider { visible: whatsNew.visible }
            ActionRow {
                id: whatsNew
                visible: page.settings.whatsNewURL.toString().length > 0
                title: SettingsText.of("general.whatsNew.title")
                detail: SettingsText.of("general.whatsNew.detail")
                onClicked: page.settings.open(page.settings.whatsNewURL)
                LinkArrow {}
            }
        }
    }

    SettingsSection {
        id: community
        readonly property bool hasWhatsApp: page.settings.whatsAppURL.toString().length > 0
        readonly property bool hasReddit: page.settings.redditURL.toString().length > 0
        visible: hasWhatsApp || hasReddit
        label: SettingsText.of("general.community")

        GroupCard {
            ActionRow {
                visible: community.hasWhatsApp
                title: SettingsText.of("general.whatsApp.title")
                symbol: "phone.bubble.fill"
                symbolColor: SettingsStyle.whatsApp
                onClicked: page.settings.open(page.settings.whatsAppURL)
                LinkArrow {}
            }
            RowDivider { visible: community.hasWhatsApp && community.hasReddit }
            ActionRow {
                visible: community.hasReddit
                title: SettingsText.of("general.reddit.title")
                symbol: "bubble.left.and.bubble.right.fill"
                symbolColor: SettingsStyle.reddit
                onClicked: page.settings.open(page.settings.redditURL)
                LinkArrow {}
            }
        }
    }

    SettingsSection {
        label: SettingsText.of("general.tour")

        GroupCard {
            ActionRow {
                title: SettingsText.of("general.tour.title")
                detail: SettingsText.of("general.tour.detail")
                onClicked: page.settings.replayWelcomeTour()
                setting: "welcome-tour"
                SymbolGlyph {
                    width: 11
                    height: 11
                    name: "play.fill"
                    color: SettingsStyle.rowDetail
                }
            }
        }
    }

    SettingsSection {
        label: SettingsText.of("general.memory")

        GroupCard {
            SettingsRow {
                title: SettingsText.of("general.memoryFiles.title")
                detail: SettingsText.of("general.memoryFiles.detail")
                setting: "memory-files"
                WhiteCapsuleButton {
                    text: SettingsText.of("general.open")
                    enabled: page.settings.canUseMemory
                    onClicked: page.settings.openMemoryFiles()
                }
            }
            RowDivider {}
            SettingsRow {
                title: SettingsText.of("general.forget.title")
                detail: page.settings.memoryFailure.length > 0 ? page.settings.memoryFailure
                                                               : SettingsText.of("general.forget.detail")
                setting: "forget-everything"
                WhiteCapsuleButton {
                    text: page.settings.isForgetting ? SettingsText.of("general.forgetting")
                                                     : SettingsText.of("general.forget.button")
                    enabled: page.settings.canUseMemory && !page.settings.isForgetting
                    onClicked: page.settings.askToForget()
                }
            }
        }
    }

    SettingsSection {
        label: SettingsText.of("general.support")

        GroupCard {
            ActionRow {
                id: report
                visible: page.settings.canReportProblem
                title: SettingsText.of("general.report.title")
                detail: SettingsText.of("general.report.detail")
                onClicked: page.settings.reportProblem()
                setting: "report-problem"
                LinkArrow {}
            }
            RowDivider { visible: report.visible }
            SettingsRow {
                title: SettingsText.of("general.diagnostics.title")
                detail: SettingsText.of("general.diagnostics.detail")
                WhiteCapsuleButton {
                    text: page.settings.diagnosticsCopied ? SettingsText.of("general.copied")
                                                          : SettingsText.of("general.copy")
                    onClicked: page.settings.copyDiagnostics()
                }
            }
        }
    }

    ForgetDialog {
        parent: page
        settings: page.settings
    }
}
