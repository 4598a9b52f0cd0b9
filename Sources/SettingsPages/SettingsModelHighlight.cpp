// The ring around a setting that the assistant shows, the point the
// companion flies to, and each setting's value as the assistant is told it.
#include "SettingsPages/SettingsModel.h"

#include "Core/Settings/AgentFolder.h"
#include "Core/Settings/SettingRing.h"
#include "Core/Support/Clock.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Sleeper.h"

#include <QPointer>

namespace velkin {

namespace {

// How long a ring stays up after the newest highlight.
constexpr std::chrono::seconds ringSeconds { 4 };
// The rows' trailing controls sit this far inside the row's right edge, the
// leading ones this far inside its left edge.
constexpr double trailingInset = 36;
constexpr double leadingInset = 40;
// The page's header covers this much of the top of its scroll area.
constexpr double headerHeight = 60;

QString onOff(bool on)
{
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

} // namespace

// Sets up the new ring in full before the signal, so listeners find the page, the setting and the
// start time in agreement. Highlighting the same setting again restarts its ring.
void SettingsModel::highlight(SettingID id)
{
    setPage(SettingIDs::page(id));
    // These two settings sit in searchable lists, where a leftover query could filter the wanted
    // row out.
    if (id == SettingID::DictationLanguage)
        setLanguageQuery({});
    if (id == SettingID::Integrations)
        setIntegrationQuery({});
    m_highlightedSetting = id;
    m_highlightedAt = m_dependencies.clock.now();
    // The old frame belongs to the earlier row or scroll position. Dropping it makes pointTarget
    // return nothing until the row reports again, and makes that report count as the first, which
    // requests scrolling.
    m_highlightFrame.reset();
    ++m_highlightToken;
    Q_EMIT highlightChanged();
    detach(clearHighlightLater(m_highlightToken), this);
}

// The token tells whether a newer highlight came during the sleep. With highlights at 0 s (token
// 1) and 3 s (token 2), the first timer wakes at 4 s, sees 2 and leaves the ring alone; the second
// clears it at 7 s.
QCoro::Task<void> SettingsModel::clearHighlightLater(int token)
{
    QPointer guard { this };
    co_await m_dependencies.sleeper.sleep(ringSeconds);
    if (guard && token == m_highlightToken)
        clearHighlight();
}

// Can be called with no ring up, for instance by a timer whose ring was already cleared by hand.
// The fields are reset regardless, but the signal goes out only if a setting was highlighted.
void SettingsModel::clearHighlight()
{
    const bool changes = m_highlightedSetting.has_value();
    m_highlightedSetting.reset();
    m_highlightedAt.reset();
    m_highlightFrame.reset();
    if (changes)
        Q_EMIT highlightChanged();
}

QString SettingsModel::highlightedSettingName() const
{
    return m_highlightedSetting ? SettingIDs::toRawValue(*m_highlightedSetting) : QString();
}

// Frames of rows other than the highlighted one are dropped, such as a late report from the
// previous ring's row. Only the first accepted frame requests scrolling. Later ones, which the
// scrolling itself can cause, just update the position; otherwise each movement could request
// another scroll.
void SettingsModel::reportHighlightFrame(const QRectF& frame, const QString& setting)
{
    if (!m_highlightedSetting || SettingIDs::fromRawValue(setting) != m_highlightedSetting)
        return;
    const bool first = !m_highlightFrame;
    m_highlightFrame = frame;
    if (first)
        Q_EMIT scrollRequested();
}

void SettingsModel::reportPageViewport(const QRectF& viewport)
{
    m_pageViewport = viewport;
}

// Converts the age of the highlight from milliseconds to seconds, so 1500 ms becomes 1.5, and
// leaves the curve to SettingRing. Static drawing pins the age to 0, so the picture does not
// depend on the time. Without a highlight the opacity is 0.
double SettingsModel::ringOpacity(const QDateTime& now, bool reduceMotion) const
{
    if (!m_highlightedAt)
        return 0;
    const double elapsed = m_drawsStatically ? 0 : double(m_highlightedAt->msecsTo(now)) / 1000;
    return SettingRing::opacity(elapsed, reduceMotion);
}

// Needs the highlight, its row's frame and the page's viewport; until all three are there for this
// setting, there is no target. The frame and the viewport must use the same coordinates, since
// they are compared directly.
std::optional<QPointF> SettingsModel::pointTarget(SettingID id) const
{
    if (m_highlightedSetting != id || !m_highlightFrame || !m_pageViewport)
        return std::nullopt;
    const QRectF& frame = *m_highlightFrame;
    // For a row from x 100 to 600 and y 200 to 240, a trailing control gives (564, 220) and a
    // leading one (140, 220).
    const QPointF point(SettingIDs::pointsAtTrailing(id) ? frame.right() - trailingInset : frame.left() + leadingInset,
                        frame.center().y());
    // A row under the header counts as out of sight. With a viewport starting at y 0, a point at y
    // 50 yields nothing, while one at y 60 is inside, as the top and left edges are included and
    // the bottom and right ones are not.
    const QRectF visible = m_pageViewport->adjusted(0, headerHeight, 0, 0);
    const bool inside = point.x() >= visible.left() && point.x() < visible.right() && point.y() >= visible.top()
        && point.y() < visible.bottom();
    return inside ? std::optional(point) : std::nullopt;
}

// The values are phrases for the assistant to say, not raw settings. Settings that this desktop
// cannot offer say so instead of giving a stored value that has no effect.
QMap<SettingID, QString> SettingsModel::currentSettingValues() const
{
    QString microphone = QStringLiteral("System default");
    // A chosen microphone that is no longer among the devices finds no match, so it is told as the
    // system default.
    for (const InputDevice& device : m_effects.inputDevices()) {
        if (m_microphoneDeviceUID == device.uid) {
            microphone = device.name;
            break;
        }
    }
    const auto said = [this](ShortcutAction action) { return binding(action).said(); };
    return {
        { SettingID::ShowInDock,
            canShowInDock() ? onOff(m_showsInDock) : QStringLiteral("not available, this desktop has no dock") },
        { SettingID::ScreenRecordings,
            canHideFromScreenRecordings() ? onOff(m_showsInScreenRecordings)
                                          : QStringLiteral("on, and this desktop can't hide velkin from recordings") },
        { SettingID::QuickPeek, onOff(m_quickPeekOnHover) },
        { SettingID::SpeechSpeed, VoiceCatalog::speedLabel(m_speechRate) },
        { SettingID::Voice, VoiceCatalog::voice(m_voiceID).name },
        { SettingID::Microphone, microphone },
        { SettingID::AutoDetectLanguage, onOff(m_autoDetectLanguage) },
        { SettingID::DictationLanguage, LanguageCatalog::language(m_dictationLanguage).name },
        { SettingID::CustomWords, QString::number(m_customWords.size()) + QStringLiteral(" words") },
        { SettingID::TalkShortcut,
            QStringLiteral("push to talk: ") + said(ShortcutAction::PushToTalk) + QStringLiteral("; text mode: ")
                + said(ShortcutAction::TextMode) },
        { SettingID::DictationShortcut,
            QStringLiteral("dictate: ") + said(ShortcutAction::Dictate) + QStringLiteral("; hands-free dictation: ")
                + said(ShortcutAction::HandsFreeDictation) },
        { SettingID::CursorColor, m_buddyColorHex },
        { SettingID::DockCursor, onOff(m_dockCursor) },
        { SettingID::AgentFolder, AgentFolder::spoken(m_agentFolder, m_dependencies.homeFolder) },
        { SettingID::AlwaysAllowComputerUse, onOff(m_agentAlwaysAllowComputerUse) },
        { SettingID::SuggestTasks, onOff(m_agentSuggestTasks) },
        { SettingID::AnnounceWozzles, onOff(m_agentSpeakOnStartFinish) },
        { SettingID::UpdatesBesideCursor, onOff(m_agentShowUpdatesBesideCursor) },
        { SettingID::LegacyAgents, onOff(m_showsLegacyAgents) },
    };
}

} // namespace velkin
