/*
 * Offers the choices for an agent's look and writes a pick straight to the chat on screen. A pick
 * reads the stored look, derives a changed one with WozzleLook::with() and passes it through
 * store() to the NotchState. The fields here change only in refresh(), which runs on the state's
 * storeChanged signal and when a new state is set, so the marks follow what is stored and not what
 * was pressed. The names, titles and colour lists are static and need no state.
 */
#include "Home/Dock/WozzleLookEditorPresenter.h"

#include "Home/NotchState.h"
#include "Home/NotchStateLink.h"

#include <tuple>

namespace velkin {
namespace {

// "Colour 1", "Colour 2", …: one name for each of `count` choices of a
// section.
QStringList lookEditorChoiceNames(const QString& section, qsizetype count)
{
    // Places count from 1 while the pick methods count from 0: "Colour 2" belongs to index 1.
    QStringList names;
    for (qsizetype place = 1; place <= count; ++place)
        names.append(QStringLiteral("%1 %2").arg(section).arg(place));
    return names;
}

} // namespace

WozzleLookEditorPresenter::WozzleLookEditorPresenter(QObject* parent)
    : QObject(parent)
{
}

NotchState* WozzleLookEditorPresenter::state() const
{
    return m_state;
}

void WozzleLookEditorPresenter::setState(NotchState* state)
{
    if (!NotchStateLink::follow(*this, m_state, state, { &NotchState::storeChanged }, [this] { refresh(); }))
        return;
    Q_EMIT stateChanged();
    refresh();
}

bool WozzleLookEditorPresenter::showsHairStyles() const
{
    // The field holds the enum as an int for QML. Without an agent it is 0, so the answer is then
    // the one for the character of that value.
    return WozzleCharacter(m_character) == WozzleCharacter::PuffPal;
}

QStringList WozzleLookEditorPresenter::characterNames()
{
    QStringList names;
    // Same order as in pickCharacter(), which indexes allCharacters() too. Any character but
    // PuffPal gets the second name, so a further one needs a branch of its own.
    for (const WozzleCharacter character : WozzleLook::allCharacters())
        names.append(character == WozzleCharacter::PuffPal ? QStringLiteral("Puff Pal") : QStringLiteral("Dreamy Cloud"));
    return names;
}

int WozzleLookEditorPresenter::hairStyleCount()
{
    return int(WozzleLook::allHairStyles().size());
}

QStringList WozzleLookEditorPresenter::hairColors()
{
    return WozzleLook::hairColors();
}

QStringList WozzleLookEditorPresenter::backgrounds()
{
    return WozzleLook::backgrounds();
}

QString WozzleLookEditorPresenter::styleTitle()
{
    return QStringLiteral("Style");
}

QString WozzleLookEditorPresenter::colourTitle()
{
    return QStringLiteral("Colour");
}

QString WozzleLookEditorPresenter::hairTitle()
{
    return QStringLiteral("Hair");
}

QString WozzleLookEditorPresenter::backgroundTitle()
{
    return QStringLiteral("Background");
}

QString WozzleLookEditorPresenter::doneLabel()
{
    return QStringLiteral("Done");
}

QStringList WozzleLookEditorPresenter::hairColorNames()
{
    return lookEditorChoiceNames(colourTitle(), hairColors().size());
}

QStringList WozzleLookEditorPresenter::hairStyleNames()
{
    return lookEditorChoiceNames(hairTitle(), hairStyleCount());
}

QStringList WozzleLookEditorPresenter::backgroundNames()
{
    return lookEditorChoiceNames(backgroundTitle(), backgrounds().size());
}

void WozzleLookEditorPresenter::pickCharacter(int index)
{
    const auto characters = WozzleLook::allCharacters();
    // Read afresh from the chat, so the pick builds on the look stored now and not on the fields
    // here.
    const auto look = storedLook();
    if (look && index >= 0 && index < int(characters.size()))
        store(look->with({ .character = characters[index] }));
}

void WozzleLookEditorPresenter::pickHairColor(int index)
{
    const auto look = storedLook();
    // A hair colour is stored as its index, as is a background; characters and hair styles are
    // first looked up in their lists.
    if (look && index >= 0 && index < WozzleLook::hairColorCount)
        store(look->with({ .hair = index }));
}

void WozzleLookEditorPresenter::pickHairStyle(int index)
{
    const auto styles = WozzleLook::allHairStyles();
    const auto look = storedLook();
    if (look && index >= 0 && index < int(styles.size()))
        store(look->with({ .style = styles[index] }));
}

void WozzleLookEditorPresenter::pickBackground(int index)
{
    const auto look = storedLook();
    if (look && index >= 0 && index < WozzleLook::backgroundCount)
        store(look->with({ .background = index }));
}

void WozzleLookEditorPresenter::done()
{
    if (m_state)
        m_state->closeLookEditor();
}

std::optional<WozzleLook> WozzleLookEditorPresenter::storedLook() const
{
    // The look is returned as a copy, so it stays valid when the store changes the chat.
    const Chat* chat = m_state ? m_state->currentChat() : nullptr;
    return chat && chat->wozzle ? std::optional(chat->wozzle->look) : std::nullopt;
}

// Uses m_state unchecked: the pick methods come here only after storedLook() gave a look, which
// takes a state with a current chat.
void WozzleLookEditorPresenter::store(const WozzleLook& look)
{
    // The id is kept first: the store changes the chat it lives in.
    const Chat* chat = m_state->currentChat();
    if (const QUuid chatID = chat ? chat->id : QUuid(); !chatID.isNull())
        m_state->setLook(look, chatID);
}

void WozzleLookEditorPresenter::refresh()
{
    const auto look = storedLook();
    const auto next = look
        ? std::tuple(look->hair(), int(look->style()), look->background(), int(look->character()))
        : std::tuple(0, 0, 0, 0);
    // The tie refers to the fields, so assigning to it below writes all four. Its order must match
    // `next`: all are ints, and a swap would still compile.
    auto current = std::tie(m_hair, m_hairStyle, m_background, m_character);
    if (current == next)
        return;
    current = next;
    Q_EMIT lookChanged();
}

} // namespace velkin
