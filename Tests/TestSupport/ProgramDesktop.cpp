/*
 * Sets up a private desktop for a program under test and offers the steps that tests share on it.
 * First start() makes the fake server, the scratch files, the X server, the bus and the keyring,
 * and builds `environment`; the Wayland, kwin and sound stages then extend it. What is launched
 * later takes the environment as it stands at that moment. Chats, preferences and opened pages are
 * exchanged through files in the scratch folder.
 */
#include "TestSupport/ProgramDesktop.h"

#include "Core/Stores/ChatStore.h"
#include "Core/Stores/FileChatArchive.h"
#include "Core/Support/SystemClock.h"
#include "Core/Support/SystemSleeper.h"
#include "TestSupport/XWindows.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QUrl>
#include <QUrlQuery>

namespace velkin {

ProgramDesktop::ProgramDesktop(QString programPath)
    : programPath(std::move(programPath))
{
}

ProgramDesktop::~ProgramDesktop() = default;

// The order matters: the preferences need the server's address, the bus is started with the X
// server's display in its environment, and the keyring with the bus's. Throws TestEnvironmentError
// when the server does not listen or a file cannot be written.
void ProgramDesktop::start(QSize screen)
{
    server = std::make_unique<FakeVelkinServer>(acknowledgements);
    if (!server->isListening())
        throw TestEnvironmentError("the fake server could not listen on 127.0.0.1");
    server->answer("GET", QStringLiteral("/health"), FakeAnswer::empty(200));
    server->answer("POST", QStringLiteral("/v1/auth/session"),
        FakeAnswer::json(200, R"({"token":"tok-1","user":{"email":"ada@example.com","name":"Ada"}})"));
    for (const char* folder : { "home", "config/Velkin", "data", "runtime", "bin" })
        QDir().mkpath(scratch.filePath(QString::fromLatin1(folder)));
    // A runtime folder is expected to be its owner's alone (mode 0700); Qt, for one, warns about
    // wider permissions.
    QFile::setPermissions(scratch.filePath(QStringLiteral("runtime")),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    writeFile(QStringLiteral("config/Velkin/preferences.json"),
        R"({"hasCompletedIntro":true,"hasCompletedPermissions":true,"hasCompletedTour":true,"serverURL":")"
            + server->baseURL().toEncoded() + R"("})");
    // A script in place of xdg-open, found first because "bin" goes to the front of PATH below. It
    // adds its first argument as a line to "opened", where signInState() looks for it.
    writeFile(QStringLiteral("bin/xdg-open"),
        "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" + scratch.filePath(QStringLiteral("opened")).toUtf8() + "\"\n");
    // A newly written file is not executable, and a search along PATH would pass over it.
    QFile::setPermissions(scratch.filePath(QStringLiteral("bin/xdg-open")),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The stand-in is the desktop's application for the files the tests
    // open, as the program looks it up before it hands one over: an entry
    // and the MIME cache that the desktop's tools write beside it, which is
    // what GIO reads an entry's types from.
    const QByteArray types = "text/markdown;text/plain;text/html;application/pdf;";
    QDir().mkpath(scratch.filePath(QStringLiteral("data/applications")));
    writeFile(QStringLiteral("data/applications/velkin-stand-in-viewer.desktop"),
        "[Desktop Entry]\nType=Application\nName=Stand-in viewer\nNoDisplay=true\nExec="
            + scratch.filePath(QStringLiteral("bin/xdg-open")).toUtf8() + " %u\nMimeType=" + types + "\n");
    QByteArray cache = "[MIME Cache]\n";
    for (const QByteArray& type : types.split(';')) {
        if (!type.isEmpty())
            cache += type + "=velkin-stand-in-viewer.desktop;\n";
    }
    writeFile(QStringLiteral("data/applications/mimeinfo.cache"), cache);

    // Starts over from the test's own environment: whatever was put into `environment` before
    // start() is lost here.
    environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), scratch.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), scratch.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), scratch.filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("PATH"),
        scratch.filePath(QStringLiteral("bin")) + u':' + environment.value(QStringLiteral("PATH")));
    display = std::make_unique<XServer>(screen, serverArguments);
    environment.insert(QStringLiteral("DISPLAY"), display->display());
    // Named outright, as Qt might otherwise choose Wayland from variables inherited from the
    // session the test runs in.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    bus = std::make_unique<SessionBus>(accessibility, environment);
    environment = bus->environment(environment);
    keyring = std::make_unique<SecretService>(*bus, environment);
}

// Needs the environment that start() built, and replaces it with the session's, so programs
// launched before this call do not see the session.
void ProgramDesktop::startWaylandSession(QSize screen, int screens)
{
    wayland = std::make_unique<WaylandSession>(environment, screen, screens);
    environment = wayland->environment();
}

void ProgramDesktop::startKwinSession(QSize screen, int screens)
{
    kwin = std::make_unique<KwinSession>(environment, screen, screens);
    environment = kwin->environment();
}

// Where windows are looked for and keys are sent: kwin's session first, then the other Wayland
// session, and the plain X server when neither was started. Call it only after start(), since the
// last case dereferences `display`.
const XDisplay& ProgramDesktop::desktop() const
{
    if (kwin)
        return *kwin;
    if (wayland)
        return *wayland;
    return *display;
}

// The sound server is itself started before PULSE_SERVER is set; programs launched after this call
// get the variable.
void ProgramDesktop::startSoundServer(PulseAudioServer::Kind kind)
{
    sound = std::make_unique<PulseAudioServer>(kind, environment);
    addDeskMicrophone();
    environment.insert(QStringLiteral("PULSE_SERVER"), sound->server());
}

// Needs `sound`, which startSoundServer() makes. The source is added first because only an
// existing one can become the default.
void ProgramDesktop::addDeskMicrophone()
{
    sound->addListeningSource(QStringLiteral("desk"), QStringLiteral("Desk"));
    sound->pactl({ QStringLiteral("set-default-source"), QStringLiteral("desk") });
}

// The name is relative to the scratch folder. An older file of that name is replaced, but missing
// folders are not made, so the caller makes them first.
void ProgramDesktop::writeFile(const QString& name, const QByteArray& content)
{
    QFile file(scratch.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw TestEnvironmentError("could not write " + name.toStdString());
}

// Fills a store in memory, then saves its chats under the folder that start() names as
// XDG_DATA_HOME. The clock and the sleeper are declared before the store and so outlive it.
void ProgramDesktop::storeChats(const std::function<void(ChatStore&)>& fill)
{
    SystemClock clock;
    SystemSleeper sleeper;
    ChatStore chats({ nullptr, clock, sleeper });
    fill(chats);
    const QString data = scratch.filePath(QStringLiteral("data/Velkin"));
    QDir().mkpath(data);
    FileChatArchive(data).save(chats.chats());
}

// Each chat gets four questions with their answers. The first question opens a new chat, and the
// id it returns sends the other three to the same one. If no id comes back, the rest of that chat
// is skipped and the next begins. A count of 2 runs from "Question 1 of chat 1" to "Question 4 of
// chat 2".
void ProgramDesktop::storeExchanges(ChatStore& chats, int count)
{
    for (int chat = 1; chat <= count; ++chat) {
        std::optional<QUuid> id;
        for (int exchange = 1; exchange <= 4; ++exchange) {
            const QString question = QStringLiteral("Question %1 of chat %2").arg(exchange).arg(chat);
            id = chats.appendUser(question, id ? ChatTurnTarget::chat(*id) : ChatTurnTarget::newChat());
            if (!id)
                break;
            const QUuid reply = chats.beginAssistantMessage(*id);
            chats.finishAssistantMessage(reply, *id,
                QStringLiteral("Answer %1 of chat %2, a line long enough to take the page's width and more.").arg(exchange).arg(chat));
            chats.endTurn();
        }
    }
}

// Gives each agent a folder of its own under "home", docks it and records one finished run. The
// ids come back in the order of creation, so entry 0 is "Agent 1".
QList<QUuid> ProgramDesktop::dockAgents(ChatStore& chats, int count, bool stoppedByUser)
{
    QList<QUuid> agents;
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("Agent %1").arg(i + 1);
        const QString folder = scratch.filePath(QStringLiteral("home/") + name);
        QDir().mkpath(folder);
        const QUuid agent = chats.createWozzle(WozzleProfile { .name = name, .job = QStringLiteral("Keeps an eye on things."),
                                                   .look = WozzleLook(i, WozzleHairStyle::Bob, 2, WozzleCharacter::PuffPal),
                                                   .folderPath = folder },
            false);
        chats.dock(agent);
        chats.appendWozzleUser(QStringLiteral("look around"), agent);
        const QUuid run = chats.beginWork(agent, QStringLiteral("task-0"), std::nullopt);
        // The state and the flag are both set from the one argument, so they cannot contradict
        // each other.
        chats.finishWork(run, agent, QStringLiteral("All quiet."), [stoppedByUser](WozzleWork& work) {
            work.state = stoppedByUser ? WozzleWork::State::Stopped : WozzleWork::State::Done;
            work.stoppedByUser = stoppedByUser;
        });
        agents.append(agent);
    }
    return agents;
}

// A missing file reads as empty, which lets signInState() poll "opened" before any page was
// written to it.
QByteArray ProgramDesktop::readFile(const QString& name) const
{
    QFile file(scratch.filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Read from disk on each call, so it shows what has been saved by then. A missing file or key
// gives an undefined value.
QJsonValue ProgramDesktop::preference(const QString& key) const
{
    return QJsonDocument::fromJson(readFile(QStringLiteral("config/Velkin/preferences.json")))[key];
}

// Polls the addresses that the xdg-open script wrote down until one is a sign-in page, and returns
// its `state` parameter. As long as there is none, it presses Return on the intro card again and
// again, so that a press without effect is made up for.
QString ProgramDesktop::signInState()
{
    QString state;
    QElapsedTimer pressed;
    // The state stays empty when no page opened in time.
    [[maybe_unused]] const bool opened = waitUntil([&] {
        const QList<QByteArray> pages = readFile(QStringLiteral("opened")).split('\n');
        // Runs through all lines without stopping at a match: pages are appended, so the newest
        // one's state is kept.
        for (const QByteArray& page : pages) {
            const QUrl url(QString::fromUtf8(page));
            if (url.path() == u"/v1/auth/google/start")
                state = QUrlQuery(url).queryItemValue(QStringLiteral("state"));
        }
        // The timer is invalid until first started, so the first press comes at once and later
        // ones at least 500 ms apart.
        if (state.isEmpty() && (!pressed.isValid() || pressed.hasExpired(500))) {
            pressReturnOnTheCard();
            pressed.start();
        }
        return !state.isEmpty();
    }, std::chrono::seconds(20));
    return state;
}

// Does nothing unless exactly one such window is shown. That is no failure, as signInState()
// simply tries again.
void ProgramDesktop::pressReturnOnTheCard() const
{
    QStringList cards;
    try {
        cards = XWindows::shown(desktop(), QStringLiteral("Velkin intro"));
    } catch (const TestEnvironmentError&) {
        return; // a card that went between the search and the look
    }
    if (cards.size() != 1)
        return;
    // xdotool sends a key without a named window to the one with the focus, so --sync waits for
    // the focus to arrive before Return is pressed.
    desktop().run(QStringLiteral("xdotool"), { QStringLiteral("windowfocus"), QStringLiteral("--sync"), cards.first() });
    desktop().run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Return") });
}

// Launches the program once more with the link as its argument and returns the exit status. The
// warning is kept for a launch still running when the wait ends, and shows its log before `second`
// goes.
int ProgramDesktop::forward(const QString& link)
{
    ProgramRun second(programPath, { link }, environment);
    const int status = second.waitForExit(std::chrono::seconds(10));
    if (status == -1 && !second.hasEnded())
        qWarning().noquote() << "The launch that hands over" << link << "did not end in time; its log ends:\n"
                             << QString::fromStdString(second.logTail());
    return status;
}

// Reads the state from the page the program opened, hands it back in a link through a second
// launch, then waits for `run` to write its confirming line. Each step needs the one before, so a
// missing state or a launch that does not exit with 0 returns false without the last wait.
bool ProgramDesktop::signIn(ProgramRun& run)
{
    const QString state = signInState();
    if (state.isEmpty())
        return false;
    if (forward(QStringLiteral("velkin://signed-in?state=%1&ticket=TK").arg(state)) != 0)
        return false;
    return run.waitForLine(QRegularExpression(QStringLiteral("^Signed in again$")), std::chrono::seconds(20));
}

} // namespace velkin
