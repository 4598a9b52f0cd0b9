#include "TestSupport/OrcaScreenReader.h"

#include "TestSupport/TestTime.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace velkin {

namespace {

// Orca's own interpreter, and our way into its command (see the launcher).
const QString interpreter = QStringLiteral("/usr/bin/python3");
const QString launcher = QStringLiteral(VELKIN_ORCA_LAUNCHER);

// The last line Orca logs before it listens to the bus.
constexpr QByteArrayView listening = "ORCA: Starting registry";

// A log entry begins with its time; the lines of a text of several lines
// go on after as many spaces as the time takes.
const QRegularExpression entryStart(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d+ - "));
const QString continuation(18, u' ');
const QString speechOutput = QStringLiteral("SPEECH OUTPUT: '");
// An utterance, then the voice it was spoken in when not the default, then
// the voice's settings (in a list where it came as a part of a longer text).
const QRegularExpression utterance(QStringLiteral("^(.*)'(?: voice=\\w+)?\\[?\\{.*\\}\\]?$"),
    QRegularExpression::DotMatchesEverythingOption);

} // namespace

OrcaScreenReader::OrcaScreenReader(const QProcessEnvironment& environment)
{
    if (!QFile::exists(QStringLiteral("/usr/bin/orca")))
        throw TestEnvironmentError("orca is not installed (scripts/install-deps installs it)");
    if (!m_folder.isValid())
        throw TestEnvironmentError("no folder for Orca's settings and log");
    m_process = std::make_unique<TestProcess>(interpreter,
        QStringList { launcher, QStringLiteral("--debug-file"), m_folder.filePath(QStringLiteral("orca.log")),
            QStringLiteral("--user-prefs"), m_folder.filePath(QStringLiteral("settings")) },
        environment);
    if (!waitUntil([this] {
            return log().contains(listening) || m_process->process().state() == QProcess::NotRunning;
        }, std::chrono::seconds(20))
        || !log().contains(listening))
        throw TestEnvironmentError("Orca did not come up: " + m_process->errorOutput().toStdString()
            + QString::fromUtf8(log().right(2000)).toStdString());
}

OrcaScreenReader::~OrcaScreenReader() = default;

QByteArray OrcaScreenReader::log() const
{
    QFile file(m_folder.filePath(QStringLiteral("orca.log")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList OrcaScreenReader::presented() const
{
    return presentedIn(log());
}

QStringList OrcaScreenReader::presentedIn(const QByteArray& log)
{
    const QStringList lines = QString::fromUtf8(log).split(u'\n');
    QStringList spoken;
    for (qsizetype at = 0; at < lines.size(); ++at) {
        const QRegularExpressionMatch start = entryStart.match(lines[at]);
        if (!start.hasMatch() || !lines[at].mid(start.capturedLength()).startsWith(speechOutput))
            continue;
        QString entry = lines[at].mid(start.capturedLength() + speechOutput.size());
        while (!entry.endsWith(u'}') && !entry.endsWith(u']') && at + 1 < lines.size() && lines[at + 1].startsWith(continuation))
            entry += u'\n' + lines[++at].mid(continuation.size());
        if (const QRegularExpressionMatch said = utterance.match(entry); said.hasMatch())
            spoken.append(said.captured(1));
    }
    return spoken;
}

bool OrcaScreenReader::waitToPresent(const QString& words, qsizetype mark, std::chrono::milliseconds limit, QString* heard) const
{
    return waitUntil([&] {
        for (const QString& said : presentedSince(mark)) {
            if (said.contains(words)) {
                if (heard)
                    *heard = said;
                return true;
            }
        }
        return false;
    }, limit);
}

QStringList OrcaScreenReader::refused() const
{
    QStringList lines;
    for (const QString& line : QString::fromUtf8(log()).split(u'\n')) {
        if (line.contains(u"bad content sent to speak()"))
            lines.append(line);
    }
    return lines;
}

std::string OrcaScreenReader::heardSince(qsizetype mark) const
{
    return presentedSince(mark).join(u'\n').toStdString();
}

} // namespace velkin
