#include "TessaryApp/InstanceMessage.h"

#include "Core/Account/SignInCallback.h"
#include "Core/Support/Overloaded.h"

#include <QStringDecoder>
#include <QUrl>

namespace velkin {

namespace {

constexpr QByteArrayView homeLine = "home";
constexpr QByteArrayView linkPrefix = "link ";

} // namespace

std::optional<QByteArray> InstanceMessage::line() const
{
    QByteArray line = std::visit(Overloaded {
                                     [](const OpenHome&) { return homeLine.toByteArray(); },
                                     [](const OpenLink& open) { return linkPrefix.toByteArray() + open.link.toUtf8(); },
                                 },
        value);
    line.append('\n');
    if (line.size() > lineLimit)
        return std::nullopt;
    return line;
}

std::optional<InstanceMessage> InstanceMessage::read(QByteArrayView line)
{
    if (line == homeLine)
        return InstanceMessage { OpenHome {} };
    if (!line.startsWith(linkPrefix))
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString link = utf8.decode(line.sliced(linkPrefix.size()));
    if (utf8.hasError())
        return std::nullopt;
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(SignInCallback::scheme, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return InstanceMessage { OpenLink { link } };
}

} // namespace velkin
