// Window lifetime, timers and text measurement of the Windows front end.
#include "win32/game_host.h"

#include "win32/home_page.h"
#include "win32/on_demand_calls.h"
#include "win32/window_messages.h"
#include "win32/window_procedure.h"

#include <utility>

namespace tidora::win32 {

namespace {

constexpr wchar_t hostClassName[] = L"tidora timers";

UINT_PTR timerIdOf(TimerName timer)
{
    return static_cast<UINT_PTR>(timer) + 1;
}

} // namespace

GameHost::GameHost(HINSTANCE instance, DrawInteger draw, Language language)
    : instance_(instance), faces_(language), metrics_(faces_), captions_(faces_),
      session_(*this, std::move(draw), language)
{
    WNDCLASSEXW hostClass{};
    hostClass.cbSize = sizeof(hostClass);
    hostClass.lpfnWndProc = ownedWindowProcedure<GameHost>;
    hostClass.hInstance = instance;
    hostClass.lpszClassName = hostClassName;
    RegisterClassExW(&hostClass);
    CreateWindowExW(0, hostClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, this);
    FormWindow::registerClass(instance);
    monitor_ = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
}

GameHost::~GameHost()
{
    window_.reset();
    retired_.clear();
    if (timers_)
        DestroyWindow(timers_);
}

int GameHost::run()
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (window_ && window_->preTranslate(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

LRESULT GameHost::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam >= 1 && wParam <= timerCount) {
        session_.tick(static_cast<TimerName>(wParam - 1));
        return 0;
    }
    if (message == messageId(OwnMessage::destroyRetired)) {
        destroyRetired();
        return 0;
    }
    return DefWindowProcW(timers_, message, wParam, lParam);
}

void GameHost::showWindow()
{
    // A new game's window opens on the monitor the last one stood on.
    window_ =
        std::make_unique<FormWindow>(instance_, session_, Painters{faces_, captions_, pictures_}, monitor_);
    window_->show();
}

void GameHost::unloadWindow()
{
    if (!window_)
        return;
    monitor_ = MonitorFromWindow(window_->handle(), MONITOR_DEFAULTTOPRIMARY);
    window_->unload();
    // The window's own message may be under way: it goes once that is over.
    retired_.push_back(std::move(window_));
    PostMessageW(timers_, messageId(OwnMessage::destroyRetired), 0, 0);
}

void GameHost::destroyRetired()
{
    retired_.clear();
}

void GameHost::quit()
{
    // Ends the message loop once the message that unloaded the last window is handled.
    PostQuitMessage(0);
}

void GameHost::openAddress(std::string_view address)
{
    // The time of the press, not of its handling: presses queued while the shell was busy with
    // the first one still belong to its burst.
    if (!homePage_.opens(static_cast<double>(static_cast<DWORD>(GetMessageTime()))))
        return;
    const std::wstring target = shellTargetOf(address, programFolder());
    if (!shellExecute(window_ ? window_->handle() : nullptr, L"open", target.c_str()) && window_)
        window_->showNotice(homePageNotOpened);
}

void GameHost::startTimer(TimerName timer, int intervalMs)
{
    SetTimer(timers_, timerIdOf(timer), static_cast<UINT>(intervalMs), nullptr);
}

void GameHost::stopTimer(TimerName timer)
{
    KillTimer(timers_, timerIdOf(timer));
}

void GameHost::repaint(const Box& box)
{
    if (window_)
        window_->repaint(box);
}

bool GameHost::prefersReducedMotion()
{
    // Windows' switch for animations inside windows (its accessibility settings call it "animation
    // effects"), read when asked: a change counts from the effect's next step.
    BOOL animate = TRUE;
    if (!SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &animate, 0))
        return false;
    return animate == FALSE;
}

} // namespace tidora::win32
