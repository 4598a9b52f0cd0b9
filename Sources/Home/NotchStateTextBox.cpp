// The notch text box: typed requests instead of spoken ones. It cannot open
// again until its close has finished.
#include "Home/NotchState.h"

#include "Core/Notch/NotchTiming.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Text.h"


namespace velkin {

void NotchState::setTextDraft(const QString& text)
{
    assign(m_textDraft, text, &NotchState::textDraftChanged);
}

bool NotchState::textBoxHasDraft() const
{
    return !Text::trimmedWhitespaceAndNewlines(m_textDraft).isEmpty();
}

void NotchState::openTextBox(DisplayID displayID, const QDateTime& now)
{
    if (!m_textBox.isClosed())
        return;
    hidePeek();
    assign(m_textBoxDisplayID, std::optional(displayID), &NotchState::textBoxDisplayIDChanged);
    assign(m_textBox, NotchPhase::open(now), &NotchState::textBoxChanged);
    if (m_callbacks.onTextBoxChanged)
        m_callbacks.onTextBoxChanged(true);
}

void NotchState::closeTextBox(const QDateTime& now)
{
    if (!m_textBox.isOpen())
        return;
    const NotchPhase closing = NotchPhase::closing(now);
    assign(m_textBox, closing, &NotchState::textBoxChanged);
    detach(finishClosing(NotchTiming::textBoxClose, &NotchState::m_textBox, closing, &NotchState::finishClosingTextBox),
        this, Log::panel());
}

void NotchState::closeTextBox()
{
    closeTextBox(m_dependencies.clock.now());
}

void NotchState::finishClosingTextBox()
{
    assign(m_textBox, NotchPhase::closed(), &NotchState::textBoxChanged);
    assign(m_textBoxDisplayID, std::optional<DisplayID>(), &NotchState::textBoxDisplayIDChanged);
    if (m_callbacks.onTextBoxChanged)
        m_callbacks.onTextBoxChanged(false);
    if (m_callbacks.onTextBoxClosed)
        m_callbacks.onTextBoxClosed();
}

void NotchState::submitTextBox()
{
    const QString text = Text::trimmedWhitespaceAndNewlines(m_textDraft);
    // With nobody to take it, the draft stays and so does the box: the
    // user's text is never dropped.
    if (text.isEmpty() || !m_callbacks.onSubmitText)
        return;
    setTextDraft({});
    m_callbacks.onSubmitText(text);
    closeTextBox(m_dependencies.clock.now());
}

} // namespace velkin
