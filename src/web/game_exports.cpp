// The game as the page sees it: numbered games behind plain exported calls, each call answered by
// one view of the window as JSON text (read by js/engine.js).
#include "core/design.h"
#include "web/call_codes.h"
#include "web/json_text.h"
#include "web/stage_fit.h"
#include "web/web_front_end.h"
#include "web/web_game.h"
#include "web/window_view.h"

#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tidora {

namespace {

// Every game the page has made, by number; the page makes one and keeps it.
std::vector<std::unique_ptr<WebGame>>& games()
{
    static std::vector<std::unique_ptr<WebGame>> all;
    return all;
}

WebGame* findGame(int number)
{
    auto& all = games();
    if (number < 0 || static_cast<std::size_t>(number) >= all.size())
        return nullptr;
    return all[static_cast<std::size_t>(number)].get();
}

constexpr int done = 0;

constexpr int refuse(Refusal refusal)
{
    return static_cast<int>(refusal);
}

// Any script on the page can make these calls, so each one checks what it is given: a game number
// that was never handed out, or a code outside its table, is refused with a negative answer
// instead of reaching the session (where a cast to an enum would index past a table).
template <typename Call> int onGame(int number, Call&& call)
{
    WebGame* game = findGame(number);
    if (game == nullptr)
        return refuse(Refusal::noSuchGame);
    return call(*game);
}

template <typename Value, std::size_t N, typename Call>
int withCode(int number, const std::array<Coded<Value>, N>& table, int code, Call&& call)
{
    return onGame(number, [&](WebGame& game) {
        const std::optional<Value> value = decode(table, code);
        if (!value)
            return refuse(Refusal::outOfRange);
        return call(game, *value);
    });
}

// The last text handed to the page: it stays readable until the next call that returns one.
const char* handOver(std::string text)
{
    static std::string last;
    last = std::move(text);
    return last.c_str();
}

// The one text the page hands in (the player's languages): the page writes its UTF-8 bytes here,
// and the call that reads it knows where it ends, so no call takes an address.
std::string& handedIn()
{
    static std::string room;
    return room;
}

// Longer than any list of languages a browser gives.
constexpr int largestHandedIn = 4096;

} // namespace

} // namespace tidora

// The calls the page makes (js/engine.js wraps them as the class Game). Flags are 0 or anything
// else for true; codes are those of call_codes.h, which tidora_codes hands over by name. A call
// answers 0 (or its own answer, never negative) or a refusal; texts come back as JSON, valid until
// the next call that returns text, or null for a game that does not exist.
extern "C" {

using tidora::done;
using tidora::onGame;
using tidora::WebGame;
using tidora::withCode;

// A new game calling back the page's host object registered under the number: its game number.
EMSCRIPTEN_KEEPALIVE int tidora_new_game(int host)
{
    if (!tidora::WebFrontEnd::hostRegistered(host))
        return tidora::refuse(tidora::Refusal::noSuchHost);
    auto& all = tidora::games();
    all.push_back(std::make_unique<WebGame>(host));
    return static_cast<int>(all.size()) - 1;
}

// The viewport in CSS pixels; a size no screen has (1e9, negative, not a number) is refused, as it
// would ask the page for a canvas no browser keeps.
EMSCRIPTEN_KEEPALIVE int tidora_fit_view(int g, double width, double height)
{
    return onGame(g, [&](WebGame& game) {
        if (!tidora::isViewSide(width) || !tidora::isViewSide(height))
            return tidora::refuse(tidora::Refusal::noScreenSize);
        game.fitView(width, height);
        return done;
    });
}

// Room for a text of that many UTF-8 bytes and its closing zero, which the page fills before the
// call that reads it: its address, or a refusal for a length over 4096 bytes or under 0.
EMSCRIPTEN_KEEPALIVE int tidora_text_room(int bytes)
{
    if (bytes < 0 || bytes > tidora::largestHandedIn)
        return tidora::refuse(tidora::Refusal::outOfRange);
    std::string& room = tidora::handedIn();
    room.assign(static_cast<std::size_t>(bytes) + 1, '\0');
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(room.data()));
}

// The player's languages, best first, one a line, as the page wrote them into the text room: the
// windows to come take the first the game has. The language chosen, as its place in the codes'
// "languages".
EMSCRIPTEN_KEEPALIVE int tidora_choose_language(int g)
{
    return onGame(g, [](WebGame& game) {
        const std::string& room = tidora::handedIn();
        return game.chooseLanguage(std::string_view(room.c_str()));
    });
}

EMSCRIPTEN_KEEPALIVE int tidora_start(int g)
{
    return onGame(g, [](WebGame& game) {
        game.start();
        return done;
    });
}

EMSCRIPTEN_KEEPALIVE int tidora_pointer_press(int g, double x, double y, int button, int pointer)
{
    return withCode(g, tidora::pointerButtonCodes, button, [&](WebGame& game, tidora::PointerButton pressed) {
        game.pointerPress(x, y, pressed, pointer);
        return done;
    });
}

EMSCRIPTEN_KEEPALIVE int tidora_pointer_release(int g, double x, double y, int button, int pointer)
{
    return withCode(g, tidora::pointerButtonCodes, button,
                    [&](WebGame& game, tidora::PointerButton released) {
                        game.pointerRelease(x, y, released, pointer);
                        return done;
                    });
}

EMSCRIPTEN_KEEPALIVE int tidora_pointer_cancel(int g, int pointer)
{
    return onGame(g, [&](WebGame& game) {
        game.pointerCancel(pointer);
        return done;
    });
}

// Any number: a hole that is not shown and enabled takes no press.
EMSCRIPTEN_KEEPALIVE int tidora_press_hole(int g, int index)
{
    return onGame(g, [&](WebGame& game) {
        game.pressHole(index);
        return done;
    });
}

EMSCRIPTEN_KEEPALIVE int tidora_tick(int g, int timer)
{
    return withCode(g, tidora::timerCodes, timer, [](WebGame& game, tidora::TimerName name) {
        game.tick(name);
        return done;
    });
}

EMSCRIPTEN_KEEPALIVE int tidora_press_button(int g, int button)
{
    return withCode(g, tidora::buttonCodes, button, [](WebGame& game, tidora::ButtonName name) {
        game.pressButton(name);
        return done;
    });
}

EMSCRIPTEN_KEEPALIVE int tidora_set_panel_focus(int g, int focused)
{
    return onGame(g, [&](WebGame& game) {
        game.setPanelFocus(focused != 0);
        return done;
    });
}

// 1 when the station panel used the key, 0 when it did not.
EMSCRIPTEN_KEEPALIVE int tidora_key_press(int g, int key, int autoRepeat)
{
    return withCode(g, tidora::keyCodes, key, [&](WebGame& game, tidora::Key name) {
        return game.keyPress(name, autoRepeat != 0) ? 1 : 0;
    });
}

EMSCRIPTEN_KEEPALIVE const char* tidora_view(int g)
{
    WebGame* game = tidora::findGame(g);
    return game != nullptr ? tidora::handOver(game->view()) : nullptr;
}

// Every caption the labels can show, laid out in this game's window: null for a game that does not
// exist, and for a game with no window shown.
EMSCRIPTEN_KEEPALIVE const char* tidora_shown_captions(int g)
{
    WebGame* game = tidora::findGame(g);
    return game != nullptr && game->hasWindow() ? tidora::handOver(game->shownCaptions()) : nullptr;
}

EMSCRIPTEN_KEEPALIVE const char* tidora_buttons()
{
    tidora::JsonText json;
    tidora::writeButtonFaces(json, tidora::designForm());
    return tidora::handOver(json.text());
}

EMSCRIPTEN_KEEPALIVE const char* tidora_codes()
{
    tidora::JsonText json;
    tidora::writeCallCodes(json);
    return tidora::handOver(json.text());
}

} // extern "C"
