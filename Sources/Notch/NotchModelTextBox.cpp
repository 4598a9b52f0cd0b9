// The notch text box: typed requests instead of spoken ones. It cannot open
// again until its close has finished.
#include "Notch/NotchModel.h"

#include "Core/Notch/NotchTiming.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Text.h"


namespace velkin {

void NotchModel::setTextDraft(const QString& text)
{
    assign(m_textDraft, text, &NotchModel::textDraftChanged);
}

// A draft of only spaces or line breaks counts as empty, the same test submitTextBox makes before
// sending.
bool NotchModel::textBoxHasDraft() const
{
    return !Text::trimmedWhitespaceAndNewlines(m_textDraft).isEmpty();
}

void NotchModel::openTextBox(DisplayID displayID, const QDateTime& now)
{
    if (!m_textBox.isClosed())
        return;
    hidePeek();
    assign(m_textBoxDisplayID, std::optional(displayID), &NotchModel::textBoxDisplayIDChanged);
    assign(m_textBox, NotchPhase::open(now), &NotchModel::textBoxChanged);
    if (m_callbacks.onTextBoxChanged)
        m_callbacks.onTextBoxChanged(true);
}

void NotchModel::closeTextBox(const QDateTime& now)
{
    if (!m_textBox.isOpen())
        return;
    const NotchPhase closing = NotchPhase::closing(now);
    assign(m_textBox, closing, &NotchModel::textBoxChanged);
    detach(finishClosing(NotchTiming::textBoxClose, &NotchModel::m_textBox, closing, &NotchModel::finishClosingTextBox),
        this, Log::panel());
}

// The closing phase has no callback of its own: onTextBoxChanged(false) runs only here, once phase
// and display are cleared, and onTextBoxClosed follows it.
void NotchModel::finishClosingTextBox()
{
    assign(m_textBox, NotchPhase::closed(), &NotchModel::textBoxChanged);
    assign(m_textBoxDisplayID, std::optional<DisplayID>(), &NotchModel::textBoxDisplayIDChanged);
    if (m_callbacks.onTextBoxChanged)
        m_callbacks.onTextBoxChanged(false);
    if (m_callbacks.onTextBoxClosed)
        m_callbacks.onTextBoxClosed();
}

// Sends the trimmed text, so "  hi " goes out as "hi". A blank draft returns early and leaves both
// the box and the draft as they are.
void NotchModel::submitTextBox()
{
    const QString text = Text::trimmedWhitespaceAndNewlines(m_textDraft);
    if (text.isEmpty())
        return;
    // The text was copied above, so the draft can be emptied before the callback runs.
    setTextDraft({});
    if (m_callbacks.onSubmitText)
        m_callbacks.onSubmitText(text);
    // Does nothing if the callback has already started closing the box, since closeTextBox acts
    // only on an open one.
    closeTextBox(m_dependencies.clock.now());
}

} // namespace velkin
