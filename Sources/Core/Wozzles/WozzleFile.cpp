#include "Core/Wozzles/WozzleFile.h"

#include "Core/JSON/JSONCodec.h"
#include "Core/Support/EnumText.h"

namespace velkin {

namespace {

using Kind = WozzleFile::Kind;

constexpr EnumText<Kind, 4> kindText({ {
    { Kind::Web, u"web" },
    { Kind::Pdf, u"pdf" },
    { Kind::Image, u"image" },
    { Kind::Other, u"other" },
} });

QStringView lastComponent(QStringView path)
{
    while (path.endsWith(u'/'))
        path.chop(1);
    return path.sliced(path.lastIndexOf(u'/') + 1);
}

} // namespace

WozzleFile::WozzleFile(QString path)
    : path(std::move(path))
    , kind(kindOfPath(this->path))
{
}

WozzleFile::WozzleFile(QString path, Kind kind)
    : path(std::move(path))
    , kind(kind)
{
}

WozzleFile::Kind WozzleFile::kindOfPath(QStringView path)
{
    const QString extension = pathExtension(path).toLower();
    if (extension == u"html" || extension == u"htm")
        return Kind::Web;
    if (extension == u"pdf")
        return Kind::Pdf;
    static const QStringList imageExtensions { QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
        QStringLiteral("gif"), QStringLiteral("webp"), QStringLiteral("svg") };
    if (imageExtensions.contains(extension))
        return Kind::Image;
    return Kind::Other;
}

QString WozzleFile::pathExtension(QStringView path)
{
    const QStringView name = lastComponent(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.sliced(dot + 1).toString() : QString();
}

QString WozzleFile::lastPathComponent(QStringView path)
{
    return lastComponent(path).toString();
}

QString WozzleFile::name() const
{
    return lastPathComponent(path);
}

QString WozzleFile::toString(Kind kind)
{
    return kindText.toString(kind);
}

std::optional<WozzleFile::Kind> WozzleFile::kindFromString(QStringView text)
{
    return kindText.fromString(text);
}

JSONValue WozzleFile::toJson() const
{
    return JSONValue::object({ { QStringLiteral("path"), path }, { QStringLiteral("kind"), toString(kind) } });
}

WozzleFile WozzleFile::fromJson(const JSONValue& json)
{
    const JSONCodec::Fields fields(json, QStringLiteral("file"));
    return { fields.string(u"path"), fields.enumeration(u"kind", kindFromString) };
}

} // namespace velkin
