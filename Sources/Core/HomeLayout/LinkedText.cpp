#include "Core/HomeLayout/LinkedText.h"

namespace velkin::LinkedText {

namespace {

// Characters that end an address where they stand at its end, as in "see
// https://example.com." or "(https://example.com)".
bool isTrailingPunctuation(QChar c)
{
    return QStringView(u".,;:!?)]}'\"").contains(c);
}

bool endsAddress(QChar c)
{
    return c.isSpace() || QStringView(u"<>\"`").contains(c);
}

// Where an address starts at `at`: "http://" or "https://" in any case,
// not glued to a letter or digit before it.
qsizetype schemeLength(const QString& text, qsizetype at)
{
    if (at > 0 && (text[at - 1].isLetterOrNumber() || text[at - 1] == u'.'))
        return 0;
    for (const QStringView scheme : { QStringView(u"https://"), QStringView(u"http://") }) {
        if (QStringView(text).mid(at, scheme.size()).compare(scheme, Qt::CaseInsensitive) == 0)
            return scheme.size();
    }
    return 0;
}

} // namespace

QList<Link> links(const QString& text)
{
    QList<Link> found;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype scheme = schemeLength(text, at);
        if (scheme == 0) {
            ++at;
            continue;
        }
        qsizetype end = at + scheme;
        while (end < text.size() && !endsAddress(text[end]))
            ++end;
        while (end > at + scheme && isTrailingPunctuation(text[end - 1]))
            --end;
        const QUrl url(text.mid(at, end - at), QUrl::StrictMode);
        if (end > at + scheme && url.isValid() && !url.host().isEmpty())
            found.append({ at, end - at, url });
        at = std::max(end, at + 1);
    }
    return found;
}

QString html(const QString& text, const QString& linkColor)
{
    const auto plain = [](QStringView part) {
        return part.toString().toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
    };
    QString out;
    qsizetype at = 0;
    for (const auto& link : links(text)) {
        out += plain(QStringView(text).mid(at, link.start - at));
        out += QStringLiteral("<a href=\"%1\" style=\"color:%2;text-decoration:underline\">%3</a>")
                   .arg(QString::fromUtf8(link.url.toEncoded()).toHtmlEscaped(), linkColor,
                       plain(QStringView(text).mid(link.start, link.length)));
        at = link.start + link.length;
    }
    out += plain(QStringView(text).mid(at));
    // Rich text folds runs of white space into one space; a message keeps
    // every space and tab it was written with, and still wraps.
    return QStringLiteral("<span style=\"white-space:pre-wrap\">") + out + QStringLiteral("</span>");
}

} // namespace velkin::LinkedText
