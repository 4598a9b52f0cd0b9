#pragma once

namespace velkin {

// What a speech-to-text session serves: a dictation into a text field, or
// any other listening (voice turns, always-on listening and the rest).
enum class TranscriptionPurpose { Turn, Dictation };

} // namespace velkin
