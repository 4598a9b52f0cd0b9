#include "Core/Wozzles/WozzleFile.h"

#include "Core/JSON/JSONText.h"

#include <gtest/gtest.h>

using velkin::WozzleFile;
using Kind = WozzleFile::Kind;

TEST(WozzleFileTest, KindComesFromTheLowerCasedExtension)
{
    struct Case {
        const char16_t* path;
        Kind kind;
    };
    const Case cases[] = {
        { u"page.HTML", Kind::Web },
        { u"page.htm", Kind::Web },
        { u"report.PDF", Kind::Pdf },
        { u"photo.JPEG", Kind::Image },
        { u"logo.svg", Kind::Image },
        { u"shot.webp", Kind::Image },
        { u"shot.heic", Kind::Other },
        { u"data.csv", Kind::Other },
        { u"archive.tar.gz", Kind::Other },
        { u"README", Kind::Other },
        { u".pdf", Kind::Other },
        { u"folder.pdf/notes", Kind::Other },
    };
    for (const auto& [path, kind] : cases)
        EXPECT_EQ(WozzleFile::kindOfPath(QString::fromUtf16(path)), kind) << QString::fromUtf16(path).toStdString();
}

TEST(WozzleFileTest, NameIsTheLastPathComponent)
{
    const WozzleFile file(QStringLiteral("out/site/index.html"));
    EXPECT_EQ(file.name(), QStringLiteral("index.html"));
    EXPECT_EQ(file.kind, Kind::Web);
    EXPECT_EQ(WozzleFile(QStringLiteral("out/site/")).name(), QStringLiteral("site"));
}

TEST(WozzleFileTest, ReadingRefusesAnUnknownKind)
{
    const auto json = velkin::JSONValue::object({ { QStringLiteral("path"), "a.txt" }, { QStringLiteral("kind"), "video" } });
    EXPECT_THROW(WozzleFile::fromJson(json), velkin::JSONError);
}
