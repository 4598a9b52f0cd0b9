#pragma once

#include "Core/Integrations/AppActionDetail.h"
#include "Core/JSON/JSONValue.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <utility>

// The rows of an approval card made from a write's arguments: the recipient,
// subject, channel and body first, then other keys in order, then one row of
// extra recipients.
namespace velkin::AppApprovalDetails {

// Rows taken from the groups and the other keys.
inline constexpr qsizetype count = 3;
// Characters of one row's value.
inline constexpr qsizetype limit = 80;
// Characters of the extra recipients' row.
inline constexpr qsizetype alsoToLimit = 160;
inline constexpr QStringView alsoToLabel = u"Also To";

// Argument keys in order of preference, one row per group at most.
inline constexpr std::array<std::array<QStringView, 4>, 4> groups { {
    { u"to", u"recipient_email", u"recipients", {} },
    { u"subject", u"title", u"name", {} },
    { u"channel", u"channel_id", {}, {} },
    { u"body", u"text", u"message", u"content" },
} };

// Keys of extra recipients, with the word that introduces each.
inline constexpr std::array<std::pair<QStringView, QStringView>, 3> extraRecipients { {
    { u"cc", u"cc" },
    { u"bcc", u"bcc" },
    { u"extra_recipients", u"extra" },
} };

// At most four rows.
QList<AppActionDetail> details(const JSONValue::Object& arguments);

// A value as row text: strings as they are, whole numbers without a
// fraction, arrays joined by ", ", objects and null as compact JSON.
QString flattened(const JSONValue& value);

// "recipient_email" reads "Recipient Email".
QString title(QStringView key);

} // namespace velkin::AppApprovalDetails
