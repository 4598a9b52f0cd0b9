#pragma once

#include <QByteArray>
#include <QString>

namespace velkin {

// An image for the language model, with the text the model reads beside it
// ("screen 1 of 2 (primary focus)", "attached file: plan.png", ...).
struct LabeledImage {
    QByteArray jpegData;
    QString label;

    bool operator==(const LabeledImage&) const = default;
};

} // namespace velkin
