#include "Computer/DesktopEntry.h"

#include <QFileInfo>

namespace velkin {

namespace {

// The value of a key in an entry file: "\s", "\n", "\t", "\r" and "\\" are
// escapes.
QString unescaped(QStringView value)
{
    QString result;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\' || i + 1 == value.size()) {
            result += value[i];
            continue;
        }
        const QChar next = value[++i];
        result += next == u's' ? QChar(u' ') : next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t')
            : next == u'r'                                                ? QChar(u'\r')
                                                                          : next;
    }
    return result;
}

// Arguments split at unquoted spaces; inside double quotes a backslash
// escapes `"`, "`", "$" and "\".
std::optional<QStringList> split(QStringView line)
{
    QStringList arguments;
    QString current;
    bool inQuotes = false;
    bool started = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (inQuotes) {
            if (c == u'"') {
                inQuotes = false;
            } else if (c == u'\\' && i + 1 < line.size()) {
                current += line[++i];
            } else {
                current += c;
            }
        } else if (c == u'"') {
            inQuotes = true;
            started = true;
        } else if (c == u' ' || c == u'\t') {
            if (started)
                arguments.append(std::exchange(current, QString()));
            started = false;
        } else {
            current += c;
            started = true;
        }
    }
    if (inQuotes)
        return std::nullopt;
    if (started)
        arguments.append(current);
    return arguments;
}

} // namespace

std::optional<DesktopEntry> DesktopEntry::parse(const QString& path, const QByteArray& contents)
{
    bool inGroup = false;
    QString type, name, exec;
    bool hidden = false;
    for (const QByteArray& raw : contents.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            inGroup = line == u"[Desktop Entry]";
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inGroup || equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = unescaped(QStringView(line).mid(equals + 1).trimmed());
        if (key == u"Type")
            type = value;
        else if (key == u"Name")
            name = value;
        else if (key == u"Exec")
            exec = value;
        else if (key == u"Hidden")
            hidden = value == u"true";
    }
    if (type != u"Application" || name.isEmpty() || exec.isEmpty() || hidden)
        return std::nullopt;
    QString id = QFileInfo(path).fileName();
    if (id.endsWith(u".desktop"))
        id.chop(8);
    return DesktopEntry { id, path, name, exec };
}

std::optional<QStringList> DesktopEntry::command(const std::optional<QUrl>& link, const QStringList& extra) const
{
    const auto words = split(exec);
    if (!words || words->isEmpty())
        return std::nullopt;
    QStringList result;
    for (const QString& word : *words) {
        if (word == u"%u" || word == u"%U") {
            if (link)
                result.append(link->toString(QUrl::FullyEncoded));
        } else if (word == u"%f" || word == u"%F") {
            if (link && link->isLocalFile())
                result.append(link->toLocalFile());
        } else if (word.size() == 2 && word.startsWith(u'%')) {
            // %i, %c, %k and the deprecated codes: left out.
        } else {
            QString plain = word;
            plain.replace(QStringLiteral("%%"), QStringLiteral("%"));
            result.append(plain);
        }
    }
    if (result.isEmpty())
        return std::nullopt;
    result.append(extra);
    return result;
}

} // namespace velkin
