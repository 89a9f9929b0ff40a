// A game on the page: input in the page's pixels, the viewport's fit, and one view per call.
#include "web/web_game.h"

#include "core/event_tables.h"
#include "core/game/random_draw.h"
#include "core/texts/language_choice.h"
#include "web/json_text.h"
#include "web/window_view.h"

#include <algorithm>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tidora {

namespace {

// The page's design pixels: the one conversion from and to twips. The stage's CSS scale is the page's.
constexpr const PixelScale& pixels = designPixels;

} // namespace

WebGame::WebGame(int host) : frontEnd_(host), session_(frontEnd_, RandomDraw()) {}

// The session call runs first, then any window that is shown but whose count differs from
// fittedWindow_ gets its client size. For example, start() shows window 1 while fittedWindow_ is
// 0, so it is fitted and fittedWindow_ becomes 1; a later press on that window fits nothing.
template <typename Call> auto WebGame::input(Call&& call)
{
    const auto fitFreshWindow = [this] {
        if (session_.hasWindow() && frontEnd_.windowsShown() != fittedWindow_)
            fitClientArea();
    };
    // if constexpr picks the branch at compile time, so calls returning void compile without a
    // result to hold.
    if constexpr (std::is_void_v<decltype(call())>) {
        call();
        fitFreshWindow();
    } else {
        auto result = call();
        fitFreshWindow();
        return result;
    }
}

// fitted_ is set before fitClientArea, which sizes nothing while it is false. That call refits the
// current window even when it is not fresh, because the viewport itself changed.
void WebGame::fitView(double width, double height)
{
    fit_ = fitStage(width, height);
    fitted_ = true;
    session_.arrange(fit_.arrangement);
    fitClientArea();
}

int WebGame::chooseLanguage(std::string_view preferences)
{
    std::vector<std::string> tags;
    while (!preferences.empty()) {
        // find gives npos when there is no newline, and min turns that into the remaining length.
        // For example, "ja\n\nen" gives "ja", then an empty line that is skipped, then "en".
        const std::size_t end = std::min(preferences.find('\n'), preferences.size());
        if (end > 0)
            tags.emplace_back(preferences.substr(0, end));
        preferences.remove_prefix(std::min(end + 1, preferences.size()));
    }
    const Language chosen = tidora::chooseLanguage(tags);
    session_.setLanguage(chosen);
    const std::vector<Language> all = everyLanguage();
    // The result is the chosen language's position in everyLanguage().
    return static_cast<int>(std::find(all.begin(), all.end(), chosen) - all.begin());
}

void WebGame::fitClientArea()
{
    // The count is recorded even while unfitted, so input does not retry the same window; fitView
    // fits it later.
    fittedWindow_ = frontEnd_.windowsShown();
    if (fitted_)
        session_.setClientSize(pixels.twips(fit_.clientWidth), pixels.twips(fit_.clientHeight));
}

void WebGame::start()
{
    input([this] { session_.start(); });
}

void WebGame::pointerPress(double x, double y, PointerButton button, PointerId pointer)
{
    input([&] { session_.pointerPress(pixels.twips(x), pixels.twips(y), button, pointer); });
}

void WebGame::pointerRelease(double x, double y, PointerButton button, PointerId pointer)
{
    input([&] { session_.pointerRelease(pixels.twips(x), pixels.twips(y), button, pointer); });
}

void WebGame::pointerCancel(PointerId pointer)
{
    input([&] { session_.pointerCancel(pointer); });
}

void WebGame::pressHole(int index)
{
    input([&] { session_.pressHole(index); });
}

void WebGame::tick(TimerName timer)
{
    input([&] { session_.tick(timer); });
}

void WebGame::pressButton(ButtonName button)
{
    input([&] { session_.pressButton(button); });
}

void WebGame::setPanelFocus(bool focused)
{
    input([&] { session_.setPanelFocus(focused); });
}

bool WebGame::keyPress(Key key, bool autoRepeat)
{
    return input([&] { return session_.keyPress(key, autoRepeat); });
}

std::string WebGame::shownCaptions() const
{
    JsonText json;
    writeShownCaptions(json, session_, pixels);
    return json.text();
}

// Repaints and the notice are taken by this call, so each one is reported in one view only.
std::string WebGame::view()
{
    JsonText json;
    json.beginObject();
    const bool shown = session_.hasWindow();
    json.key("window").value(shown);
    json.key("stage").beginObject();
    json.key("arrangement").value(arrangementName(session_.arrangement()));
    json.key("scale").value(fit_.scale);
    json.key("left").value(fit_.left);
    json.key("top").value(fit_.top);
    json.key("width").value(shown ? pixels.pixels(session_.form().clientWidth) : 0.0);
    json.key("height").value(shown ? pixels.pixels(session_.form().scaleHeight) : 0.0);
    json.endObject();

    json.key("dirty").beginArray();
    for (const Box& box : frontEnd_.takeRepaints())
        writeBox(json, box, pixels);
    json.endArray();
    json.key("notice");
    writeNotice(json, frontEnd_.takeNotice(), pixels);
    // Forgetting the told form means the next window starts with nothing announced.
    if (!shown) {
        told_.reset();
        json.endObject();
        return json.text();
    }
    const Form& form = session_.form();
    json.key("colours");
    writeColours(json, form);
    json.key("paint");
    writePaintList(json, session_, pixels);
    json.key("ring");
    // A missing focus ring is written as null.
    if (const auto ring = session_.focusRing())
        writeBox(json, *ring, pixels);
    else
        json.null();
    json.key("language").value(form.language.code());
    json.key("buttons").beginArray();
    for (const ButtonEntry& entry : buttonTable)
        writeBox(json, (form.*entry.button).box, pixels);
    json.endArray();
    // In the window's language, which a window built before the player's language changed keeps.
    json.key("buttonCaptions").beginArray();
    for (const ButtonEntry& entry : buttonTable)
        json.value((form.*entry.button).caption);
    json.endArray();
    json.key("focusedHole").value(session_.focusedHole());
    json.key("panelInFocusChain").value(session_.panelInFocusChain());

    json.key("parts");
    writeParts(json, form, pixels);
    // A fresh window has nothing to tell yet: what a screen reader hears starts from it.
    json.key("said");
    // Changes are announced only against a form recorded from this same window.
    if (told_ && toldWindow_ == frontEnd_.windowsShown())
        writeAnnouncements(json, announcementsBetween(*told_, form));
    else
        writeAnnouncements(json, {});
    // This view's form is kept so the next view announces only what changed since it.
    told_ = form;
    toldWindow_ = frontEnd_.windowsShown();
    json.endObject();
    return json.text();
}

} // namespace tidora
