#pragma once

#include "Core/Settings/PreferencesStore.h"

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QUrl>

#include <optional>

namespace velkin {

// The application's settings: typed properties over a preferences store,
// with the registered defaults. It caches nothing: every read asks the store
// and every write goes to it at once, so views and effects observe writes
// through the store's `changed` signal.
class AppSettings {
public:
    // Every key equals the name of its property, except "serverURL"
    // (`serverBaseURL`) and "buddyAlwaysVisible", which only carries an
    // older choice forward as the fallback of `dockCursor`.
    struct Key {
        static constexpr QStringView openRouterModelId = u"openRouterModelId";
        static constexpr QStringView elevenLabsVoiceId = u"elevenLabsVoiceId";
        static constexpr QStringView buddyAlwaysVisible = u"buddyAlwaysVisible";
        static constexpr QStringView dockCursor = u"dockCursor";
        static constexpr QStringView buddyColorHex = u"buddyColorHex";
        static constexpr QStringView buddyStyle = u"buddyStyle";
        static constexpr QStringView speechMuted = u"speechMuted";
        static constexpr QStringView serverURL = u"serverURL";
        static constexpr QStringView hasCompletedIntro = u"hasCompletedIntro";
        static constexpr QStringView hasFinishedIdleHint = u"hasFinishedIdleHint";
        static constexpr QStringView hasCompletedPermissions = u"hasCompletedPermissions";
        static constexpr QStringView permissionStage = u"permissionStage";
        static constexpr QStringView requestedPermissions = u"requestedPermissions";
        static constexpr QStringView hasCompletedTour = u"hasCompletedTour";
        static constexpr QStringView hasMadeStarterWozzles = u"hasMadeStarterWozzles";
        static constexpr QStringView microphoneDeviceUID = u"microphoneDeviceUID";
        static constexpr QStringView showsInDock = u"showsInDock";
        static constexpr QStringView showsInScreenRecordings = u"showsInScreenRecordings";
        static constexpr QStringView quickPeekOnHover = u"quickPeekOnHover";
        static constexpr QStringView speechRate = u"speechRate";
        static constexpr QStringView voice = u"voice";
        static constexpr QStringView autoDetectLanguage = u"autoDetectLanguage";
        static constexpr QStringView dictationLanguage = u"dictationLanguage";
        static constexpr QStringView customWords = u"customWords";
        static constexpr QStringView agentFolder = u"agentFolder";
        static constexpr QStringView agentAlwaysAllowComputerUse = u"agentAlwaysAllowComputerUse";
        static constexpr QStringView agentSuggestTasks = u"agentSuggestTasks";
        static constexpr QStringView agentSpeakOnStartFinish = u"agentSpeakOnStartFinish";
        static constexpr QStringView agentShowUpdatesBesideCursor = u"agentShowUpdatesBesideCursor";
        static constexpr QStringView showsLegacyAgents = u"showsLegacyAgents";
        static constexpr QStringView accountEmail = u"accountEmail";
        static constexpr QStringView accountName = u"accountName";
        static constexpr QStringView introducedAppGuides = u"introducedAppGuides";
        static constexpr QStringView homeSize = u"homeSize";
        static constexpr QStringView screenCastRestoreToken = u"screenCastRestoreToken";

        // "shortcut." followed by the action name.
        static QString shortcut(const QString& action);
        // "desktopShortcut." followed by the action name.
        static QString desktopShortcut(const QString& action);
    };

    static QString defaultOpenRouterModelId();
    static QString defaultElevenLabsVoiceId();
    static QString defaultBuddyColorHex();
    static QString defaultBuddyStyle();
    static QString defaultServerURL();

    // Over the given store, which must outlive this object; registers the
    // sixteen defaults on it.
    explicit AppSettings(PreferencesStore& store);

    // The process-wide settings over the application's own preferences file,
    // made on first use.
    static AppSettings& shared();

    PreferencesStore& store() const { return m_store; }

    QString openRouterModelId() const;
    void setOpenRouterModelId(const QString& value);
    QString elevenLabsVoiceId() const;
    void setElevenLabsVoiceId(const QString& value);

    // Docking hides the companion and stops it from following the pointer.
    bool dockCursor() const;
    void setDockCursor(bool value);
    // The negation of `dockCursor`, stored as such.
    bool buddyAlwaysVisible() const;
    void setBuddyAlwaysVisible(bool value);

    QString buddyColorHex() const;
    void setBuddyColorHex(const QString& value);
    QString buddyStyle() const;
    void setBuddyStyle(const QString& value);
    bool speechMuted() const;
    void setSpeechMuted(bool value);

    // "serverURL" when it holds an absolute http(s) address, else the default.
    QUrl serverBaseURL() const;

    bool hasCompletedIntro() const;
    void setHasCompletedIntro(bool value);
    bool hasFinishedIdleHint() const;
    void setHasFinishedIdleHint(bool value);
    bool hasCompletedPermissions() const;
    void setHasCompletedPermissions(bool value);
    std::optional<QString> permissionStage() const;
    void setPermissionStage(const std::optional<QString>& value);
    QStringList requestedPermissions() const;
    void setRequestedPermissions(const QStringList& value);
    bool hasCompletedTour() const;
    void setHasCompletedTour(bool value);
    bool hasMadeStarterWozzles() const;
    void setHasMadeStarterWozzles(bool value);
    std::optional<QString> microphoneDeviceUID() const;
    void setMicrophoneDeviceUID(const std::optional<QString>& value);
    bool showsInDock() const;
    void setShowsInDock(bool value);
    bool showsInScreenRecordings() const;
    void setShowsInScreenRecordings(bool value);
    bool quickPeekOnHover() const;
    void setQuickPeekOnHover(bool value);
    double speechRate() const;
    void setSpeechRate(double value);
    QString voice() const;
    void setVoice(const QString& value);
    bool autoDetectLanguage() const;
    void setAutoDetectLanguage(bool value);
    QString dictationLanguage() const;
    void setDictationLanguage(const QString& value);
    QStringList customWords() const;
    void setCustomWords(const QStringList& value);
    std::optional<QString> agentFolder() const;
    void setAgentFolder(const std::optional<QString>& value);
    bool agentAlwaysAllowComputerUse() const;
    void setAgentAlwaysAllowComputerUse(bool value);
    bool agentSuggestTasks() const;
    void setAgentSuggestTasks(bool value);
    bool agentSpeakOnStartFinish() const;
    void setAgentSpeakOnStartFinish(bool value);
    bool agentShowUpdatesBesideCursor() const;
    void setAgentShowUpdatesBesideCursor(bool value);
    bool showsLegacyAgents() const;
    void setShowsLegacyAgents(bool value);
    std::optional<QString> accountEmail() const;
    void setAccountEmail(const std::optional<QString>& value);
    std::optional<QString> accountName() const;
    void setAccountName(const std::optional<QString>& value);
    QStringList introducedAppGuides() const;
    void setIntroducedAppGuides(const QStringList& value);
    // The last size of the home window.
    std::optional<QSizeF> homeSize() const;
    void setHomeSize(const std::optional<QSizeF>& value);
    // What restores the screens the user chose to share through the
    // desktop portal, so that they are asked once; each start of a screen
    // cast gives the next.
    std::optional<QString> screenCastRestoreToken() const;
    void setScreenCastRestoreToken(const std::optional<QString>& value);

    // The stored binding (the binding's JSON text) of a shortcut action.
    std::optional<QString> shortcut(const QString& action) const;
    void setShortcut(const std::optional<QString>& binding, const QString& action);
    // The keys that the desktop said last that a shortcut action has there
    // ("Ctrl+Alt+T"), where the desktop binds Velkin's shortcuts itself; it
    // stays the owner of the binding.
    std::optional<QString> desktopShortcut(const QString& action) const;
    void setDesktopShortcut(const std::optional<QString>& trigger, const QString& action);

    // Removes the account's e-mail address and name (at sign-out).
    void clearAccount();

private:
    bool boolean(QStringView key) const;
    void setBoolean(QStringView key, bool value);
    QString text(QStringView key, const QString& fallback) const;
    std::optional<QString> optionalText(QStringView key) const;
    void setText(QStringView key, const QString& value);
    void setOptionalText(QStringView key, const std::optional<QString>& value);
    QStringList texts(QStringView key) const;
    void setTexts(QStringView key, const QStringList& value);

    PreferencesStore& m_store;
};

} // namespace velkin
