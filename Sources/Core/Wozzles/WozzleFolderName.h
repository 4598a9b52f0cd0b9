#pragma once

#include <QString>
#include <QStringView>

#include <functional>

namespace velkin::WozzleFolderName {

// A file-system-safe name: the name without accents and case, letters and
// digits of ASCII kept, every other run of characters one "-", none at
// either end. "wozzle" when nothing is left; never empty.
QString slug(QStringView name);

// `base`, or the first of `base`-2, `base`-3, … that `taken` does not claim.
QString unique(const QString& base, const std::function<bool(const QString&)>& taken);

} // namespace velkin::WozzleFolderName
