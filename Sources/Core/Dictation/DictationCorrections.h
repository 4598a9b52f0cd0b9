#pragma once

#include "Core/Dictation/FieldText.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

// Learns the words a user corrected by hand right after a dictation was
// pasted, so that they can join the custom words and be heard right next
// time. Only single-word fixes count: one word that replaces one to three
// dictated words, looks like them, and is not an ordinary dictionary word
// (unless its capitals make it a name); nothing is learned when the user
// rewrote the dictation wholesale.
namespace velkin::DictationCorrections {

// How long after a paste the field is watched, and how often it is read.
inline constexpr std::chrono::seconds window { 20 };
inline constexpr std::chrono::seconds interval { 1 };
// The longest field text that is read at all, in UTF-16 code units.
inline constexpr qsizetype maximumFieldLength = 50000;
// The most words learned from one dictation.
inline constexpr qsizetype maximumPerDictation = 3;

// The corrected words, in text order, at most `maximumPerDictation`.
// `inserted` is the pasted text, `baseline` the field as first read after
// the paste (the paste already in it), `latest` the field's text as last
// read; `isOrdinaryWord` asks the spell checker.
QStringList learned(const QString& inserted, const FieldText& baseline, const QString& latest,
    const std::function<bool(const QString&)>& isOrdinaryWord);

} // namespace velkin::DictationCorrections
