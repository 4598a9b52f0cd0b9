// Dictation into the application in front: the text inserter and field
// reader over the desktop, the dictation session and its keys, the watcher
// that learns corrected words; and listening into the notch's own field.

#include "TessaryApp/Composition.h"

#include "Audio/MicrophoneCapture.h"
#include "Core/Contracts/PermissionChecking.h"
#include "Core/Settings/AppSettings.h"
#include "Core/Settings/WordList.h"
#include "Core/Support/Log.h"
#include "Core/Support/Overloaded.h"
#include "Home/NotchState.h"
#include "Input/AtspiFocus.h"
#include "Input/FocusedFieldReader.h"
#include "Input/GlobalHotkeyMonitor.h"
#include "Input/SpellCheck.h"
#include "Input/SystemClipboard.h"
#include "Input/TextInserter.h"
#include "Input/X11FrontProcess.h"
#include "Input/X11HeldModifiers.h"
#include "Input/X11PasteKeystroke.h"
#include "Overlay/OverlayController.h"
#include "Providers/DictationClient.h"
#include "Session/CorrectionWatcher.h"
#include "Session/DictationSession.h"
#include "Session/FieldListener.h"
#include "Session/InteractionCoordinator.h"
#include "SettingsPages/SettingsModel.h"

#include <QGuiApplication>

namespace velkin {

namespace {

std::unique_ptr<FocusedFieldReader> makeFieldReader()
{
    return std::make_unique<FocusedFieldReader>(
        FocusedFieldReader::Dependencies { X11FrontProcess::current, std::make_shared<AtspiFocus>() });
}

} // namespace

void Composition::makeDictation()
{
    m_clipboard = std::make_unique<SystemClipboard>(*QGuiApplication::clipboard());
    m_pasteKeystroke = std::make_unique<X11PasteKeystroke>(X11PasteKeystroke::Dependencies { m_postedKeys, m_clock });
    m_insertReader = makeFieldReader();
    m_textInserter = std::make_unique<TextInserter>(TextInserter::Dependencies {
        .clipboard = *m_clipboard,
        .sleeper = m_sleeper,
        .heldModifiers = X11HeldModifiers::current,
        .frontFocus = [reader = m_insertReader.get()] { return reader->frontFocus(); },
        .fieldText = [reader = m_insertReader.get()] { return reader->focusedText(); },
        .pressPaste = [paste = m_pasteKeystroke.get()] { paste->press(); },
    });

    const QPointer root(this);
    AppSettings& settings = m_environment.settings;
    m_dictation = std::make_unique<DictationSession>(DictationSession::Dependencies {
        .microphone = *m_microphone,
        .makeTranscriptionProvider = [this] { return transcriptionProvider(true); },
        .cleanUp = [client = DictationClient(transport())](QString text, QStringList words) -> QCoro::Task<QString> {
            auto cleaning = client.cleanUp(std::move(text), std::move(words));
            co_return (co_await cleaning).text;
        },
        .insert = [inserter = m_textInserter.get()](QString text) { return inserter->insert(std::move(text)); },
        .words = [&settings] { return WordList::sendable(settings.customWords()); },
        .display = [notch = m_notch.get()](std::optional<DictationPill> pill) { notch->setDictation(pill); },
        .setAudioLevel = [notch = m_notch.get()](double level) { notch->setAudioLevel(level); },
        .onEnded = [root] {
            if (!root)
                return;
            root->m_dictationGesture.sessionEnded();
            root->hotkey().setDictationArmed(false);
        },
        .onPasted = [root](QString text) {
            if (root)
                root->correctionWatcher().watch(std::move(text));
        },
        .sleeper = m_sleeper,
    });

    m_fieldListener = std::make_unique<FieldListener>(FieldListener::Dependencies {
        .makeTranscriptionProvider = [this] { return transcriptionProvider(false); },
        .microphone = *m_microphone,
        .setActivity = [root](const BuddyMode& mode) {
            if (!root)
                return;
            root->overlay().setMode(mode);
            root->m_notch->setActivity(mode);
        },
        .setAudioLevel = [root](double level) {
            if (!root)
                return;
            root->overlay().setAudioLevel(level);
            root->m_notch->setAudioLevel(level);
        },
        .onTranscript = [notch = m_notch.get()](QString text) { notch->acceptSpokenSuggestionText(text); },
        .sleeper = m_sleeper,
    });
}

// While no dictation runs, the keys count only when one may start; once it
// runs, every key of the gesture counts until it ends.
void Composition::dictationKey(DictationKeyEvent event)
{
    if (!m_dictationGesture.isActive() && !canStartDictation())
        return;
    const std::optional<DictationCommand> command = m_dictationGesture.handle(event, m_clock.now());
    if (!command)
        return;
    std::visit(Overloaded {
                   [this](const DictationCommand::Begin& begin) { beginDictation(begin.handsFree); },
                   [this](const DictationCommand::Cancel& cancel) {
                       m_dictation->cancel(cancel.reason);
                       hotkey().setDictationArmed(false);
                   },
                   [this](const DictationCommand::MakeHandsFree&) { m_dictation->makeHandsFree(); },
                   [this](const DictationCommand::Finish&) { m_dictation->finish(); },
               },
        command->action);
}

// Not while a flow walks the user through the product, nor over a press of
// the talk keys.
bool Composition::canStartDictation() const
{
    return isSignedIn() && !isOnboarding() && (!m_coordinator || !m_coordinator->state().isListening());
}

// Dictation needs the microphone, and accessibility to paste; a voice turn
// gives way to it, so the two never listen at once.
void Composition::beginDictation(bool handsFree)
{
    PermissionChecking& permissions = m_environment.permissions;
    if (!permissions.hasMicrophone() || !m_hasAccessibility) {
        m_dictationGesture.phase = DictationGesture::Idle {};
        QStringList missing;
        if (!m_hasAccessibility)
            missing.append(QStringLiteral("accessibility"));
        if (!permissions.hasMicrophone())
            missing.append(QStringLiteral("microphone"));
        qCInfo(Log::session()).noquote()
            << QStringLiteral("Cannot dictate; missing: %1").arg(missing.join(QStringLiteral(", ")));
        // Reopening asks the bus for accessibility afresh.
        reopenPermissionsIfNeeded();
        return;
    }
    if (m_coordinator && !m_coordinator->state().isIdle())
        m_coordinator->cancelCurrentTurn(std::nullopt);
    // The dictation takes the microphone from the settings page's test.
    settingsModel().stopMicTest();
    hotkey().setDictationArmed(true);
    m_dictation->begin(handsFree);
}

CorrectionWatcher& Composition::correctionWatcher()
{
    if (!m_correctionWatcher) {
        m_correctionReader = makeFieldReader();
        m_spellCheck = std::make_unique<SpellCheck>();
        m_correctionWatcher = std::make_unique<CorrectionWatcher>(CorrectionWatcher::Dependencies {
            .reader = *m_correctionReader,
            .isOrdinaryWord = [spelling = m_spellCheck.get()](const QString& word) {
                return spelling->isOrdinaryWord(word);
            },
            .learn = [root = QPointer(this)](QString word) {
                if (root)
                    root->learnWord(word);
            },
            .clock = m_clock,
            .sleeper = m_sleeper,
        });
    }
    return *m_correctionWatcher;
}

// A word the user corrected joins the custom words, unless the list holds
// it already, is full, or the word is too long; the settings model follows.
void Composition::learnWord(const QString& word)
{
    AppSettings& settings = m_environment.settings;
    const WordList::Result result = WordList::adding(word, settings.customWords());
    if (const auto* added = std::get_if<WordList::Result::Added>(&result.value))
        settings.setCustomWords(added->words);
}

} // namespace velkin
