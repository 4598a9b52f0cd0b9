#include "Core/AppGuides/AppGuideFile.h"

#include "Core/Support/Text.h"

#include <QRegularExpression>

namespace velkin::AppGuideFile {

namespace {

const QString guideMarker = QStringLiteral("@guide");
const QString listSeparator = QStringLiteral(" | ");

bool isId(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-z0-9]+(-[a-z0-9]+)*$"));
    return pattern.match(text).hasMatch();
}

bool isSiteHost(const QString& host)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\*|(\\*\\.)?[a-z0-9-]+(\\.[a-z0-9-]+)*)$"));
    return pattern.match(host).hasMatch();
}

class Reader {
public:
    Reader(const QByteArray& bytes, const QString& fileName)
        : m_fileName(fileName)
    {
        QList<QByteArray> rawLines = bytes.split('\n');
        if (rawLines.last().isEmpty())
            rawLines.removeLast();
        for (const QByteArray& raw : rawLines) {
            const qsizetype number = m_lines.size() + 1;
            const auto line = Text::fromStrictUtf8(raw);
            if (!line)
                fail(number, QStringLiteral("the line is not valid UTF-8"));
            if (line->contains(u'\r'))
                fail(number, QStringLiteral("the line holds a carriage return; use line feeds only"));
            m_lines.append(*line);
        }
    }

    QList<AppGuide> guides()
    {
        QList<AppGuide> result;
        while (m_next < m_lines.size())
            result.append(guide());
        if (result.isEmpty())
            fail(1, QStringLiteral("the file holds no guide"));
        return result;
    }

private:
    [[noreturn]] void fail(qsizetype lineNumber, const QString& problem) const
    {
        throw AppGuideFileError(
            QStringLiteral("%1, line %2: %3").arg(m_fileName, QString::number(lineNumber), problem));
    }

    // Any line that starts with "@" is a guide's first line, so that a
    // mistyped marker fails instead of joining the previous guide's body.
    bool isGuideLine(qsizetype index) const
    {
        return m_lines[index].startsWith(u'@');
    }

    AppGuide guide()
    {
        AppGuide guide;
        guide.id = start();
        guide.name = text(QStringLiteral("name"));
        guide.aliases = list(QStringLiteral("aliases"));
        guide.bundleIDs = list(QStringLiteral("bundleIDs"));
        const qsizetype sitesLine = m_next + 1;
        for (const QString& site : list(QStringLiteral("sites"))) {
            SitePattern pattern(site);
            if (pattern.text() != site || !isSiteHost(pattern.host) || pattern.text().contains(u' '))
                fail(sitesLine,
                    QStringLiteral("the site \"%1\" is not a lowercase host (maybe \"*.\" in front, or \"*\") with an "
                                   "optional path that has no trailing \"/\"")
                        .arg(site));
            guide.sites.append(pattern);
        }
        guide.titleMarks = list(QStringLiteral("titleMarks"));
        guide.buddyOnly = flag(QStringLiteral("buddyOnly"));
        guide.summary = text(QStringLiteral("summary"));
        guide.body = body(guide.id);
        return guide;
    }

    QString start()
    {
        const QString& line = m_lines[m_next];
        const QString id = line.sliced(std::min(line.size(), guideMarker.size() + 1));
        if (!line.startsWith(guideMarker + u' ') || !isId(id))
            fail(m_next + 1,
                QStringLiteral("expected \"@guide <id>\" with an id of lowercase words joined by \"-\", found \"%1\"")
                    .arg(line));
        ++m_next;
        return id;
    }

    // The value of the header line `key`, which must come next.
    QString value(const QString& key)
    {
        const qsizetype number = m_next + 1;
        if (m_next >= m_lines.size() || isGuideLine(m_next))
            fail(number, QStringLiteral("expected the header line \"%1:\", but the guide ends here").arg(key));
        const QString& line = m_lines[m_next];
        if (!line.startsWith(key + u':'))
            fail(number, QStringLiteral("expected the header line \"%1:\", found \"%2\"").arg(key, line));
        ++m_next;
        const QString rest = line.sliced(key.size() + 1);
        if (rest.isEmpty())
            return rest;
        const QString value = rest.sliced(1);
        if (!rest.startsWith(u' ') || value.isEmpty() || Text::trimmedWhitespace(value) != value)
            fail(number, QStringLiteral("\"%1:\" must be followed by one space and a value without spaces around it, "
                                        "or by nothing")
                             .arg(key));
        return value;
    }

    QString text(const QString& key)
    {
        const QString result = value(key);
        if (result.isEmpty())
            fail(m_next, QStringLiteral("\"%1\" is empty").arg(key));
        return result;
    }

    QStringList list(const QString& key)
    {
        const QString written = value(key);
        if (written.isEmpty())
            return {};
        const QStringList items = written.split(listSeparator);
        for (const QString& item : items) {
            if (item.isEmpty() || item.contains(u'|') || Text::trimmedWhitespace(item) != item)
                fail(m_next,
                    QStringLiteral("the list \"%1\" has an empty item or one with spaces or \"|\" around it; separate "
                                   "items with \" | \"")
                        .arg(key));
        }
        return items;
    }

    bool flag(const QString& key)
    {
        const QString written = value(key);
        if (written != u"true" && written != u"false")
            fail(m_next, QStringLiteral("\"%1\" must be \"true\" or \"false\"").arg(key));
        return written == u"true";
    }

    QString body(const QString& id)
    {
        if (m_next >= m_lines.size() || !m_lines[m_next].isEmpty())
            fail(m_next + 1, QStringLiteral("expected one blank line after the header of \"%1\"").arg(id));
        ++m_next;
        const qsizetype first = m_next;
        while (m_next < m_lines.size() && !isGuideLine(m_next))
            ++m_next;
        qsizetype end = m_next;
        while (end > first && m_lines[end - 1].isEmpty())
            --end;
        if (end == first)
            fail(first + 1, QStringLiteral("the guide \"%1\" has no body").arg(id));
        if (Text::trimmedWhitespace(m_lines[first]).isEmpty())
            fail(first + 1, QStringLiteral("the body of \"%1\" must start right after one blank line").arg(id));
        return m_lines.sliced(first, end - first).join(u'\n');
    }

    QString m_fileName;
    QStringList m_lines;
    qsizetype m_next = 0;
};

} // namespace

QList<AppGuide> parse(const QByteArray& bytes, const QString& fileName)
{
    return Reader(bytes, fileName).guides();
}

} // namespace velkin::AppGuideFile
