#pragma once

// The controls of the program's windows as a screen reader finds them on the
// desktop's accessibility bus: each window's tree walked from its root, every
// control a user can act on counted, and each one that a screen reader could
// not announce or press written down.

#include "Computer/AtspiTree.h"
#include "DrawnTextProbe.h"
#include "Desktop/AccessibilityBus.h"
#include "Desktop/Atspi.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/SessionBus.h"
#include "TestSupport/TestProcess.h"
#include "TestSupport/TestTime.h"
#include "TestSupport/XServer.h"

#include <QDBusMessage>
#include <QLocalSocket>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <utility>
namespace velkin {

// One control as the bus shows it.
struct CensusControl {
    AccessibilityNode node;
    QString role;
    QString name;
    QRect frame;
    bool isEnabled = true;
    QStringList actions;
    // As the toolkit lists them ("Press", "SetFocus"), each as often as it
    // does.
    QStringList toolkitActions;
    // "on" or "off" for a control that can be checked.
    std::optional<QString> value;
    bool isSelected = false;
    // From the window down to the control's parent.
    QStringList ancestorRoles;
    // The index of the question (in its window's `questions`) the control
    // lies in; -1 outside any.
    int question = -1;
    // Whether it says it can take the keyboard.
    bool isFocusable = false;
    // The names of the texts it is labelled by: the question it answers, the
    // name of the group it is a choice of.
    QStringList labels;
    // Its parent on the bus, and where it came in the walk: texts and
    // controls of one parent are read in that order.
    AccessibilityNode parent;
    int order = 0;
};

// The control that has the keyboard: the object on the bus, and its role
// and name as "role 'name'".
struct CensusFocus {
    AccessibilityNode node;
    QString described;
};

// A question drawn inside a window (a dialog over its page): what it asks,
// and whether it reads as modal, as a screen reader tells the user that
// nothing behind it can be used.
struct CensusQuestion {
    QString name;
    bool isModal = false;
};

// A list as the bus gives its items: each one's name and frame, in the bus's
// order, which is the order a screen reader reads and walks them in.
struct CensusList {
    QString name;
    QStringList names;
    QList<QRect> frames;
};

// What the walk found in one window.
struct WindowCensus {
    QString title;
    QList<CensusControl> controls;
    // The named texts a screen reader reads (labels, key caps, messages).
    QList<CensusControl> texts;
    // "role 'name': what is wrong", one line per fault.
    QStringList faults;
    QList<CensusQuestion> questions;
    QList<CensusList> lists;
    // Every name, description and value of the window's nodes: what a
    // screen reader can read out.
    QStringList words;
    // On screen; empty when the bus does not say.
    QRect frame;

    std::optional<CensusControl> find(const QString& role, const QString& name) const
    {
        for (const CensusControl& control : controls) {
            if (control.role == role && control.name == name)
                return control;
        }
        return std::nullopt;
    }

    // Whether a text of that name is read.
    bool reads(const QString& name) const
    {
        return std::any_of(texts.begin(), texts.end(), [&](const CensusControl& text) { return text.name == name; });
    }
};

// A text one of the program's windows draws, as its drawn text probe tells
// it (DrawnTextProbe, loaded into the program by the program tests).
struct DrawnText {
    // The title of the window that draws it.
    QString window;
    QRect frame;
    // With its runs of white space as one space.
    QString text;
};

namespace censusRules {

// AT-SPI's numbers for the "focused", "selected" and "showing" states
// (ATSPI_STATE_FOCUSED, ATSPI_STATE_SELECTED, ATSPI_STATE_SHOWING).
inline constexpr quint32 focusableState = 11;
inline constexpr quint32 focusedState = 12;
inline constexpr quint32 modalState = 16;
inline constexpr quint32 selectedState = 23;
inline constexpr quint32 showingState = 25;
// The roles of what a user acts on, as the tree names them.
inline bool isControlRole(const QString& role)
{
    static const QStringList roles { QStringLiteral("AXButton"), QStringLiteral("AXCheckBox"),
        QStringLiteral("AXRadioButton"), QStringLiteral("AXTextField"), QStringLiteral("AXTextArea"),
        QStringLiteral("AXLink"), QStringLiteral("AXMenuItem"), QStringLiteral("AXComboBox"), QStringLiteral("AXSlider"),
        QStringLiteral("AXRow") };
    return roles.contains(role);
}

// The roles a screen reader presses rather than types into.
inline bool isPressedRole(const QString& role)
{
    return role != u"AXTextField" && role != u"AXTextArea" && role != u"AXSlider" && role != u"AXRow";
}

// A control as the failure messages and the focus name it: "role 'name'".
inline QString described(const QString& role, const QString& name)
{
    return QStringLiteral("%1 '%2'").arg(role, name);
}

// What a screen reader user would miss on one control; empty when nothing.
inline QString faultOf(const CensusControl& control)
{
    const QString label = described(control.role, control.name);
    if (!isControlRole(control.role))
        return label + QStringLiteral(": pressable without a control's role");
    if (control.name.trimmed().isEmpty())
        return label + QStringLiteral(": no name");
    // "#FF4C4C" says nothing to a listener.
    static const QRegularExpression colourCode(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    if (colourCode.match(control.name.trimmed()).hasMatch())
        return label + QStringLiteral(": named by a colour code");
    if (isPressedRole(control.role) && !control.actions.contains(u"AXPress"))
        return label + QStringLiteral(": no Press action");
    if (control.role == u"AXButton" && (control.value == u"on" || control.value == u"off"))
        return label + QStringLiteral(": can be checked but reads as a push button");
    for (const QString& action : control.toolkitActions) {
        if (control.toolkitActions.count(action) > 1)
            return label + QStringLiteral(": lists %1 more than once (%2)").arg(action, control.toolkitActions.join(u", "));
    }
    return {};
}

// What a screen reader user would miss among a window's controls together:
// controls of one role and name that only what lies around them tells apart
// ("Connect" beside every app), one line for each such name.
inline QStringList sharedNameFaults(const QList<CensusControl>& controls)
{
    QMap<QString, int> counts;
    for (const CensusControl& control : controls)
        ++counts[described(control.role, control.name)];
    QStringList faults;
    for (auto count = counts.cbegin(); count != counts.cend(); ++count) {
        if (count.value() > 1)
            faults.append(count.key() + QStringLiteral(": %1 controls share the name").arg(count.value()));
    }
    return faults;
}

// A menu a screen reader announces as it opens; empty when nothing is wrong.
inline QString menuFaultOf(const QString& name)
{
    return name.trimmed().isEmpty() ? QStringLiteral("AXMenu '': no name") : QString();
}

// A list whose items the bus gives in another order than the screen shows
// them, top to bottom: a screen reader user going down it meets them out of
// place, and takes one item for another. One line for each such list.
inline QStringList listOrderFaults(const QList<CensusList>& lists)
{
    QStringList faults;
    for (const CensusList& list : lists) {
        bool inOrder = true;
        for (qsizetype at = 1; at < list.frames.size(); ++at)
            inOrder = inOrder && list.frames[at].top() >= list.frames[at - 1].top();
        if (inOrder)
            continue;
        QStringList tops;
        for (const QRect& frame : list.frames)
            tops.append(QString::number(frame.top()));
        faults.append(QStringLiteral("AXList '%1': bus order is not screen order (tops %2)")
                          .arg(list.name, tops.join(QStringLiteral(", "))));
    }
    return faults;
}

// Controls named by what the user wrote (a draft, a message) rather than by
// what they do: the name changes as the user types, and says nothing of the
// control. A list's rows go by their chats' titles, and are no such fault.
inline QStringList userContentFaults(const QList<CensusControl>& controls, const QStringList& written)
{
    QStringList faults;
    for (const CensusControl& control : controls) {
        if (control.role == u"AXRow")
            continue;
        for (const QString& text : written) {
            if (!text.trimmed().isEmpty() && control.name.contains(text.trimmed()))
                faults.append(described(control.role, control.name) + QStringLiteral(": named by what the user wrote"));
        }
    }
    return faults;
}

// A question drawn over a window that a screen reader does not announce as
// modal, or whose background still takes presses: a press there acts behind
// the question. One line for each.
inline QStringList questionFaults(const QList<CensusQuestion>& questions, const QList<CensusControl>& controls)
{
    QStringList faults;
    for (qsizetype at = 0; at < questions.size(); ++at) {
        const CensusQuestion& question = questions[at];
        if (!question.isModal) {
            faults.append(QStringLiteral("AXDialog '%1': does not read as modal").arg(question.name));
            continue;
        }
        for (const CensusControl& control : controls) {
            if (control.question != at && control.isEnabled && control.actions.contains(u"AXPress"))
                faults.append(described(control.role, control.name)
                    + QStringLiteral(": pressable behind the question '%1'").arg(question.name));
        }
    }
    return faults;
}

// Whether Tab is to reach the control: it takes a press, is not an item of a
// menu (which the arrows reach once the menu opens) and lies in the question
// a window asks, if it asks one.
inline bool isToBeTabbedTo(const CensusControl& control, bool asks)
{
    return control.isEnabled && control.actions.contains(u"AXPress") && control.role != u"AXMenuItem"
        && (!asks || control.question >= 0);
}

// The controls that take a press but say they can never have the keyboard:
// Tab passes them by whatever the window does.
inline QStringList unfocusableFaults(const QList<CensusControl>& controls)
{
    QStringList faults;
    for (const CensusControl& control : controls) {
        if (isToBeTabbedTo(control, false) && !control.isFocusable)
            faults.append(described(control.role, control.name) + QStringLiteral(": pressable but never takes the keyboard"));
    }
    return faults;
}

// The controls of a window that take a press but that Tab, going round the
// window through `tabbed` ("role 'name'" each), never reaches: a keyboard
// user cannot get to them. A menu's items are reached with the arrows once
// it opens, and behind a modal question nothing is to be reached.
inline QStringList unreachableFaults(const WindowCensus& window, const QStringList& tabbed)
{
    const bool asks = std::any_of(window.questions.begin(), window.questions.end(),
        [](const CensusQuestion& question) { return question.isModal; });
    QStringList faults;
    for (const CensusControl& control : window.controls) {
        const QString label = described(control.role, control.name);
        if (isToBeTabbedTo(control, asks) && !tabbed.contains(label))
            faults.append(label + QStringLiteral(": pressable but Tab never reaches it"));
    }
    return faults;
}

// Every control of the windows, one "role 'name' in ancestors" a line, for
// failure messages.
inline std::string listing(const QList<WindowCensus>& windows)
{
    QStringList lines;
    for (const WindowCensus& window : windows) {
        for (const CensusControl& control : window.controls)
            lines.append(described(control.role, control.name) + QStringLiteral(" in ") + control.ancestorRoles.join(u'/'));
    }
    return lines.join(u'\n').toStdString();
}

// A choice whose group has no name on the bus: a screen reader reads "0.5x,
// radio button" without saying what it is a choice of. Empty when nothing is
// wrong.
inline QString groupFaultOf(const CensusControl& control)
{
    if (control.role != u"AXRadioButton")
        return {};
    const bool named = std::any_of(control.labels.begin(), control.labels.end(),
        [](const QString& label) { return !label.trimmed().isEmpty(); });
    return named ? QString() : described(control.role, control.name) + QStringLiteral(": a choice whose group has no name on the bus");
}

// The answers to a question asked in place (a text that ends in "?", the
// buttons that follow it among its parent's children, up to the next text)
// that are not labelled by it: a screen reader reads "Allow" without the
// question. A dialog's answers are read with the dialog's name, which is its
// question. One line for each.
inline QStringList unaskedAnswerFaults(const QList<CensusControl>& texts, const QList<CensusControl>& controls)
{
    QStringList faults;
    for (const CensusControl& question : texts) {
        if (!question.name.trimmed().endsWith(u'?'))
            continue;
        for (const CensusControl& answer : controls) {
            if (answer.role != u"AXButton" || answer.question >= 0 || !(answer.parent == question.parent)
                || answer.order < question.order)
                continue;
            const bool textBetween = std::any_of(texts.begin(), texts.end(), [&](const CensusControl& text) {
                return text.parent == question.parent && text.order > question.order && text.order < answer.order;
            });
            if (!textBetween && !answer.labels.contains(question.name))
                faults.append(described(answer.role, answer.name)
                    + QStringLiteral(": answers '%1' but is not read with it").arg(question.name));
        }
    }
    return faults;
}

// A page that changed under the keyboard without the bus saying so: the
// control that has the keyboard took other words but is the object it was,
// which a screen reader hears as a rename (that Qt 6.4 hands it in a form it
// cannot speak) rather than as a new page. Empty when nothing is wrong.
inline QString pageChangeFaultOf(const CensusFocus& before, const CensusFocus& after)
{
    if (before.described.isEmpty() || before.described == after.described || !(before.node == after.node))
        return {};
    return after.described + QStringLiteral(": the page changed under the keyboard on the object that was ")
        + before.described + QStringLiteral(", renamed rather than new");
}

// What a screen reader user would miss on a control that should be a
// switch: that it is one, and whether it is on; empty when nothing.
inline QString switchFaultOf(const CensusControl& control)
{
    const QString label = described(control.role, control.name);
    if (control.role != u"AXCheckBox")
        return label + QStringLiteral(": a switch that does not read as a check box or toggle button");
    if (control.value != u"on" && control.value != u"off")
        return label + QStringLiteral(": a switch without its checked state");
    return {};
}

// The texts the probe's answer lists.
inline QList<DrawnText> drawnTextsOf(const QByteArray& answer)
{
    QList<DrawnText> texts;
    for (const QByteArray& line : answer.split('\n')) {
        const QStringList fields = QString::fromUtf8(line).split(u'\t');
        if (fields.size() == 6)
            texts.append({ fields[0], QRect(fields[1].toInt(), fields[2].toInt(), fields[3].toInt(), fields[4].toInt()), fields[5] });
    }
    return texts;
}

// The texts drawn both before and after: what was on screen all the while
// the bus was read, not a step fading out or coming in meanwhile.
inline QList<DrawnText> drawnThroughout(const QList<DrawnText>& before, const QList<DrawnText>& after)
{
    QList<DrawnText> steady;
    for (const DrawnText& text : after) {
        if (std::any_of(before.begin(), before.end(),
                [&](const DrawnText& earlier) { return earlier.window == text.window && earlier.text == text.text; }))
            steady.append(text);
    }
    return steady;
}

// What a screen reader user would miss of the texts a window draws: each
// text that no name, description or value in the window says, one line for
// each. A text inside a control is read in the control's name ("Continue"
// on its button), a line of a message in the message's.
inline QStringList unreadTextFaults(const QList<DrawnText>& drawn, const WindowCensus& census)
{
    QStringList faults;
    for (const DrawnText& text : drawn) {
        // Windows of one title (the dock's column and card) are told apart
        // by where they are.
        if (text.window != census.title || (!census.frame.isEmpty() && !census.frame.contains(text.frame.center())))
            continue;
        const bool isRead = std::any_of(census.words.begin(), census.words.end(),
            [&](const QString& words) { return words.simplified().contains(text.text); });
        const QString fault = described(QStringLiteral("text"), text.text) + QStringLiteral(": shown but not on the bus");
        if (!isRead && !faults.contains(fault))
            faults.append(fault);
    }
    return faults;
}

} // namespace censusRules
class ControlCensus {
public:
    ControlCensus(const SessionBus& bus, qint64 pid)
        : m_pid(qint32(pid))
    {
        m_environment.set("DBUS_SESSION_BUS_ADDRESS", bus.address());
        m_environment.unset("AT_SPI_BUS_ADDRESS");
    }

    // Every shown window of the program whose title contains `title`.
    QList<WindowCensus> windows(const QString& title = {})
    {
        const std::optional<QList<DrawnText>> before = drawnTexts();
        QList<WindowCensus> found;
        try {
            found = runAsync(walk(title), std::chrono::seconds(30));
        } catch (const RunAsyncTimeout&) {
            return {};
        }
        const std::optional<QList<DrawnText>> after = drawnTexts();
        for (WindowCensus& window : found)
            window.faults.append(unreadTexts(before, after, window));
        return found;
    }

    // Presses a control as a screen reader does; whether the bus took it.
    bool press(const CensusControl& control)
    {
        try {
            return runAsync(m_tree.perform(QStringLiteral("AXPress"), control.node), std::chrono::seconds(10));
        } catch (const RunAsyncTimeout&) {
            return false;
        }
    }

    // The role and name of the control that has the keyboard, as "role 'name'";
    // empty when none has.
    QString focused() { return focusedControl().described; }

    // The same, with the object on the bus.
    CensusFocus focusedControl()
    {
        try {
            return runAsync(describeFocused(), std::chrono::seconds(10));
        } catch (const RunAsyncTimeout&) {
            return {};
        }
    }

    // The reply to a method of one of the control's interfaces, called as a
    // screen reader calls it (its text's words at an offset, say); an
    // invalid message when the bus gave none in time.
    QDBusMessage ask(const AccessibilityNode& node, const QString& interface, const QString& method,
        const QVariantList& arguments)
    {
        try {
            return runAsync(askOnBus(node, interface, method, arguments), std::chrono::seconds(10));
        } catch (const RunAsyncTimeout&) {
            return {};
        }
    }

private:
    QCoro::Task<QDBusMessage> askOnBus(AccessibilityNode node, QString interface, QString method, QVariantList arguments)
    {
        co_await m_bus.connect();
        co_return co_await m_bus.call(node, interface, method, arguments);
    }

    // What the program's windows draw as text now, from the probe loaded
    // into it; nothing when the probe does not answer.
    std::optional<QList<DrawnText>> drawnTexts() const
    {
        QLocalSocket probe;
        probe.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
        probe.connectToServer(DrawnTextProbe::socketName(m_pid));
        const int limit = TestTime::milliseconds(std::chrono::seconds(5));
        if (!probe.waitForConnected(limit))
            return std::nullopt;
        QByteArray answer;
        while (probe.state() == QLocalSocket::ConnectedState && probe.waitForReadyRead(limit))
            answer += probe.readAll();
        answer += probe.readAll();
        if (!answer.endsWith('\n'))
            return std::nullopt;
        return censusRules::drawnTextsOf(answer);
    }

    // The faults of the texts a window drew all through its walk.
    static QStringList unreadTexts(const std::optional<QList<DrawnText>>& before,
        const std::optional<QList<DrawnText>>& after, const WindowCensus& window)
    {
        if (!before || !after)
            return { QStringLiteral("the texts the window draws could not be read from the program") };
        return censusRules::unreadTextFaults(censusRules::drawnThroughout(*before, *after), window);
    }

    // The deepest focused node of the shown windows: a list or another
    // scope around the control that has the keyboard reads as focused too.
    QCoro::Task<CensusFocus> describeFocused()
    {
        co_await m_bus.connect();
        QList<AccessibilityNode> pending;
        for (const AccessibilityWindow& window : co_await m_tree.windows(m_pid))
            pending.append(window.node);
        CensusFocus found;
        for (int visited = 0; !pending.isEmpty() && visited < 3000; ++visited) {
            const AccessibilityNode node = pending.takeFirst();
            const auto states = Atspi::states(
                co_await m_bus.call(node, Atspi::accessibleInterface, QStringLiteral("GetState")));
            if (!states)
                continue;
            if (Atspi::hasState(*states, censusRules::focusedState)) {
                if (const auto attributes = co_await m_tree.attributes(node))
                    found = { node, censusRules::described(attributes->role, attributes->title.value_or(QString())) };
            }
            pending.append(co_await m_tree.children(node));
        }
        co_return found;
    }

    QCoro::Task<QList<WindowCensus>> walk(QString title)
    {
        QList<WindowCensus> found;
        co_await m_bus.connect();
        for (const AccessibilityWindow& window : co_await m_tree.windows(m_pid)) {
            if (!window.title.contains(title) || window.isMinimized)
                continue;
            WindowCensus census { window.title, {}, {}, {}, {}, {}, {}, {} };
            census.frame = window.frame.toRect();
            // Each node with its ancestors' roles, the list it is an item of
            // and the question it lies in (indices into the census; -1 for
            // none).
            struct Pending {
                AccessibilityNode node;
                QStringList ancestors;
                qsizetype list = -1;
                int question = -1;
                AccessibilityNode parent;
            };
            QList<Pending> pending { { window.node, {}, -1, -1, {} } };
            // The bound keeps a runaway tree from holding the test.
            for (int visited = 0; !pending.isEmpty() && visited < 3000; ++visited) {
                const Pending entry = pending.takeFirst();
                const AccessibilityNode node = entry.node;
                const QStringList& ancestors = entry.ancestors;
                const auto attributes = co_await m_tree.attributes(node);
                if (!attributes)
                    continue;
                // What is not shown is not read, nor what it holds.
                const auto states = Atspi::states(
                    co_await m_bus.call(node, Atspi::accessibleInterface, QStringLiteral("GetState")));
                if (!ancestors.isEmpty() && !(states && Atspi::hasState(*states, censusRules::showingState)))
                    continue;
                const NodeCapabilities capabilities = co_await m_tree.capabilities(node);
                const bool pressable = capabilities.actions.contains(u"AXPress");
                const QString name = attributes->title.value_or(QString());
                for (const std::optional<QString>& words : { attributes->title, attributes->description, attributes->value }) {
                    if (words && !words->isEmpty())
                        census.words.append(*words);
                }
                if (entry.list >= 0) {
                    census.lists[entry.list].names.append(name);
                    census.lists[entry.list].frames.append(attributes->frame.toRect());
                }
                int question = entry.question;
                if (!ancestors.isEmpty() && attributes->subrole == u"AXDialog") {
                    question = int(census.questions.size());
                    census.questions.append({ name, states && Atspi::hasState(*states, censusRules::modalState) });
                }
                if (censusRules::isControlRole(attributes->role) || pressable) {
                    const QStringList toolkitActions = Atspi::actionNames(
                        co_await m_bus.call(node, Atspi::actionInterface, QStringLiteral("GetActions")));
                    QStringList labels;
                    for (const AccessibilityNode& label : Atspi::related(co_await m_bus.call(node, Atspi::accessibleInterface,
                                                                            QStringLiteral("GetRelationSet")),
                             Atspi::labelledByRelation)) {
                        if (const auto text = co_await m_tree.attributes(label))
                            labels.append(text->title.value_or(QString()));
                    }
                    CensusControl control { node, attributes->role, name, attributes->frame.toRect(),
                        attributes->isEnabled, capabilities.actions, toolkitActions, attributes->value,
                        states && Atspi::hasState(*states, censusRules::selectedState), ancestors, question,
                        states && Atspi::hasState(*states, censusRules::focusableState), labels, entry.parent, visited };
                    for (const QString& fault : { censusRules::faultOf(control), censusRules::groupFaultOf(control) }) {
                        if (!fault.isEmpty())
                            census.faults.append(fault);
                    }
                    census.controls.append(control);
                } else if (attributes->role == u"AXStaticText" && !name.isEmpty()) {
                    census.texts.append({ node, attributes->role, name, attributes->frame.toRect(), attributes->isEnabled,
                        {}, {}, std::nullopt, false, ancestors, question, false, {}, entry.parent, visited });
                } else if (attributes->role == u"AXMenu") {
                    if (const QString fault = censusRules::menuFaultOf(name); !fault.isEmpty())
                        census.faults.append(fault);
                }
                qsizetype list = -1;
                if (attributes->role == u"AXList") {
                    list = census.lists.size();
                    census.lists.append({ name, {}, {} });
                }
                const QStringList below = ancestors + QStringList { attributes->role };
                for (const AccessibilityNode& child : co_await m_tree.children(node))
                    pending.append({ child, below, list, question, node });
            }
            census.faults.append(censusRules::sharedNameFaults(census.controls));
            census.faults.append(censusRules::unaskedAnswerFaults(census.texts, census.controls));
            census.faults.append(censusRules::listOrderFaults(census.lists));
            census.faults.append(censusRules::questionFaults(census.questions, census.controls));
            census.faults.append(censusRules::unfocusableFaults(census.controls));
            found.append(census);
        }
        co_return found;
    }

    qint32 m_pid;
    ScopedEnvironment m_environment;
    AtspiTree m_tree { {} };
    AccessibilityBus m_bus { {} };
};

// A key pressed on the desktop as a keyboard user presses it, with a moment
// for the program to take it, as long as this machine needs (TestTime).
inline void pressKey(const XServer& display, const QString& name)
{
    display.run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("--clearmodifiers"), name });
    QTest::qWait(TestTime::milliseconds(std::chrono::milliseconds(150)));
}

// Presses a key that moves the keyboard on from the control `from` and gives
// the control that has it then, read once it has moved (or once the wait is
// over): a busy program takes a key later than a quiet one, and a key pressed
// meanwhile would be taken for this one.
inline QString pressAndFollow(ControlCensus& census, const XServer& display, const QString& key, const QString& from)
{
    pressKey(display, key);
    QString reached;
    waitUntil([&] { return !(reached = census.focused()).isEmpty() && reached != from; }, std::chrono::seconds(2));
    return reached;
}

// Presses Tab (or Shift+Tab) until the control of that role and name has the
// keyboard; whether it came within `most` presses (the controls passed on
// the way recorded as the failure when it did not).
inline bool tabTo(ControlCensus& census, const XServer& display, const QString& role, const QString& name,
    bool forward = true, int most = 40)
{
    const QString wanted = censusRules::described(role, name);
    QStringList reached { census.focused() };
    for (int press = 0; press < most; ++press) {
        if (reached.last() == wanted)
            return true;
        reached.append(
            pressAndFollow(census, display, forward ? QStringLiteral("Tab") : QStringLiteral("shift+Tab"), reached.last()));
    }
    if (reached.last() == wanted)
        return true;
    ADD_FAILURE() << "Tab went through " << reached.join(QStringLiteral(", ")).toStdString();
    return false;
}

// The controls that have the keyboard as Tab (or Shift+Tab) goes round the
// window, from the one that has it now until it comes back to it (the
// failure recorded when it never does).
inline QStringList tabRound(ControlCensus& census, const XServer& display, const QString& press)
{
    const QString start = census.focused();
    QStringList round { start };
    for (int step = 0; step < 80; ++step) {
        const QString reached = pressAndFollow(census, display, press, round.last());
        if (reached == start)
            return round;
        round.append(reached);
    }
    ADD_FAILURE() << press.toStdString() << " never came back to " << start.toStdString() << ": "
                  << round.join(QStringLiteral(", ")).toStdString();
    return round;
}

// Presses the control of that role and name in the window titled `title`
// with `key`, reaching it with Tab, again while it is still shown, until
// `done` holds: the tour card drops a press within its click guard after a
// step showed. Whether `done` came within `limit`.
inline bool pressUntil(ControlCensus& census, const XServer& display, const QString& title, const QString& role,
    const QString& name, const QString& key, const std::function<bool()>& done,
    std::chrono::milliseconds limit = std::chrono::seconds(30))
{
    return runUntil([&] {
        if (done())
            return true;
        if (census.windows(title).value(0).find(role, name) && tabTo(census, display, role, name))
            pressKey(display, key);
        return waitUntil(done, std::chrono::seconds(2));
    }, limit);
}

} // namespace velkin
