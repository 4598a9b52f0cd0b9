#include "Core/Dictation/PasteKeyChoice.h"

namespace velkin::PasteKeyChoice {

quint16 keyCode(const QString& typing, const KeyCombo::Layout& layout)
{
    // The layout is ordered by key code, so the first match is the smallest.
    for (const auto& [code, typed] : layout) {
        if (typed == typing)
            return code;
    }
    return fallback;
}

} // namespace velkin::PasteKeyChoice
