/*
 * Answers questions about the focus by calls over the accessibility bus. A search first finds the
 * application whose process is asked for, then goes down its tree level by level until an element
 * reports the focus; the element it gives is what isSecure() and text() are then asked about. Each
 * operation takes one deadline at its start and hands it to every call it makes. A search tells an
 * application that hangs from one that cannot be asked, while the other two questions answer just
 * nothing on failure.
 */
#include "Input/AtspiFocus.h"

#include "Core/Dictation/FieldTextReading.h"
#include "Desktop/Atspi.h"

#include <atspi/atspi-constants.h>

#include <vector>

namespace velkin {

namespace {

// Awaited calls take no braced lists, which GCC 12 destroys twice there.
const QVariantList noArguments;

// A question that ran out of time, alone or with the whole search, tells
// of an application that hangs; any other error, of one that cannot be
// asked.
AccessibleFocus::Search::Failure failureOf(const QDBusMessage& reply, const QDeadlineTimer& deadline)
{
    if (reply.errorName() == u"org.freedesktop.DBus.Error.NoReply" || deadline.hasExpired())
        return AccessibleFocus::Search::Failure::NoAnswer;
    return AccessibleFocus::Search::Failure::CannotAsk;
}

} // namespace

AtspiFocus::AtspiFocus(Config config)
    : m_config(config)
    // Without a quarantine: a read that runs out answers nothing anyway,
    // and the next one deserves its own chance.
    , m_bus({ .callTimeout = config.callTimeout, .quarantine = std::chrono::milliseconds(0) })
{
}

QDeadlineTimer AtspiFocus::operationDeadline() const
{
    // The time starts to run here, so an operation calls this once and passes the timer on; a new
    // timer for each call would let a deep tree take far longer than the limit.
    return QDeadlineTimer(m_config.operationTimeout);
}

QCoro::Task<AccessibleFocus::Search> AtspiFocus::focusedElement(qint32 pid)
{
    const QDeadlineTimer deadline = operationDeadline();
    const std::optional<AccessibleObject> root = co_await application(pid, deadline);
    // A failed lookup is CannotAsk even when it ran out of time: the application itself has not
    // been asked yet, so it cannot be said to hang.
    if (!root)
        co_return Search { .failure = Search::Failure::CannotAsk };

    // Breadth first through the elements on screen. The questions of one
    // level are all asked at once (a task runs to its first wait as it is
    // made) and their answers read in order.
    QList<AccessibleObject> level { *root };
    int seen = 0;
    while (!level.isEmpty()) {
        std::vector<QCoro::Task<Answer<QList<AccessibleObject>>>> childLists;
        for (const AccessibleObject& object : std::as_const(level))
            childLists.push_back(children(object, deadline));
        QList<AccessibleObject> found;
        // One failed answer ends the whole search. The focus may lie below the element that
        // failed, so going on could wrongly report that nothing has it.
        for (auto& childList : childLists) {
            const Answer<QList<AccessibleObject>> objects = co_await childList;
            if (!objects.value)
                co_return Search { .failure = objects.failure };
            found += *objects.value;
        }
        // Counts the elements found over all levels, without the root, and stops before their
        // states are asked for. With a maximum of 5000, levels of 3000 and 2000 pass, while 3000
        // and 2001 give CannotAsk.
        seen += int(found.size());
        if (seen > m_config.maximumElements)
            co_return Search { .failure = Search::Failure::CannotAsk };

        // Asked in the order of found, so that answer i belongs to found[i] below.
        std::vector<QCoro::Task<Answer<QList<quint32>>>> stateLists;
        for (const AccessibleObject& object : std::as_const(found))
            stateLists.push_back(states(object, deadline));
        QList<AccessibleObject> next;
        for (qsizetype i = 0; i < found.size(); ++i) {
            const Answer<QList<quint32>> state = co_await stateLists[std::size_t(i)];
            if (!state.value)
                co_return Search { .failure = state.failure };
            // Tested before SHOWING, so a focused element is taken even if it does not report
            // itself as on screen. If several report the focus, the one nearest the root wins, and
            // within a level the first in order.
            if (Atspi::hasState(*state.value, ATSPI_STATE_FOCUSED))
                co_return Search { .element = found[i] };
            // An element that is not showing is dropped with all that lies below it, which keeps
            // hidden pages and closed menus out of the walk.
            if (Atspi::hasState(*state.value, ATSPI_STATE_SHOWING))
                next.append(found[i]);
        }
        level = next;
    }
    // Neither an element nor a failure: every element reached was asked, and none has the focus.
    co_return Search {};
}

QCoro::Task<std::optional<bool>> AtspiFocus::isSecure(AccessibleObject element)
{
    const QDBusMessage role = co_await m_bus.call(element, Atspi::accessibleInterface, QStringLiteral("GetRole"),
        noArguments, operationDeadline());
    // Nothing rather than false, since FocusedFieldReader treats an unknown kind like a password
    // field and leaves it unread.
    if (!Atspi::isReply(role))
        co_return std::nullopt;
    co_return role.arguments().constFirst().toUInt() == ATSPI_ROLE_PASSWORD_TEXT;
}

QCoro::Task<std::optional<FieldText>> AtspiFocus::text(AccessibleObject element)
{
    const QDeadlineTimer deadline = operationDeadline();
    // The length comes first, so that a text too long to read is never fetched over the bus.
    const std::optional<QVariant> count
        = co_await m_bus.property(element, Atspi::textInterface, QStringLiteral("CharacterCount"), deadline);
    if (!count || FieldTextReading::isTooLong(count->toLongLong()))
        co_return std::nullopt;
    // From the start to the end (-1).
    const QVariantList wholeText { qint32(0), qint32(-1) };
    const QDBusMessage text
        = co_await m_bus.call(element, Atspi::textInterface, QStringLiteral("GetText"), wholeText, deadline);
    if (!Atspi::isReply(text))
        co_return std::nullopt;

    // From here on a failed question costs only its own detail: the selection or the caret stays
    // empty, and the text is still handed to fieldText().
    std::optional<FieldTextReading::Selection> selection;
    const QDBusMessage selections = co_await m_bus.call(element, Atspi::textInterface,
        QStringLiteral("GetNSelections"), noArguments, deadline);
    // Only the first selection is read, even when the element has several.
    if (Atspi::isReply(selections) && selections.arguments().constFirst().toInt() > 0) {
        const QVariantList firstSelection { qint32(0) };
        const QDBusMessage first = co_await m_bus.call(element, Atspi::textInterface, QStringLiteral("GetSelection"),
            firstSelection, deadline);
        if (Atspi::isReply(first) && first.arguments().size() == 2)
            selection = FieldTextReading::Selection { first.arguments().at(0).toLongLong(),
                first.arguments().at(1).toLongLong() };
    }
    const std::optional<QVariant> offset
        = co_await m_bus.property(element, Atspi::textInterface, QStringLiteral("CaretOffset"), deadline);
    std::optional<qint64> caret;
    if (offset)
        caret = offset->toLongLong();
    co_return FieldTextReading::fieldText(text.arguments().constFirst().toString(), count->toLongLong(), selection,
        caret);
}

// Asks the registry for its applications, then asks for the process behind each one's bus name,
// all at once. The answer joins the matching bus name with the root path, where the walk starts.
QCoro::Task<std::optional<AccessibleObject>> AtspiFocus::application(qint32 pid, QDeadlineTimer deadline)
{
    // Only this step connects the bus. FocusedFieldReader asks isSecure() and text() only about
    // elements that a search found, so the connection was made before them.
    if (!co_await m_bus.connect())
        co_return std::nullopt;
    const AccessibleObject registry = Atspi::registry();
    const Answer<QList<AccessibleObject>> applications = co_await children(registry, deadline);
    if (!applications.value)
        co_return std::nullopt;
    std::vector<QCoro::Task<std::optional<qint32>>> owners;
    for (const AccessibleObject& application : *applications.value)
        owners.push_back(m_bus.processOf(application.service, deadline));
    for (qsizetype i = 0; i < applications.value->size(); ++i) {
        const std::optional<qint32> owner = co_await owners[std::size_t(i)];
        // An owner that could not be told never equals pid, so that application is passed over:
        // with owners 10, nothing and 42, a search for 42 takes the third.
        if (owner == pid)
            co_return AccessibleObject { applications.value->at(i).service, Atspi::rootPath };
    }
    co_return std::nullopt;
}

QCoro::Task<AtspiFocus::Answer<QList<AccessibleObject>>> AtspiFocus::children(AccessibleObject object,
    QDeadlineTimer deadline)
{
    const QDBusMessage reply
        = co_await m_bus.call(object, Atspi::accessibleInterface, QStringLiteral("GetChildren"), noArguments, deadline);
    if (!Atspi::isReply(reply))
        co_return Answer<QList<AccessibleObject>> { .failure = failureOf(reply, deadline) };
    co_return Answer<QList<AccessibleObject>> { .value = Atspi::objects(reply) };
}

QCoro::Task<AtspiFocus::Answer<QList<quint32>>> AtspiFocus::states(AccessibleObject object, QDeadlineTimer deadline)
{
    const QDBusMessage reply
        = co_await m_bus.call(object, Atspi::accessibleInterface, QStringLiteral("GetState"), noArguments, deadline);
    Answer<QList<quint32>> answer { .value = Atspi::states(reply) };
    // Set only without a value, so the search can test the value alone and pass the failure on as
    // it is.
    if (!answer.value)
        answer.failure = failureOf(reply, deadline);
    co_return answer;
}

} // namespace velkin
