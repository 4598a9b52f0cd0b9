#pragma once

#include <QStringView>
#include <QtGlobal>

// Displays are named by a 32-bit identifier in every record that crosses the
// modules (captures, annotations, the overlay's windows). Linux gives a
// screen a name (its output or monitor name) and no number, so the number is
// made from the name: the same display keeps it across screen changes and
// runs, and every module that asks gets the same answer.
namespace velkin::DisplayIdentifier {

// FNV-1a of the name's UTF-8 bytes; never 0.
quint32 fromName(QStringView name);

} // namespace velkin::DisplayIdentifier
