#include "Core/Settings/AppSettings.h"

#include "Core/Support/DesignTokens.h"

namespace velkin {

namespace {

QString keyText(QStringView key)
{
    return key.toString();
}

// A stored Boolean; a number counts as true unless zero.
std::optional<bool> flag(const std::optional<JSONValue>& value)
{
    if (!value)
        return std::nullopt;
    if (const auto stored = value->boolean())
        return stored;
    if (const auto number = value->number())
        return *number != 0;
    return std::nullopt;
}

} // namespace

QString AppSettings::Key::shortcut(const QString& action)
{
    return QStringLiteral("shortcut.") + action;
}

QString AppSettings::Key::desktopShortcut(const QString& action)
{
    return QStringLiteral("desktopShortcut.") + action;
}

QString AppSettings::defaultOpenRouterModelId()
{
    return QStringLiteral("anthropic/claude-sonnet-4.6");
}

QString AppSettings::defaultElevenLabsVoiceId()
{
    return QStringLiteral("96r22Pob9EynKs9ctFEF");
}

QString AppSettings::defaultBuddyColorHex()
{
    return QString::fromUtf16(DesignTokens::buddyBlueHex);
}

QString AppSettings::defaultBuddyStyle()
{
    return QStringLiteral("dreamyCloud");
}

QString AppSettings::defaultServerURL()
{
    return QStringLiteral("https://api.velkin.org/");
}

AppSettings::AppSettings(PreferencesStore& store)
    : m_store(store)
{
    m_store.registerDefaults({
        { keyText(Key::openRouterModelId), defaultOpenRouterModelId() },
        { keyText(Key::elevenLabsVoiceId), defaultElevenLabsVoiceId() },
        { keyText(Key::buddyAlwaysVisible), true },
        { keyText(Key::buddyColorHex), defaultBuddyColorHex() },
        { keyText(Key::serverURL), defaultServerURL() },
        { keyText(Key::buddyStyle), defaultBuddyStyle() },
        { keyText(Key::showsInDock), true },
        { keyText(Key::showsInScreenRecordings), true },
        { keyText(Key::quickPeekOnHover), true },
        { keyText(Key::speechRate), 1.0 },
        { keyText(Key::voice), QStringLiteral("marin") },
        { keyText(Key::autoDetectLanguage), true },
        { keyText(Key::dictationLanguage), QStringLiteral("en") },
        { keyText(Key::agentSuggestTasks), true },
        { keyText(Key::agentSpeakOnStartFinish), true },
        { keyText(Key::agentShowUpdatesBesideCursor), true },
    });
}

AppSettings& AppSettings::shared()
{
    static PreferencesStore store(PreferencesStore::standardFilePath());
    static AppSettings settings(store);
    return settings;
}

// Reading by kind of value.

bool AppSettings::boolean(QStringView key) const
{
    return flag(m_store.value(keyText(key))).value_or(false);
}

void AppSettings::setBoolean(QStringView key, bool value)
{
    m_store.setValue(keyText(key), value);
}

QString AppSettings::text(QStringView key, const QString& fallback) const
{
    const auto value = m_store.value(keyText(key));
    return value ? value->string().value_or(fallback) : fallback;
}

std::optional<QString> AppSettings::optionalText(QStringView key) const
{
    const auto value = m_store.value(keyText(key));
    return value ? value->string() : std::nullopt;
}

void AppSettings::setText(QStringView key, const QString& value)
{
    m_store.setValue(keyText(key), value);
}

void AppSettings::setOptionalText(QStringView key, const std::optional<QString>& value)
{
    if (value)
        m_store.setValue(keyText(key), *value);
    else
        m_store.remove(keyText(key));
}

QStringList AppSettings::texts(QStringView key) const
{
    const auto value = m_store.value(keyText(key));
    const auto* items = value ? value->array() : nullptr;
    if (!items)
        return {};
    QStringList list;
    for (const JSONValue& item : *items) {
        const auto text = item.string();
        if (!text)
            return {};
        list.append(*text);
    }
    return list;
}

void AppSettings::setTexts(QStringView key, const QStringList& value)
{
    JSONValue::Array items;
    for (const QString& text : value)
        items.emplace_back(text);
    m_store.setValue(keyText(key), JSONValue(std::move(items)));
}

// The properties.

QString AppSettings::openRouterModelId() const { return text(Key::openRouterModelId, defaultOpenRouterModelId()); }
void AppSettings::setOpenRouterModelId(const QString& value) { setText(Key::openRouterModelId, value); }
QString AppSettings::elevenLabsVoiceId() const { return text(Key::elevenLabsVoiceId, defaultElevenLabsVoiceId()); }
void AppSettings::setElevenLabsVoiceId(const QString& value) { setText(Key::elevenLabsVoiceId, value); }

bool AppSettings::dockCursor() const
{
    // The older key answers only until "dockCursor" is first written.
    if (const auto stored = flag(m_store.value(keyText(Key::dockCursor))))
        return *stored;
    return !boolean(Key::buddyAlwaysVisible);
}

void AppSettings::setDockCursor(bool value) { setBoolean(Key::dockCursor, value); }
bool AppSettings::buddyAlwaysVisible() const { return !dockCursor(); }
void AppSettings::setBuddyAlwaysVisible(bool value) { setDockCursor(!value); }

QString AppSettings::buddyColorHex() const { return text(Key::buddyColorHex, defaultBuddyColorHex()); }
void AppSettings::setBuddyColorHex(const QString& value) { setText(Key::buddyColorHex, value); }
QString AppSettings::buddyStyle() const { return text(Key::buddyStyle, defaultBuddyStyle()); }
void AppSettings::setBuddyStyle(const QString& value) { setText(Key::buddyStyle, value); }
bool AppSettings::speechMuted() const { return boolean(Key::speechMuted); }
void AppSettings::setSpeechMuted(bool value) { setBoolean(Key::speechMuted, value); }

QUrl AppSettings::serverBaseURL() const
{
    // Every request is made relative to this address, so only an absolute
    // web address counts as parsing.
    const QUrl stored(text(Key::serverURL, QString()), QUrl::StrictMode);
    const bool usable = stored.isValid() && !stored.host().isEmpty()
        && (stored.scheme() == u"https" || stored.scheme() == u"http");
    return usable ? stored : QUrl(defaultServerURL());
}

bool AppSettings::hasCompletedIntro() const { return boolean(Key::hasCompletedIntro); }
void AppSettings::setHasCompletedIntro(bool value) { setBoolean(Key::hasCompletedIntro, value); }
bool AppSettings::hasFinishedIdleHint() const { return boolean(Key::hasFinishedIdleHint); }
void AppSettings::setHasFinishedIdleHint(bool value) { setBoolean(Key::hasFinishedIdleHint, value); }
bool AppSettings::hasCompletedPermissions() const { return boolean(Key::hasCompletedPermissions); }
void AppSettings::setHasCompletedPermissions(bool value) { setBoolean(Key::hasCompletedPermissions, value); }
std::optional<QString> AppSettings::permissionStage() const { return optionalText(Key::permissionStage); }
void AppSettings::setPermissionStage(const std::optional<QString>& value) { setOptionalText(Key::permissionStage, value); }
QStringList AppSettings::requestedPermissions() const { return texts(Key::requestedPermissions); }
void AppSettings::setRequestedPermissions(const QStringList& value) { setTexts(Key::requestedPermissions, value); }
bool AppSettings::hasCompletedTour() const { return boolean(Key::hasCompletedTour); }
void AppSettings::setHasCompletedTour(bool value) { setBoolean(Key::hasCompletedTour, value); }
bool AppSettings::hasMadeStarterWozzles() const { return boolean(Key::hasMadeStarterWozzles); }
void AppSettings::setHasMadeStarterWozzles(bool value) { setBoolean(Key::hasMadeStarterWozzles, value); }
std::optional<QString> AppSettings::microphoneDeviceUID() const { return optionalText(Key::microphoneDeviceUID); }
void AppSettings::setMicrophoneDeviceUID(const std::optional<QString>& value) { setOptionalText(Key::microphoneDeviceUID, value); }
bool AppSettings::showsInDock() const { return boolean(Key::showsInDock); }
void AppSettings::setShowsInDock(bool value) { setBoolean(Key::showsInDock, value); }
bool AppSettings::showsInScreenRecordings() const { return boolean(Key::showsInScreenRecordings); }
void AppSettings::setShowsInScreenRecordings(bool value) { setBoolean(Key::showsInScreenRecordings, value); }
bool AppSettings::quickPeekOnHover() const { return boolean(Key::quickPeekOnHover); }
void AppSettings::setQuickPeekOnHover(bool value) { setBoolean(Key::quickPeekOnHover, value); }

// A stored value that is not a number reads as normal speed, the default.
double AppSettings::speechRate() const
{
    const auto value = m_store.value(keyText(Key::speechRate));
    return value ? value->number().value_or(1.0) : 1.0;
}

void AppSettings::setSpeechRate(double value) { m_store.setValue(keyText(Key::speechRate), value); }

QString AppSettings::voice() const { return text(Key::voice, QStringLiteral("marin")); }
void AppSettings::setVoice(const QString& value) { setText(Key::voice, value); }
bool AppSettings::autoDetectLanguage() const { return boolean(Key::autoDetectLanguage); }
void AppSettings::setAutoDetectLanguage(bool value) { setBoolean(Key::autoDetectLanguage, value); }
QString AppSettings::dictationLanguage() const { return text(Key::dictationLanguage, QStringLiteral("en")); }
void AppSettings::setDictationLanguage(const QString& value) { setText(Key::dictationLanguage, value); }
QStringList AppSettings::customWords() const { return texts(Key::customWords); }
void AppSettings::setCustomWords(const QStringList& value) { setTexts(Key::customWords, value); }
std::optional<QString> AppSettings::agentFolder() const { return optionalText(Key::agentFolder); }
void AppSettings::setAgentFolder(const std::optional<QString>& value) { setOptionalText(Key::agentFolder, value); }
bool AppSettings::agentAlwaysAllowComputerUse() const { return boolean(Key::agentAlwaysAllowComputerUse); }
void AppSettings::setAgentAlwaysAllowComputerUse(bool value) { setBoolean(Key::agentAlwaysAllowComputerUse, value); }
bool AppSettings::agentSuggestTasks() const { return boolean(Key::agentSuggestTasks); }
void AppSettings::setAgentSuggestTasks(bool value) { setBoolean(Key::agentSuggestTasks, value); }
bool AppSettings::agentSpeakOnStartFinish() const { return boolean(Key::agentSpeakOnStartFinish); }
void AppSettings::setAgentSpeakOnStartFinish(bool value) { setBoolean(Key::agentSpeakOnStartFinish, value); }
bool AppSettings::agentShowUpdatesBesideCursor() const { return boolean(Key::agentShowUpdatesBesideCursor); }
void AppSettings::setAgentShowUpdatesBesideCursor(bool value) { setBoolean(Key::agentShowUpdatesBesideCursor, value); }
bool AppSettings::showsLegacyAgents() const { return boolean(Key::showsLegacyAgents); }
void AppSettings::setShowsLegacyAgents(bool value) { setBoolean(Key::showsLegacyAgents, value); }
std::optional<QString> AppSettings::accountEmail() const { return optionalText(Key::accountEmail); }
void AppSettings::setAccountEmail(const std::optional<QString>& value) { setOptionalText(Key::accountEmail, value); }
std::optional<QString> AppSettings::accountName() const { return optionalText(Key::accountName); }
void AppSettings::setAccountName(const std::optional<QString>& value) { setOptionalText(Key::accountName, value); }
QStringList AppSettings::introducedAppGuides() const { return texts(Key::introducedAppGuides); }
void AppSettings::setIntroducedAppGuides(const QStringList& value) { setTexts(Key::introducedAppGuides, value); }

std::optional<QString> AppSettings::screenCastRestoreToken() const { return optionalText(Key::screenCastRestoreToken); }
void AppSettings::setScreenCastRestoreToken(const std::optional<QString>& value)
{
    setOptionalText(Key::screenCastRestoreToken, value);
}

std::optional<QSizeF> AppSettings::homeSize() const
{
    const auto value = m_store.value(keyText(Key::homeSize));
    const auto* items = value ? value->array() : nullptr;
    if (!items || items->size() != 2)
        return std::nullopt;
    const auto width = (*items)[0].number();
    const auto height = (*items)[1].number();
    if (!width || !height)
        return std::nullopt;
    return QSizeF(*width, *height);
}

void AppSettings::setHomeSize(const std::optional<QSizeF>& value)
{
    if (value)
        m_store.setValue(keyText(Key::homeSize), JSONValue::array({ value->width(), value->height() }));
    else
        m_store.remove(keyText(Key::homeSize));
}

std::optional<QString> AppSettings::shortcut(const QString& action) const
{
    const auto value = m_store.value(Key::shortcut(action));
    return value ? value->string() : std::nullopt;
}

void AppSettings::setShortcut(const std::optional<QString>& binding, const QString& action)
{
    if (binding)
        m_store.setValue(Key::shortcut(action), *binding);
    else
        m_store.remove(Key::shortcut(action));
}

std::optional<QString> AppSettings::desktopShortcut(const QString& action) const
{
    return optionalText(Key::desktopShortcut(action));
}

void AppSettings::setDesktopShortcut(const std::optional<QString>& trigger, const QString& action)
{
    setOptionalText(Key::desktopShortcut(action), trigger);
}

void AppSettings::clearAccount()
{
    m_store.remove(keyText(Key::accountEmail));
    m_store.remove(keyText(Key::accountName));
}

} // namespace velkin
