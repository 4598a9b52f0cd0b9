#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// The web addresses in a message, which a bubble underlines and lets the
// user open. Only http and https addresses count, whatever their case; mail
// addresses and other schemes stay plain text.
namespace velkin::LinkedText {

struct Link {
    // In UTF-16 units of the text.
    qsizetype start = 0;
    qsizetype length = 0;
    QUrl url;

    bool operator==(const Link&) const = default;
};

QList<Link> links(const QString& text);

// The text as rich text for a text view: every character escaped, line
// breaks, runs of spaces and tabs kept, each link an anchor in `linkColor`
// (a "#RRGGBB" text) and underlined.
QString html(const QString& text, const QString& linkColor);

} // namespace velkin::LinkedText
