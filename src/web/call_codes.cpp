// The code tables written for the page, which names every number it passes to the engine by them.
#include "web/call_codes.h"

#include "core/texts/language.h"
#include "web/stage_fit.h"

namespace tidora {

namespace {

// Writes each name with its place in the table, which is the number decode accepts; the table's
// values themselves never leave the engine.
template <typename Value, std::size_t N>
void writeTable(JsonText& json, std::string_view name, const std::array<Coded<Value>, N>& table)
{
    json.key(name).beginObject();
    for (std::size_t i = 0; i < N; ++i)
        json.key(table[i].name).value(static_cast<int>(i));
    json.endObject();
}

} // namespace

void writeCallCodes(JsonText& json)
{
    json.beginObject();
    writeTable(json, "keys", keyCodes);
    writeTable(json, "timers", timerCodes);
    writeTable(json, "buttons", buttonCodes);
    writeTable(json, "pointerButtons", pointerButtonCodes);
    // Refusals go out as their own negative values rather than their places, since the page
    // compares a call's answer with them.
    json.key("refusals").beginObject();
    for (const auto& [name, refusal] : refusalCodes)
        json.key(name).value(static_cast<int>(refusal));
    json.endObject();
    json.key("largestViewSide").value(largestViewSide);
    json.key("languages").beginArray();
    // The order of everyLanguage fixes each language's code.
    for (const Language& language : everyLanguage())
        json.value(language.code());
    json.endArray();
    json.endObject();
}

} // namespace tidora
