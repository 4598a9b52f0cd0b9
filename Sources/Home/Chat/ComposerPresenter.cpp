/*
 * Turns the state's current draft, mode and settings, together with the column's width, into one
 * View value that the property getters read. A change followed in the state, the width or the
 * motion setting runs refresh(), which rebuilds the image rows and the View and passes the result
 * to publish(). Clicks and keys travel the other way: they call the state, and what they change
 * comes back through its signals. The frame time from now() only matters while text mode opens.
 */
#include "Home/Chat/ComposerPresenter.h"

#include "Core/HomeLayout/BlinkSchedule.h"
#include "Core/HomeLayout/ComposerLayout.h"
#include "Core/HomeLayout/ComposerMorphCurve.h"
#include "Core/HomeLayout/HomeLayout.h"
#include "Core/HomeLayout/HomeTiming.h"
#include "Core/Input/ShortcutHints.h"
#include "Core/Support/Text.h"
#include "Home/NotchState.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/PinnedFont.h"

#include <QFileDialog>
#include <QFontMetricsF>

#include <algorithm>
#include <limits>

namespace velkin {

namespace {

namespace AttachmentRoles {
enum Role { IDRole = Qt::UserRole + 1, FileNameRole, RemoveTipRole };
}

// The field's font, which the box measures the draft with.
constexpr double fieldTextSize = 14;
// The composer's width that is not the field box: the column's leading
// inset, the mic button, the gap and the room kept free on the right.
const double fieldBoxMargin = HomeLayout::composerLeading + HomeLayout::micButtonSize.width() + HomeLayout::fieldGap + HomeLayout::fieldTrailing;

QString typePrompt()
{
    return QStringLiteral("Type...");
}

// The text's height laid out at `width`. Five lines are the most the box
// shows, so callers lay out only the start of a long draft.
double textHeight(const QString& draft, double width)
{
    QFont font(QString::fromUtf16(PinnedFont::family));
    font.setPixelSize(int(fieldTextSize));
    // Only the width binds the text, as the height is practically endless. Wrapping anywhere also
    // breaks a long word without spaces, so it adds lines instead of running past the box.
    return QFontMetricsF(font)
        .boundingRect(QRectF(0, 0, width, std::numeric_limits<double>::max()), Qt::TextWrapAnywhere, draft)
        .height();
}

} // namespace

ComposerPresenter::ComposerPresenter(QObject* parent)
    : FramePresenter(parent)
    , m_attachments({ { AttachmentRoles::IDRole, "attachmentID" }, { AttachmentRoles::FileNameRole, "fileName" }, { AttachmentRoles::RemoveTipRole, "removeTip" } },
          [](const AttachmentRow& row, int role) -> QVariant {
              switch (role) {
              case AttachmentRoles::IDRole:
                  return row.attachmentID;
              case AttachmentRoles::FileNameRole:
                  return row.fileName;
              case AttachmentRoles::RemoveTipRole:
                  return row.removeTip;
              }
              return {};
          })
{
}

NotchState* ComposerPresenter::state() const
{
    return m_state;
}

void ComposerPresenter::setState(NotchState* state)
{
    // A false result ends the setter with no signal and no refresh. Otherwise each of the listed
    // signals leads to refresh() from here on.
    if (!NotchStateLink::follow(*this, m_state, state,
            { &NotchState::composerModeChanged, &NotchState::composerModeChangedAtChanged, &NotchState::draftChanged,
                &NotchState::draftsChanged, &NotchState::homePageChanged, &NotchState::storeChanged,
                &NotchState::settingsModelChanged, &NotchState::buddyStyleChanged, &NotchState::chatActivityChanged },
            [this] { refresh(); }))
        return;
    Q_EMIT stateChanged();
    refresh();
}

FrameClock* ComposerPresenter::clock() const
{
    return m_clock;
}

void ComposerPresenter::setClock(FrameClock* clock)
{
    if (m_clock == clock)
        return;
    m_clock = clock;
    Q_EMIT clockChanged();
}

void ComposerPresenter::setColumnWidth(double width)
{
    if (m_columnWidth == width)
        return;
    m_columnWidth = width;
    Q_EMIT columnWidthChanged();
    refresh();
}

void ComposerPresenter::setReduceMotion(bool reduceMotion)
{
    if (m_reduceMotion == reduceMotion)
        return;
    m_reduceMotion = reduceMotion;
    Q_EMIT reduceMotionChanged();
    refresh();
}

ComposerPresenter::View ComposerPresenter::view() const
{
    View view;
    if (!m_state)
        return view;
    const NotchState& state = *m_state;
    view.isTextMode = state.composerMode() == NotchState::ComposerMode::Text;
    if (const auto& changed = state.composerModeChangedAt(); changed && view.isTextMode) {
        view.animationEnd = changed->addMSecs(qRound64(HomeTiming::composerMorph * 1000));
        // typeClicked() dates the mode change by a freshly ticked clock, which may be ahead of the
        // frame time here: a change 20 ms ahead gives -0.02 s, raised to 0. Without a valid frame
        // time the full length counts as elapsed, and morphs stays false.
        const double elapsed = now().isValid() ? std::max(changed->msecsTo(now()) / 1000.0, 0.0) : HomeTiming::composerMorph;
        const double progress = ComposerMorphCurve::progress(elapsed, m_reduceMotion);
        view.morphs = progress < 1 && now().isValid() && now() < view.animationEnd;
        view.morphBox = ComposerLayout::morphBox(progress, m_columnWidth - HomeLayout::composerLeading);
    }
    const auto settings = state.settingsModel();
    // Before there is a settings model, the pill names the standard shortcut.
    view.talkTitle = ShortcutHints::talkPill(settings ? settings->binding(ShortcutAction::PushToTalk)
                                                      : ShortcutBinding::standard(ShortcutAction::PushToTalk));
    const QString draft = state.draft();
    const auto line = ComposerLayout::draftLine(draft);
    view.hasDraftLine = line.has_value();
    view.typeLabel = line.value_or(typePrompt());
    view.shownDraft = Text::prefixUtf16(draft, HomeLayout::bubbleTextLimit);
    // A column narrower than the margin, such as one still at width 0, would give a negative
    // width, so it is held at 0. The text width below can still drop to 0 or less, and the field
    // then counts one line without measuring.
    view.fieldBoxWidth = std::max(m_columnWidth - fieldBoxMargin, 0.0);
    const double textWidth = view.fieldBoxWidth - ComposerLayout::fieldChrome;
    view.fieldLines
        = draft.isEmpty() || textWidth <= 0 ? 1 : ComposerLayout::fieldLines(textHeight(view.shownDraft, textWidth));
    // The whole draft is tested here, not its shortened start. Spaces and newlines alone give
    // false, and attached images do not count.
    view.canSend = !Text::trimmedWhitespaceAndNewlines(draft).isEmpty();
    const auto page = state.page().chatID();
    if (const auto& store = state.store(); store && page) {
        const auto& chats = store->chats();
        const auto chat = std::ranges::find_if(chats, [&](const Chat& c) { return c.id == *page; });
        // A plain chat leaves the default row, whose isWozzle is false. The agent's row gets the
        // same invalid time on every refresh, so the passing of time alone does not make the View
        // differ.
        if (chat != chats.end() && chat->wozzle)
            view.wozzle = ChatRow::make(*chat, state.mood(*chat), QDateTime(), Calendar(QTimeZone::utc()));
    }
    view.mascotStyle = MascotEnums::Style(state.buddyStyle());
    // An agent at work takes no message: Return keeps the draft for later.
    const auto agent = state.currentWozzle();
    view.sendHint = agent && state.isBusyHere()
        ? QStringLiteral("%1 is working · Return sends when it's done").arg(agent->name)
        : QStringLiteral("Return to send · Shift Return for a new line");
    return view;
}

// Also serves a state that has gone: the rows come out empty, every cached picture is dropped and
// the View falls back to its defaults.
void ComposerPresenter::refresh()
{
    QList<AttachmentRow> rows;
    if (m_state) {
        for (const ImageAttachment& attachment : m_state->attachments()) {
            const QString id = attachment.id.toString(QUuid::WithoutBraces);
            rows.append({ id, attachment.fileName, QStringLiteral("remove ") + attachment.fileName });
            if (!m_thumbnails.contains(id))
                m_thumbnails.insert(id, QImage::fromData(attachment.jpegData));
        }
    }
    // Drops the pictures of images no longer in the draft. With A, B and C cached and rows for A
    // and C, B is erased. The erase already returns the next entry, so the iterator must not be
    // advanced again.
    for (auto it = m_thumbnails.begin(); it != m_thumbnails.end();)
        it = std::ranges::any_of(rows, [&](const AttachmentRow& row) { return row.attachmentID == it.key(); })
            ? std::next(it)
            : m_thumbnails.erase(it);
    // The cache is filled before the rows are handed over, so a view that asks for a new row's
    // thumbnail finds it.
    m_attachments.setRows(rows);
    View next = view();
    next.attachmentCount = int(rows.size());
    publish(m_view, std::move(next));
}

QImage ComposerPresenter::thumbnail(const QString& attachmentID) const
{
    return m_thumbnails.value(attachmentID);
}

QString ComposerPresenter::typeName()
{
    return typePrompt();
}

QString ComposerPresenter::micName()
{
    return QStringLiteral("Talk");
}

QString ComposerPresenter::releaseHint()
{
    return QStringLiteral("Release to send");
}

QString ComposerPresenter::attachTip()
{
    return QStringLiteral("Attach images");
}

QString ComposerPresenter::stopTip()
{
    return QStringLiteral("Stop");
}

QString ComposerPresenter::sendTip()
{
    return QStringLiteral("Send");
}
bool ComposerPresenter::mascotBlinks(int seed, const QDateTime& now) const
{
    if (!m_state || !now.isValid())
        return false;
    // While home has no opening time, the schedule is read at 0 seconds. Opened 2500 ms ago, it is
    // read at 2.5.
    const QDateTime start = m_state->homeOpenedAt().value_or(now);
    return BlinkSchedule::mascot(quint64(seed)).isClosed(start.msecsTo(now) / 1000.0);
}

void ComposerPresenter::typeClicked()
{
    if (!m_state)
        return;
    // The tick has to come before the clock is read, or the mode change would carry the time of an
    // earlier frame.
    if (m_clock)
        m_clock->tick();
    m_state->enterTextMode(QString(), m_clock ? m_clock->now() : now());
}

// True means the key was taken, even if the state keeps the draft. False leaves the key to the
// field.
bool ComposerPresenter::returnPressed(bool shift)
{
    if (shift || !m_state)
        return false;
    m_state->submitDraft();
    return true;
}

void ComposerPresenter::pickImages()
{
    if (!m_state)
        return;
    // Kept by value: the state may go while the picker is up.
    const auto onSystemPanel = m_state->callbacks().onSystemPanel;
    if (onSystemPanel)
        onSystemPanel(true);
    const QList<QUrl> files = QFileDialog::getOpenFileUrls(nullptr, attachTip(), QUrl(),
        QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp *.heic *.tif *.tiff)"));
    // Runs before the early return below, so a cancelled picker also ends what onSystemPanel(true)
    // began.
    if (onSystemPanel)
        onSystemPanel(false);
    // The picker runs its own event loop, during which the state can be destroyed; the QPointer
    // then reads null.
    if (!m_state || files.isEmpty())
        return;
    m_state->addFiles(files);
    typeClicked();
}

void ComposerPresenter::removeAttachment(const QString& attachmentID)
{
    // Reads back the form without braces that refresh() wrote. Text that is no id parses to a null
    // one and is ignored.
    const QUuid id = QUuid::fromString(attachmentID);
    if (m_state && !id.isNull())
        m_state->removeAttachment(id);
}

} // namespace velkin
