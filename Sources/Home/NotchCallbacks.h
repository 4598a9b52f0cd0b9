#pragma once

#include "Core/Contracts/BuddyMode.h"
#include "Core/Notch/NotchNotice.h"
#include "Core/Notch/SourceAppLook.h"
#include "Home/HomeRefusal.h"

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <functional>
#include <optional>

namespace velkin {

// How the notch model reaches the rest of the application. The composition
// root sets most of them at start and the notch windows set theirs when they
// install themselves; an installed function holds its installer weakly and
// does nothing once the installer is gone. Each one is called only when set:
// an unset one is a step skipped, never an error. Main thread only.
struct NotchCallbacks {
    using DisplayID = quint32;

    // ----- Set by the composition root

    // After every change of the companion's mode: the old and the new.
    std::function<void(const BuddyMode&, const BuddyMode&)> onActivityChanged;
    // After every write of the mute flag, with the value now stored.
    std::function<void(bool)> onMuteChanged;
    // The talk pill was pressed (true) or released (false).
    std::function<void(bool)> onTalk;
    // A send or a shortcut was refused because the home tour runs.
    std::function<void(HomeRefusal)> onRefused;
    // A link in a message or a web source chip: opened only when its scheme
    // is http or https.
    std::function<void(const QUrl&)> onOpenLink;
    // The look of an app or connector named as a source.
    std::function<SourceAppLook(const QString&)> sourceAppLook;
    // The display name of an app's slug; unset: the slug.
    std::function<QString(const QString&)> appName;
    // The name of the program that opens web links; unset: none known.
    std::function<std::optional<QString>()> defaultBrowserName;
    // A chat was archived, or deleted.
    std::function<void(const QUuid&)> onArchived;
    std::function<void(const QUuid&)> onDeleted;
    // The names of the connected apps, for the quick peek's apps row.
    std::function<QStringList()> peekApps;
    // The home panel's size to keep; none returns it to the default.
    std::function<void(const std::optional<QSizeF>&)> onHomeSizeCommitted;
    // Every audio level of a turn.
    std::function<void(double)> onAudioLevel;
    // Opens a file with its default application, or shows it in the file
    // manager.
    std::function<void(const QUrl&)> onOpenFile;
    std::function<void(const QUrl&)> onShowInFileManager;
    // The morning hello card's two answers.
    std::function<void()> onHelloShowMe;
    std::function<void()> onHelloDismiss;
    // The suggestions page was opened.
    std::function<void()> onSuggestionsOpened;
    // A notice's button was pressed.
    std::function<void(NotchNotice::Kind)> onNoticeAction;
    // The text typed into the notch text box was sent.
    std::function<void(const QString&)> onSubmitText;
    // The notch text box has finished closing.
    std::function<void()> onTextBoxClosed;
    // Home's Quit was pressed.
    std::function<void()> onQuit;

    // ----- Set by the notch windows

    // The status pill came up (true) or went away (false).
    std::function<void(bool)> onPillShownChanged;
    // The news count crossed between none and some.
    std::function<void()> onRestingShapeChanged;
    // The quick peek opened or moved to a display, or closed (none).
    std::function<void(const std::optional<DisplayID>&)> onPeekChanged;
    // Open the home panel on the display (none: the windows choose).
    std::function<void(const std::optional<DisplayID>&)> onExpandRequested;
    // The text box opened (true) or finished closing (false).
    std::function<void(bool)> onTextBoxChanged;
    // The hello card came up (true) or finished closing (false).
    std::function<void(bool)> onHelloChanged;
    // A notice was shown or replaced (true), or finished closing (false).
    std::function<void(bool)> onNoticeChanged;
    // The home panel's close button: collapse it, animated.
    std::function<void()> onClose;
    // A modal system panel starts (true) or ends (false) over the home panel.
    std::function<void(bool)> onSystemPanel;
    // The home panel's size changed.
    std::function<void()> onHomeSizeChanged;
};

} // namespace velkin
