#include "Core/Spotify/SpotifyLinks.h"

#include <QList>

namespace velkin::SpotifyLinks {

namespace {

bool isKept(char32_t c)
{
    return QChar::isLetterOrNumber(c) || c == U'-' || c == U'.' || c == U'_' || c == U'~';
}

std::optional<QUrl> url(const QString& text)
{
    const QUrl result(text, QUrl::StrictMode);
    if (!result.isValid())
        return std::nullopt;
    return result;
}

} // namespace

std::optional<QString> encoded(QStringView text)
{
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        char32_t c = unit.unicode();
        qsizetype length = 1;
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(unit, text[i + 1]);
            length = 2;
        } else if (unit.isSurrogate()) {
            return std::nullopt;
        }
        const QStringView character = text.mid(i, length);
        i += length - 1;
        if (isKept(c)) {
            result.append(character);
            continue;
        }
        for (const char byte : character.toUtf8())
            result += u'%' + QString::number(uchar(byte), 16).toUpper().rightJustified(2, u'0');
    }
    return result;
}

std::optional<QUrl> searchURI(QStringView text)
{
    const auto query = encoded(text);
    if (!query)
        return std::nullopt;
    return url(QStringLiteral("spotify:search:") + *query);
}

std::optional<QUrl> webSearchURL(QStringView text)
{
    const auto query = encoded(text);
    if (!query)
        return std::nullopt;
    return url(webPlayer.toString() + QStringLiteral("search/") + *query);
}

} // namespace velkin::SpotifyLinks
