#include "Core/Settings/SettingsPage.h"

#include "Core/Support/EnumText.h"

#include <string_view>

namespace velkin {

namespace {

using Page = SettingsPage;
using Section = SettingsPages::Section;

constexpr EnumText<Page, SettingsPages::count> pageValues({ {
    { Page::General, u"general" },
    { Page::Voice, u"voice" },
    { Page::Microphone, u"microphone" },
    { Page::Dictation, u"dictation" },
    { Page::Shortcuts, u"shortcuts" },
    { Page::Cursor, u"cursor" },
    { Page::Agents, u"agents" },
    { Page::Integrations, u"integrations" },
} });

struct PageInfo {
    Page page;
    Section section;
    std::u16string_view title;
    std::u16string_view subtitle;
    std::u16string_view symbol;
};

constexpr std::array<PageInfo, SettingsPages::count> pages { {
    { Page::General, Section::Top, u"General", u"How Velkin behaves on your computer.", u"gearshape.fill" },
    { Page::Voice, Section::Tessary, u"Voice", u"The voice Velkin answers in, and how fast it talks.", u"waveform" },
    { Page::Microphone, Section::Tessary, u"Microphone", u"Which microphone Velkin listens through.", u"mic.fill" },
    { Page::Dictation, Section::Tessary, u"Dictation", u"Languages and the words Velkin should spell right.",
        u"character.cursor.ibeam" },
    { Page::Shortcuts, Section::Tessary, u"Shortcuts", u"The keys that summon Velkin.", u"command" },
    { Page::Cursor, Section::Tessary, u"Cursor", u"The Velkin cursor that lives on your screen.", u"cursorarrow" },
    { Page::Agents, Section::Work, u"Agents", u"Where agents work and how much rope they get.",
        u"circle.grid.2x2.fill" },
    { Page::Integrations, Section::Work, u"Integrations", u"Apps your agents can reach into.",
        u"puzzlepiece.extension.fill" },
} };

const PageInfo& info(Page page)
{
    return pages[std::size_t(page)];
}

} // namespace

std::array<SettingsPage, SettingsPages::count> SettingsPages::allCases()
{
    return pageValues.allCases();
}

QString SettingsPages::toRawValue(SettingsPage page)
{
    return pageValues.toString(page);
}

std::optional<SettingsPage> SettingsPages::fromRawValue(QStringView text)
{
    return pageValues.fromString(text);
}

SettingsPages::Section SettingsPages::section(SettingsPage page)
{
    return info(page).section;
}

QString SettingsPages::title(SettingsPage page)
{
    return QStringView(info(page).title).toString();
}

QString SettingsPages::subtitle(SettingsPage page)
{
    return QStringView(info(page).subtitle).toString();
}

QString SettingsPages::symbol(SettingsPage page)
{
    return QStringView(info(page).symbol).toString();
}

std::optional<QString> SettingsPages::label(Section section)
{
    switch (section) {
    case Section::Top:
        return std::nullopt;
    case Section::Tessary:
        return QStringLiteral("VELKIN");
    case Section::Work:
        return QStringLiteral("WORK");
    }
    return std::nullopt;
}

} // namespace velkin
