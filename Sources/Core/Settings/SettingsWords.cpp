#include "Core/Settings/SettingsWords.h"


#include <QHash>

namespace velkin {

namespace {

const QHash<QStringView, QStringView>& table()
{
    static const QHash<QStringView, QStringView> words {
        // The window and its sidebar
        { u"window.title", u"Settings" },
        { u"sidebar.title", u"Settings" },
        { u"sidebar.back", u"Back" },

        // General
        { u"general.behavior", u"Behavior" },
        { u"general.desktop.title", u"On this desktop" },
        { u"general.dock.title", u"Show in Dock" },
        { u"general.dock.detail", u"Turn off to keep Velkin notch only." },
        { u"general.recordings.title", u"Show in screen recordings" },
        { u"general.recordings.detail", u"Let screen sharing and recording tools capture Velkin." },
        { u"general.peek.title", u"Quick peek on notch hover" },
        { u"general.peek.detail", u"Hover the notch for a small peek. Turn off to open Home on hover instead." },
        { u"general.updates", u"Updates" },
        { u"general.appUpdates.title", u"App updates" },
        { u"general.download", u"Download" },
        { u"general.checking", u"Checking…" },
        { u"general.check", u"Check for updates" },
        { u"general.whatsNew.title", u"What's new" },
        { u"general.whatsNew.detail", u"The changelog of everything shipping in Velkin." },
        { u"general.community", u"Community" },
        { u"general.whatsApp.title", u"WhatsApp community" },
        { u"general.reddit.title", u"Reddit" },
        { u"general.tour", u"Welcome tour" },
        { u"general.tour.title", u"Replay the welcome tour" },
        { u"general.tour.detail",
            u"Watch the intro video again, then redo the hands-on tour and the interview. Your chats stay." },
        { u"general.memory", u"Memory" },
        { u"general.memoryFiles.title", u"Memory files" },
        { u"general.memoryFiles.detail", u"PROFILE.md and VOLATILE.md, synced with your account." },
        { u"general.open", u"Open" },
        { u"general.forget.title", u"Forget everything" },
        { u"general.forget.detail", u"Clears what Velkin remembers about you, including your interview notes." },
        { u"general.forget.button", u"Forget…" },
        { u"general.forgetting", u"Forgetting…" },
        { u"general.forget.ask", u"Forget everything?" },
        { u"general.forget.message",
            u"Velkin will forget your profile, what you're working on and your interview notes. Your chats and your "
            u"Velkins' folders stay." },
        { u"general.forget.confirm", u"Forget" },
        { u"general.cancel", u"Cancel" },
        { u"general.support", u"Support" },
        { u"general.report.title", u"Report a problem" },
        { u"general.report.detail", u"Email the Velkin team." },
        { u"general.diagnostics.title", u"Copy diagnostics" },
        { u"general.diagnostics.detail", u"Version, Linux and server status, for a bug report." },
        { u"general.copy", u"Copy" },
        { u"general.copied", u"Copied" },

        // Shortcuts
        { u"shortcuts.talk", u"Talk to Velkin" },
        { u"shortcuts.dictation", u"Dictation" },
        { u"shortcuts.reset", u"Reset to defaults" },
        { u"shortcuts.listening", u"Press new shortcut…" },
        { u"shortcuts.change", u"Change" },
        { u"shortcuts.cancel", u"Cancel" },

        // Voice
        { u"voice.speed", u"Speech speed" },
        { u"voice.speed.caption", u"Takes effect on the next spoken reply." },
        { u"voice.voice", u"Voice" },
        { u"voice.voice.caption", u"Tap a voice to hear it. The pick applies to future spoken replies." },

        // Dictation
        { u"dictation.language", u"Language" },
        { u"dictation.autoDetect.title", u"Auto-detect language" },
        { u"dictation.autoDetect.detail", u"Velkin figures out the language as you speak." },
        { u"dictation.search", u"Search languages" },
        { u"dictation.words", u"Words to spell right" },
        { u"dictation.words.caption", u"Names, jargon and brands Velkin should hear right." },
        { u"dictation.addWord", u"Add a word or name" },
        { u"dictation.add", u"Add" },

        // Microphone
        { u"microphone.input", u"Input device" },
        { u"microphone.systemDefault", u"System Default" },
        { u"microphone.test", u"Test" },
        { u"microphone.test.caption", u"Speak normally — the bars should move as Velkin hears you." },
        { u"microphone.start", u"Test microphone" },
        { u"microphone.stop", u"Stop test" },
        { u"microphone.denied", u"Velkin can't hear you. Allow the microphone in Settings \u203A Sound." },
        { u"microphone.open", u"Open" },
        { u"microphone.hint", u"Tap to test selected input" },

        // Cursor
        { u"cursor.color", u"Color" },
        { u"cursor.visibility", u"Visibility" },
        { u"cursor.dock.title", u"Dock cursor" },
        { u"cursor.dock.detail", u"Docking hides the cursor and stops it from following you." },

        // Agents
        { u"agents.workspace", u"Workspace" },
        { u"agents.folder.title", u"Agent folder" },
        { u"agents.folder.detail", u"Where agents spawn and put the things they make." },
        { u"agents.useDefault", u"Use default" },
        { u"agents.autonomy", u"Autonomy" },
        { u"agents.computerUse.title", u"Always allow computer use" },
        { u"agents.computerUse.detail",
            u"Let Velkins click and type on your computer without asking first. Off means each turn asks with an Allow "
            u"card." },
        { u"agents.suggest.title", u"Suggest agent tasks" },
        { u"agents.suggest.detail", u"Fresh task suggestions every 24 hours, announced through the morning notch." },
        { u"agents.announce", u"Announce" },
        { u"agents.announce.caption",
            u"Velkin always stays quiet while you're on a call, sharing your screen, or in Do Not Disturb. Finished "
            u"work waits in the chat and the notch shows how many Velkins have something new." },
        { u"agents.speak.title", u"Speak when a Velkin starts or finishes" },
        { u"agents.speak.detail", u"Velkin's voice tells you what a Velkin got done." },
        { u"agents.beside.title", u"Show updates beside the cursor" },
        { u"agents.beside.detail", u"A Velkin's reply streams in a bubble next to your cursor when it finishes." },
        { u"agents.legacy", u"Legacy agents" },
        { u"agents.legacy.caption", u"No legacy agents on this computer. Everything already lives in a Velkin." },
        { u"agents.legacy.title", u"See legacy agents" },
        { u"agents.legacy.detail",
            u"Show agents from older versions of Velkin that were never part of a Velkin in your Velkins list, with "
            u"their original title and history." },
        { u"agents.reach", u"What agents can reach" },
        { u"agents.reach.caption",
            u"Linux permissions Velkin's agents inherit. Tap one to review it in Settings." },
        { u"agents.files.title", u"Files & Folders" },
        { u"agents.files.detail", u"Manage Desktop, Documents, Downloads, and full-disk access" },
        { u"agents.files.badge", u"UNKNOWN" },

        // Integrations (the connector texts themselves are the integration
        // rules')
        { u"integrations.search", u"Search integrations" },

        // The custom connector and Obsidian cards
        { u"card.name", u"Name" },
        { u"card.name.placeholder", u"My server" },
        { u"card.url", u"Server URL" },
        { u"card.url.placeholder", u"https://…" },
        { u"card.command.kind", u"Local command" },
        { u"card.key", u"API key (optional)" },
        { u"card.command", u"Command" },
        { u"card.command.placeholder", u"npx -y @modelcontextprotocol/server-filesystem ~/Documents" },
        { u"card.environment", u"Environment (optional)" },
        { u"card.environment.placeholder", u"NAME=value, one per line" },
        { u"card.remove", u"Remove" },
        { u"card.cancel", u"Cancel" },
        { u"card.add", u"Add" },
        { u"card.save", u"Save" },
    };
    return words;
}

} // namespace

std::optional<QString> SettingsWords::text(QStringView key)
{
    const auto found = table().constFind(key);
    if (found == table().cend())
        return std::nullopt;
    return found->toString();
}

QString SettingsWords::labelFor(QStringView label, QStringView subject)
{
    return subject.isEmpty() ? label.toString() : QStringLiteral("%1 %2").arg(label, subject);
}

QString SettingsWords::noneMatch(QStringView things, QStringView query)
{
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype first = 0;
    qsizetype end = query.size();
    while (first < end && blank(query[first]))
        ++first;
    while (end > first && blank(query[end - 1]))
        --end;
    return QStringLiteral("No %1 match \u201C%2\u201D.").arg(things, query.mid(first, end - first));
}

} // namespace velkin
