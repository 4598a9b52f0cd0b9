#include "Core/Wozzles/FocusAssertions.h"

#include "Core/JSON/JSONText.h"

#include <algorithm>

namespace velkin::FocusAssertions {

std::optional<bool> isFocused(QByteArrayView json)
{
    JSONValue document;
    try {
        document = JSONText::read(json);
    } catch (const JSONError&) {
        return std::nullopt;
    }
    const JSONValue::Object* top = document.object();
    if (!top || top->empty())
        return std::nullopt;
    const JSONValue* data = document.member(u"data");
    const JSONValue::Array* entries = data ? data->array() : nullptr;
    if (!entries || !std::all_of(entries->cbegin(), entries->cend(), [](const JSONValue& entry) { return entry.object(); }))
        return std::nullopt;
    return std::any_of(entries->cbegin(), entries->cend(), [](const JSONValue& entry) {
        const JSONValue* records = entry.member(u"storeAssertionRecords");
        return records && records->array() && !records->array()->empty();
    });
}

} // namespace velkin::FocusAssertions
