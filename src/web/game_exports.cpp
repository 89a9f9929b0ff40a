// The game as the page sees it: numbered games behind plain exported calls, each call answered by
// one view of the window as JSON text (read by js/engine.js).
#include "core/design.h"
#include "web/json_text.h"
#include "web/web_game.h"
#include "web/window_view.h"

#include <emscripten/emscripten.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tidora {

namespace {

// Every game the page has made, by number; the page makes one and keeps it.
std::vector<std::unique_ptr<WebGame>>& games()
{
    static std::vector<std::unique_ptr<WebGame>> all;
    return all;
}

WebGame& game(int number)
{
    return *games().at(static_cast<std::size_t>(number));
}

// The last text handed to the page: it stays readable until the next call that returns one.
const char* handOver(std::string text)
{
    static std::string last;
    last = std::move(text);
    return last.c_str();
}

} // namespace

} // namespace tidora

// The calls the page makes (js/engine.js wraps them as the class Game). Flags are 0 or 1; texts
// come back as JSON, valid until the next call that returns text.
extern "C" {

using tidora::game;

EMSCRIPTEN_KEEPALIVE int tidora_new_game(int host)
{
    auto& all = tidora::games();
    all.push_back(std::make_unique<tidora::WebGame>(host));
    return static_cast<int>(all.size()) - 1;
}

EMSCRIPTEN_KEEPALIVE void tidora_fit_view(int g, double width, double height)
{
    game(g).fitView(width, height);
}

EMSCRIPTEN_KEEPALIVE void tidora_start(int g)
{
    game(g).start();
}

EMSCRIPTEN_KEEPALIVE void tidora_pointer_press(int g, double x, double y, int left, int pointer)
{
    game(g).pointerPress(x, y, left != 0, pointer);
}

EMSCRIPTEN_KEEPALIVE void tidora_pointer_release(int g, double x, double y, int left, int pointer)
{
    game(g).pointerRelease(x, y, left != 0, pointer);
}

EMSCRIPTEN_KEEPALIVE void tidora_pointer_cancel(int g, int pointer)
{
    game(g).pointerCancel(pointer);
}

EMSCRIPTEN_KEEPALIVE void tidora_press_hole(int g, int index)
{
    game(g).pressHole(index);
}

EMSCRIPTEN_KEEPALIVE void tidora_tick(int g, int timer)
{
    game(g).tick(timer);
}

EMSCRIPTEN_KEEPALIVE void tidora_press_button(int g, int button)
{
    game(g).pressButton(button);
}

EMSCRIPTEN_KEEPALIVE void tidora_set_panel_focus(int g, int focused)
{
    game(g).setPanelFocus(focused != 0);
}

EMSCRIPTEN_KEEPALIVE int tidora_key_press(int g, int key, int autoRepeat)
{
    return game(g).keyPress(key, autoRepeat != 0) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* tidora_view(int g)
{
    return tidora::handOver(game(g).view());
}

EMSCRIPTEN_KEEPALIVE const char* tidora_buttons()
{
    tidora::JsonText json;
    tidora::writeButtonFaces(json, tidora::designForm());
    return tidora::handOver(json.text());
}

} // extern "C"
