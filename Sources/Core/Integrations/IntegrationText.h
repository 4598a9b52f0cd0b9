#pragma once

#include <QString>
#include <QStringView>

// Small text rules shared by the connected-app rules.
namespace velkin::IntegrationText {

// The first character upper-cased in full ("ß" gives "SS"), the rest as is.
QString capitalised(QStringView text);

// Texts longer than `limit` characters become their first `limit` - 1
// characters and "…", so exactly `limit` characters.
QString clipped(const QString& text, qsizetype limit);

} // namespace velkin::IntegrationText
