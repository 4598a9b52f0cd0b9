#pragma once

#include <QString>
#include <QStringView>

// Small text rules shared by the connected-app rules.
namespace velkin::IntegrationText {

// The first character upper-cased in full ("ß" gives "SS"), the rest as is.
QString capitalised(QStringView text);

} // namespace velkin::IntegrationText
