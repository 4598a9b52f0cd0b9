#include "Core/Prompting/FrontDocument.h"

#include "Core/Support/EnumText.h"

namespace velkin {

namespace {

using Kind = FrontDocument::Kind;

constexpr EnumText<Kind, 3> rawText({ {
    { Kind::Pdf, u"pdf" },
    { Kind::File, u"file" },
    { Kind::Page, u"page" },
} });

} // namespace

QString FrontDocument::toString(Kind kind)
{
    return rawText.toString(kind);
}

std::optional<FrontDocument::Kind> FrontDocument::kindFromString(QStringView text)
{
    return rawText.fromString(text);
}

} // namespace velkin
