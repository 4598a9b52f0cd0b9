// The Dictation page (languages and custom words), the Cursor page (the
// companion's colour) and the Agents page's folder.
#include "SettingsPages/SettingsModel.h"

#include "Core/Intro/BuddyPalette.h"
#include "Core/Settings/AgentFolder.h"
#include "Core/Settings/AppSettings.h"
#include "Core/Settings/WordList.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Overloaded.h"

#include <QPointer>

namespace velkin {

// ----- Languages

QAbstractItemModel* SettingsModel::languages() const
{
    return &m_rows->languages;
}

QList<Language> SettingsModel::shownLanguages() const
{
    return LanguageCatalog::matches(m_languageQuery);
}

void SettingsModel::refreshLanguageRows()
{
    QList<LanguageRow> rows;
    for (const Language& language : shownLanguages()) {
        // With detection on and "fr" chosen, the "fr" row gets selected true and dimmed false,
        // while the others get false and true. With detection off no row is dimmed.
        const bool selected = language.code == m_dictationLanguage;
        // The chosen language stays in full view while the language is detected.
        rows.append({ language, selected, m_autoDetectLanguage && !selected });
    }
    m_rows->languages.setRows(rows);
}

void SettingsModel::setLanguageQuery(const QString& query)
{
    // Setting the same text again stops here, which avoids a needless rebuild and keeps a two-way
    // binding from echoing.
    if (query == m_languageQuery)
        return;
    m_languageQuery = query;
    refreshLanguageRows();
    Q_EMIT languageQueryChanged();
}

void SettingsModel::selectLanguage(const QString& code)
{
    // The tiles are dimmed while the language is detected.
    if (m_autoDetectLanguage)
        return;
    // The code kept and saved is the one on the catalogue's entry, not the raw argument, so it can
    // be compared with the codes in refreshLanguageRows.
    const QString chosen = LanguageCatalog::language(code).code;
    if (chosen != m_dictationLanguage) {
        m_dictationLanguage = chosen;
        refreshLanguageRows();
        Q_EMIT dictationLanguageChanged();
    }
    // The setting is written even when the choice is unchanged; only the row rebuild and the
    // signal depend on a change.
    m_dependencies.settings.setDictationLanguage(chosen);
}

// ----- Custom words

QAbstractItemModel* SettingsModel::customWordRows() const
{
    return &m_rows->words;
}

// Adding and removing both end here, so the member, the rows and the saved setting stay in step.
// The argument is moved from first, so the later lines must read m_customWords.
void SettingsModel::setCustomWords(QStringList words)
{
    m_customWords = std::move(words);
    m_rows->words.setRows(wordRows(m_customWords));
    m_dependencies.settings.setCustomWords(m_customWords);
}

void SettingsModel::setNewWord(const QString& word)
{
    if (word == m_newWord)
        return;
    m_newWord = word;
    Q_EMIT newWordChanged();
}

void SettingsModel::addWord()
{
    // The visitor handles each outcome of WordList::adding, and a new alternative without a
    // handler would not compile. Added carries the complete new list, not just the extra word.
    std::visit(Overloaded {
                   [this](const WordList::Result::Added& added) {
                       setCustomWords(added.words);
                       setNewWord({});
                   },
                   [this](const WordList::Result::Ignored&) { setNewWord({}); },
                   // The field keeps the word, so that it can be shortened.
                   [this](const WordList::Result::Refused&) {
                       // A counter gives each refusal a new value: two in a row go from 0 to 1 to
                       // 2, where a flag already set would show no change.
                       ++m_wordShakes;
                       Q_EMIT wordShakesChanged();
                   },
               },
        WordList::adding(m_newWord, m_customWords).value);
}

void SettingsModel::removeWord(const QString& word)
{
    QStringList kept = m_customWords;
    // Each exact, case-sensitive match goes. A word that isn't in the list leaves it as it was,
    // though it is still saved again.
    kept.removeAll(word);
    setCustomWords(kept);
}

// ----- Cursor

QAbstractItemModel* SettingsModel::cursorColours() const
{
    return &m_rows->colours;
}

void SettingsModel::refreshColourRows()
{
    QList<ColourRow> rows;
    for (const QString& hex : BuddyPalette::colours())
        rows.append({ hex, isSelectedColour(hex) });
    m_rows->colours.setRows(rows);
}

bool SettingsModel::isSelectedColour(const QString& hex) const
{
    // Case is ignored so that "#ff8800" still marks the palette's "#FF8800" as selected.
    return hex.compare(m_buddyColorHex, Qt::CaseInsensitive) == 0;
}

void SettingsModel::setBuddyColorHex(const QString& hex)
{
    // Unlike isSelectedColour, this comparison is exact, so a change of letter case alone still
    // updates the rows and signals.
    if (hex == m_buddyColorHex)
        return;
    m_buddyColorHex = hex;
    refreshColourRows();
    Q_EMIT buddyColorHexChanged();
}

void SettingsModel::selectColour(const QString& hex)
{
    // setBuddyColorHex updates the page alone. Saving the colour and passing it to the effects
    // happen here, even when the chosen colour is picked again.
    setBuddyColorHex(hex);
    m_dependencies.settings.setBuddyColorHex(hex);
    m_effects.buddyColourChanged(hex);
}

// ----- Agent folder

QString SettingsModel::agentFolderLabel() const
{
    return AgentFolder::label(m_agentFolder);
}

void SettingsModel::setAgentFolder(std::optional<QString> folder)
{
    // This is worked out before the fields are overwritten. A pending problem counts as a change:
    // picking the current folder after a refusal leaves the folder equal, yet the signal must go
    // out for the message to clear.
    const bool changes = folder != m_agentFolder || m_agentFolderProblem;
    m_agentFolder = std::move(folder);
    m_agentFolderProblem.reset();
    m_dependencies.settings.setAgentFolder(m_agentFolder);
    if (changes)
        Q_EMIT agentFolderChanged();
}

void SettingsModel::chooseAgentFolder()
{
    detach(runChooseAgentFolder(), this);
}

QCoro::Task<void> SettingsModel::runChooseAgentFolder()
{
    // The model may be gone by the time a folder is chosen, so the guard is tested before any
    // member is touched. Choosing none leaves the folder and any earlier problem as they were.
    QPointer guard { this };
    const std::optional<QString> chosen = co_await m_effects.chooseFolder();
    if (!guard || !chosen)
        co_return;
    // A file or a link is refused with the reason; the folder in use stays.
    if (const std::optional<QString> problem = AgentFolder::problem(*chosen)) {
        m_agentFolderProblem = problem;
        Q_EMIT agentFolderChanged();
        co_return;
    }
    setAgentFolder(*chosen);
}

void SettingsModel::useDefaultAgentFolder()
{
    // An empty optional stands for the default folder. Going through setAgentFolder also clears a
    // shown problem and saves the choice.
    setAgentFolder(std::nullopt);
}

void SettingsModel::openFilesAndFoldersPane()
{
    m_effects.openFilesAndFoldersPane();
}

} // namespace velkin
