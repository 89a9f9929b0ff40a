// Painting, input forwarding, the push buttons and the focus chain of the game window.
#include "win32/form_window.h"

#include "core/design.h"
#include "win32/accessible_window.h"
#include "win32/monitor_dpi.h"
#include "win32/wide_text.h"
#include "win32/window_messages.h"
#include "win32/window_procedure.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace tidora::win32 {

namespace {

constexpr wchar_t className[] = L"tidora window";
// WS_CLIPCHILDREN keeps paint() from drawing over the buttons and the notice. place() passes this
// same style to frameAround, so the frame it measures matches the created window.
constexpr DWORD windowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD windowExStyle = 0;
// Button i gets control id firstButtonId + i, and WM_COMMAND subtracts it back out: id 102 is
// button index 2.
constexpr int firstButtonId = 100;

// Only the arrows, Space and Enter become game keys. Any other key gives nullopt, and preTranslate
// leaves it to normal dispatch.
std::optional<Key> gameKeyOf(WPARAM key)
{
    switch (key) {
    case VK_LEFT:
        return Key::left;
    case VK_RIGHT:
        return Key::right;
    case VK_UP:
        return Key::up;
    case VK_DOWN:
        return Key::down;
    case VK_SPACE:
        return Key::space;
    case VK_RETURN:
        return Key::enter;
    default:
        return std::nullopt;
    }
}

// The high bit of GetKeyState is set while the key is down, as of the message being processed.
bool held(int key)
{
    return (GetKeyState(key) & 0x8000) != 0;
}

// The stock DC brush takes its colour from SetDCBrushColor, so no brush is created or freed per
// fill.
void fill(HDC dc, const PixelRect& rect, Colour colour)
{
    SetDCBrushColor(dc, colour); // COLORREF packs red, green and blue as the window's colours do
    const RECT r{rect.left, rect.top, rect.right, rect.bottom};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// A frame of the given width just inside the rectangle.
void frame(HDC dc, const PixelRect& r, int width, Colour colour)
{
    // The top and bottom bands run the full width, and the sides fill only between them. Each
    // pixel is painted once: for r = 0..10 and width 2, the top covers rows 0–2, the bottom rows
    // 8–10, and the left columns 0–2 over rows 2–8.
    fill(dc, {r.left, r.top, r.right, r.top + width}, colour);
    fill(dc, {r.left, r.bottom - width, r.right, r.bottom}, colour);
    fill(dc, {r.left, r.top + width, r.left + width, r.bottom - width}, colour);
    fill(dc, {r.right - width, r.top + width, r.right, r.bottom - width}, colour);
}

// Edges are half-open: rectangles that only touch do not intersect, so a control ending exactly
// where the dirty area starts is skipped.
bool intersects(const PixelRect& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A design stroke is scaled, rounded and kept at least one pixel wide. For example, 2 at factor
// 1.25 gives lround(2.5) = 3, and 1 at factor 0.4 rounds to 0 and becomes 1.
int strokeOf(const WindowScale& scale, double pixels)
{
    return std::max(1, static_cast<int>(std::lround(pixels * scale.factor())));
}

} // namespace

// This must run before any FormWindow is constructed, since the constructor creates its window by
// className.
void FormWindow::registerClass(HINSTANCE instance)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    // No CS_DBLCLKS: quick clicks on a hole are clicks, never double clicks.
    windowClass.style = 0;
    windowClass.lpfnWndProc = ownedWindowProcedure<FormWindow>;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    windowClass.lpszClassName = className;
    RegisterClassExW(&windowClass);
}

// The order matters: the buttons must exist before the accessible wrapper copies their handles,
// and before place() lays them out. place() gives the window its real size and position. Creation
// passes this object as the creation parameter.
FormWindow::FormWindow(HINSTANCE instance, Session& session, Painters painters, HMONITOR monitor)
    : session_(session), painters_(painters)
{
    const std::wstring title = wideOf(session_.form().caption);
    // The default position and size are replaced by place() below.
    window_ = CreateWindowExW(windowExStyle, className, title.c_str(), windowStyle, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, this);
    createButtons();
    accessible_ = std::make_unique<AccessibleWindow>(window_, session_, scale_, buttons_);
    place(monitor, dpiOfMonitor(monitor));
    // Focus rectangles show from the start, as on the other desktops, not only once a key is used.
    SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
}

// unloaded_ is set first, so handlers reached while the window is destroyed (focus loss, sizing)
// leave the session alone. detach() makes screen readers see the window as gone.
FormWindow::~FormWindow()
{
    unloaded_ = true;
    if (accessible_)
        accessible_->detach();
    if (window_) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

// The factor is chosen so the framed window fits the monitor's work area at this dpi. The client
// area is then the design size at that factor. Without a corner the window is centred;
// WM_DPICHANGED passes the suggested corner. scale_ is set before SetWindowPos, because the
// WM_SIZE that follows converts the new client size to twips with it.
void FormWindow::place(HMONITOR monitor, int dpi, const POINT* corner)
{
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(monitor, &info);
    const PixelRect work{info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
    // The frame around an empty rectangle gives just the thickness of the borders and caption that
    // the style adds.
    const RECT none{0, 0, 0, 0};
    const RECT border = frameAround(none, windowStyle, windowExStyle, dpi);
    const int frameWidth = border.right - border.left;
    const int frameHeight = border.bottom - border.top;
    scale_ = WindowScale(fittingFactor(dpi, work.width(), work.height(), frameWidth, frameHeight));
    const RECT client{0, 0, scale_.pixels(designClientWidth), scale_.pixels(designClientHeight)};
    const RECT outer = frameAround(client, windowStyle, windowExStyle, dpi);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    const DevicePoint centred = centredOn(work, width, height);
    layOutButtons();
    layOutNotice();
    SetWindowPos(window_, nullptr, corner ? corner->x : centred.x, corner ? corner->y : centred.y, width,
                 height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Buttons are created in buttonTable order, which is what lets WM_COMMAND cast an index straight
// to ButtonName. They start at zero size; layOutButtons gives them their place and font.
void FormWindow::createButtons()
{
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE));
    for (std::size_t i = 0; i < buttonTable.size(); ++i) {
        // The table entry's member pointer picks which of the form's buttons this is.
        const CommandButton& model = session_.form().*buttonTable[i].button;
        const std::wstring caption = wideOf(model.caption);
        // A graphical button paints its face in its own colour: drawn here, not by the system.
        const DWORD kind = model.style == ButtonStyle::graphical ? BS_OWNERDRAW : BS_PUSHBUTTON;
        buttons_[i] = CreateWindowExW(
            0, L"BUTTON", caption.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | kind, 0, 0, 0, 0, window_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(firstButtonId + static_cast<int>(i))), instance,
            nullptr);
    }
}

// Faces caches fonts by face, em and weight, so repeated layouts reuse one HFONT. FALSE skips a
// redraw, since SetWindowPos follows.
void FormWindow::layOutButtons()
{
    for (std::size_t i = 0; i < buttonTable.size(); ++i) {
        const CommandButton& model = session_.form().*buttonTable[i].button;
        const PixelRect r = scale_.rectOf(model.box);
        SendMessageW(buttons_[i], WM_SETFONT,
                     reinterpret_cast<WPARAM>(painters_.faces.font(model.font, scale_.factor())), FALSE);
        SetWindowPos(buttons_[i], nullptr, r.left, r.top, r.width(), r.height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// The static control is created once and only retitled afterwards. Setting the timer with the same
// id replaces any running one, so a second notice restarts the countdown. EVENT_SYSTEM_ALERT lets
// screen readers announce it.
void FormWindow::showNotice(const Notice& design)
{
    if (unloaded_)
        return;
    // In the language the window was built in, as everything else it shows.
    const Notice notice = noticeIn(design, session_.form().language);
    const std::wstring text = wideOf(notice.text);
    if (!notice_) {
        // No SS_NOTIFY: the line lets every click through to the game beneath it.
        notice_ =
            CreateWindowExW(0, L"STATIC", text.c_str(), WS_CHILD | SS_CENTER | SS_CENTERIMAGE | SS_NOPREFIX,
                            0, 0, 0, 0, window_, nullptr,
                            reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE)), nullptr);
    } else {
        SetWindowTextW(notice_, text.c_str());
    }
    noticeShown_ = notice;
    layOutNotice();
    SetWindowPos(notice_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SetTimer(window_, static_cast<UINT_PTR>(WindowTimer::noticeGoes), static_cast<UINT>(notice.shownMs),
             nullptr);
    NotifyWinEvent(EVENT_SYSTEM_ALERT, notice_, OBJID_CLIENT, CHILDID_SELF);
}

// The notice spans the full client width along the bottom edge, at its design height scaled. It
// does nothing until a notice has been shown. place() and WM_SIZE both call it, so the notice
// follows every resize.
void FormWindow::layOutNotice()
{
    if (!notice_ || !noticeShown_)
        return;
    RECT client{};
    GetClientRect(window_, &client);
    const int height = scale_.pixels(noticeShown_->height);
    SendMessageW(notice_, WM_SETFONT,
                 reinterpret_cast<WPARAM>(painters_.faces.font(noticeShown_->font, scale_.factor())), FALSE);
    SetWindowPos(notice_, nullptr, 0, client.bottom - height, client.right, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::show()
{
    ShowWindow(window_, SW_SHOWNORMAL);
    SetForegroundWindow(window_);
    SetFocus(buttons_[0]);
    UpdateWindow(window_);
}

// unload() hides the window instead of destroying it. Until the destructor runs, paint() fills it
// pale cyan, and handlers that would reach the session are skipped.
void FormWindow::unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    accessible_->detach();
    ShowWindow(window_, SW_HIDE);
}

// True for the window itself and its direct children: the buttons and the notice.
bool FormWindow::owns(HWND window) const
{
    return window && (window == window_ || GetParent(window) == window_);
}

int FormWindow::buttonIndexOf(HWND window) const
{
    const auto found = std::find(buttons_.begin(), buttons_.end(), window);
    return found == buttons_.end() ? -1 : static_cast<int>(found - buttons_.begin());
}

// Several repaints within one message collapse into a single posted followSession, held back by
// followPending_. For example, three repaints in one key press post one message.
void FormWindow::repaint(const Box& box)
{
    if (unloaded_)
        return;
    const PixelRect r = scale_.rectOf(box);
    // A pixel more each side: the edges round one by one.
    const RECT dirty{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1};
    InvalidateRect(window_, &dirty, FALSE);
    if (!followPending_) {
        followPending_ = true;
        PostMessageW(window_, messageId(OwnMessage::followSession), 0, 0);
    }
}

// The flag is cleared first, so a repaint made while following posts a fresh message.
void FormWindow::followSession()
{
    followPending_ = false;
    if (unloaded_)
        return;
    // The last hole went with the focus on the panel: the focus moves on round the chain.
    if (GetFocus() == window_ && !session_.panelInFocusChain())
        SetFocus(buttons_[0]);
    accessible_->follow();
}

// The stops are the buttons in table order, then the panel while it takes focus. Wrapping with
// four stops: from 3 with step 1 gives 0, and from 0 with step -1 gives ((-1 % 4) + 4) % 4 = 3. If
// focus is at no stop, forward lands on the first stop and backward on the last.
void FormWindow::moveFocus(int step)
{
    std::vector<HWND> stops(buttons_.begin(), buttons_.end());
    if (session_.panelInFocusChain())
        stops.push_back(window_); // the station panel
    const auto found = std::find(stops.begin(), stops.end(), GetFocus());
    const int count = static_cast<int>(stops.size());
    const int from =
        found == stops.end() ? (step > 0 ? count - 1 : 0) : static_cast<int>(found - stops.begin());
    SetFocus(stops[static_cast<std::size_t>(((from + step) % count + count) % count)]);
}

// Returning true means the key is consumed and is not dispatched. Key-ups only update held_ and
// always pass on.
bool FormWindow::preTranslate(const MSG& message)
{
    if (unloaded_ || !owns(message.hwnd))
        return false;
    switch (message.message) {
    case WM_KEYUP:
    case WM_SYSKEYUP:
        held_.release(static_cast<unsigned>(message.wParam));
        return false;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        break;
    default:
        return false;
    }
    // Bit 30 of lParam is set when the key was already down; held_ combines it with its own record
    // into repeat.
    const bool repeat =
        held_.press(static_cast<unsigned>(message.wParam), (message.lParam & (1L << 30)) != 0);
    const bool control = held(VK_CONTROL);
    const bool alt = held(VK_MENU);
    // System keys and Ctrl or Alt chords go on to the system unchanged.
    if (message.message == WM_SYSKEYDOWN || control || alt)
        return false;
    // Tab is always consumed, but only a fresh press moves the focus; held Tab repeats do nothing.
    if (message.wParam == VK_TAB) {
        if (!repeat)
            moveFocus(held(VK_SHIFT) ? -1 : 1);
        return true;
    }
    HWND focus = GetFocus();
    // With the panel focused, game keys go to the session. Shifted keys and other keys are
    // dispatched normally.
    if (focus == window_) {
        const std::optional<Key> key = gameKeyOf(message.wParam);
        if (!key || held(VK_SHIFT))
            return false;
        session_.keyPress(*key, repeat);
        return true;
    }
    const int button = buttonIndexOf(focus);
    if (button < 0 || (message.wParam != VK_SPACE && message.wParam != VK_RETURN))
        return false;
    // A held key presses a button once: its repeats never reach the button.
    if (repeat)
        return true;
    if (message.wParam == VK_RETURN) {
        // Enter presses the focused button only; no button is the window's default.
        SendMessageW(focus, BM_CLICK, 0, 0);
        return true;
    }
    return false; // Space: the button presses itself, on release
}

// Client pixels become twips at the current scale. Capture ensures a release outside the window
// still reaches the session.
void FormWindow::forwardPointer(bool press, LPARAM at, PointerButton button)
{
    if (unloaded_)
        return;
    const double x = scale_.twipsOf(GET_X_LPARAM(at));
    const double y = scale_.twipsOf(GET_Y_LPARAM(at));
    if (press) {
        SetCapture(window_);
        session_.pointerPress(x, y, button);
    } else {
        if (GetCapture() == window_)
            ReleaseCapture();
        session_.pointerRelease(x, y, button);
    }
}

LRESULT FormWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1; // painted whole in WM_PAINT, from one off-screen picture
    case WM_PAINT:
        paint();
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        forwardPointer(message == WM_LBUTTONDOWN, lParam, PointerButton::left);
        return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        forwardPointer(message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN, lParam, PointerButton::other);
        return 0;
    case WM_COMMAND: {
        // Ids outside the button range, such as the notice's id 0, give an index outside
        // 0..buttonCount and are ignored.
        const int index = LOWORD(wParam) - firstButtonId;
        const WORD code = HIWORD(wParam);
        // A quick second click on an owner-drawn button arrives as BN_DOUBLECLICKED, so it counts
        // as a press too.
        if (index >= 0 && index < buttonCount && (code == BN_CLICKED || code == BN_DOUBLECLICKED) &&
            !unloaded_)
            session_.pressButton(static_cast<ButtonName>(index));
        return 0;
    }
    case WM_DRAWITEM:
        drawGraphicalButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_SIZE:
        // A minimised window reports a zero client size, which is not passed to the session.
        if (!unloaded_ && wParam != SIZE_MINIMIZED)
            session_.setClientSize(scale_.twipsOf(LOWORD(lParam)), scale_.twipsOf(HIWORD(lParam)));
        layOutNotice();
        return 0;
    case WM_CTLCOLORSTATIC:
        // The notice's text and background come from the shown notice; the returned DC brush
        // paints its background.
        if (noticeShown_ && reinterpret_cast<HWND>(lParam) == notice_) {
            const HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, noticeShown_->textColour);
            SetBkColor(dc, noticeShown_->backColour);
            SetDCBrushColor(dc, noticeShown_->backColour);
            return reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
        }
        break;
    case WM_TIMER:
        if (wParam == static_cast<UINT_PTR>(WindowTimer::noticeGoes)) {
            // Killing the timer on its first tick makes the notice a one-shot.
            KillTimer(window_, wParam);
            if (notice_)
                ShowWindow(notice_, SW_HIDE);
            return 0;
        }
        break;
    case WM_ACTIVATE:
        // A nonzero HIWORD means the window is minimised, and focus is not restored then.
        if (LOWORD(wParam) == WA_INACTIVE) {
            focusBeforeDeactivation_ = GetFocus();
        } else if (!HIWORD(wParam)) {
            // Back to where the focus was, as a dialog does; the window itself only while it is
            // the station panel's stop.
            HWND back = owns(focusBeforeDeactivation_) ? focusBeforeDeactivation_ : buttons_[0];
            if (back == window_ && !session_.panelInFocusChain())
                back = buttons_[0];
            SetFocus(back);
        }
        return 0;
    // The window itself takes focus only as the panel's stop; otherwise focus passes straight to
    // the first button.
    case WM_SETFOCUS:
        if (!unloaded_) {
            if (session_.panelInFocusChain())
                session_.setPanelFocus(true);
            else
                SetFocus(buttons_[0]);
        }
        return 0;
    case WM_KILLFOCUS:
        // Key-ups go elsewhere once focus leaves, so every key is marked released here.
        held_.releaseAll();
        if (!unloaded_)
            session_.setPanelFocus(false);
        return 0;
    case WM_SETTINGCHANGE:
        if (wParam == SPI_SETCLIENTAREAANIMATION && !unloaded_)
            session_.motionSettingChanged();
        break;
    case WM_DPICHANGED: {
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        HMONITOR monitor = MonitorFromRect(suggested, MONITOR_DEFAULTTONEAREST);
        const POINT corner{suggested->left, suggested->top};
        // HIWORD of wParam is the new dpi. The suggested rectangle's corner is kept, but place()
        // computes the size itself.
        place(monitor, HIWORD(wParam), &corner);
        InvalidateRect(window_, nullptr, FALSE);
        return 0;
    }
    case WM_GETOBJECT:
        if (accessible_) {
            if (const std::optional<LRESULT> answer = accessible_->answer(wParam, lParam))
                return *answer;
        }
        break;
    case messageId(OwnMessage::followSession):
        followSession();
        return 0;
    case WM_CLOSE:
        if (!unloaded_)
            session_.closeWindow();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void FormWindow::paint()
{
    PAINTSTRUCT ps;
    HDC screen = BeginPaint(window_, &ps);
    const RECT dirty = ps.rcPaint;
    const int width = dirty.right - dirty.left;
    const int height = dirty.bottom - dirty.top;
    if (width > 0 && height > 0) {
        // Everything is drawn off screen first, then shown at once: no flicker.
        HDC canvas = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
        HGDIOBJ old = SelectObject(canvas, bitmap);
        // The bitmap covers only the dirty rectangle. Shifting the viewport lets all drawing use
        // client coordinates.
        SetViewportOrgEx(canvas, -dirty.left, -dirty.top, nullptr);
        const Colour back = unloaded_ ? colours::paleCyan : session_.form().backColor;
        fill(canvas, {dirty.left, dirty.top, dirty.right, dirty.bottom}, back);
        if (!unloaded_) {
            // Controls are painted in paint-list order, later ones over earlier ones. Those wholly
            // outside the dirty area are skipped.
            for (const ControlRef ref : session_.paintList()) {
                if (intersects(scale_.rectOf(boxOf(session_.form(), ref)), dirty))
                    paintControl(canvas, ref);
            }
            if (const std::optional<Box> ring = session_.focusRing())
                paintFocusRing(canvas, scale_.rectOf(*ring));
        }
        BitBlt(screen, dirty.left, dirty.top, width, height, canvas, dirty.left, dirty.top, SRCCOPY);
        SelectObject(canvas, old);
        DeleteObject(bitmap);
        DeleteDC(canvas);
    }
    EndPaint(window_, &ps);
}

void FormWindow::paintControl(HDC dc, ControlRef ref)
{
    const Form& form = session_.form();
    const PixelRect box = scale_.rectOf(boxOf(form, ref));
    const GraphicView control = graphicOf(form, ref);
    if (const auto* const* shape = std::get_if<const Shape*>(&control)) {
        fill(dc, box, (*shape)->backColor);
        frame(dc, box, strokeOf(scale_, 1), (*shape)->borderColor);
    } else if (const auto* const* picture = std::get_if<const PictureBox*>(&control)) {
        // The bitmap is requested at the box's pixel size; if there is none, the picture is left
        // undrawn.
        HBITMAP bitmap = painters_.pictures.bitmap((*picture)->picture, box.width(), box.height());
        if (!bitmap)
            return;
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(source, bitmap);
        // AC_SRC_ALPHA blends each pixel by its own alpha, which AlphaBlend requires to be
        // premultiplied.
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        AlphaBlend(dc, box.left, box.top, box.width(), box.height(), source, 0, 0, box.width(), box.height(),
                   blend);
        SelectObject(source, old);
        DeleteDC(source);
    } else if (const auto* const* label = std::get_if<const Label*>(&control)) {
        if ((*label)->backStyle == BackStyle::opaque)
            fill(dc, box, (*label)->backColor);
        painters_.captions.draw(dc, session_.captionOf(**label), (*label)->foreColor, box, scale_);
    }
}

// The ring's two bands, each two pixels wide, in the core's colours.
void FormWindow::paintFocusRing(HDC dc, const PixelRect& ring)
{
    // At factor 1.5 each band is 3 pixels wide, so the inner band starts 3 pixels in.
    const int band = strokeOf(scale_, 2);
    frame(dc, ring, band, colours::focusRingOuter);
    frame(dc, {ring.left + band, ring.top + band, ring.right - band, ring.bottom - band}, band,
          colours::focusRingInner);
}

void FormWindow::drawGraphicalButton(const DRAWITEMSTRUCT& item)
{
    const int index = buttonIndexOf(item.hwndItem);
    if (index < 0)
        return;
    const CommandButton& model = session_.form().*buttonTable[static_cast<std::size_t>(index)].button;
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    const bool pushed = (item.itemState & ODS_SELECTED) != 0;
    DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
    // The edges stay the system's; the face is the one colour.
    const int edge = strokeOf(scale_, 2);
    fill(dc, {r.left + edge, r.top + edge, r.right - edge, r.bottom - edge}, model.backColor);
    const std::wstring caption = wideOf(model.caption);
    HGDIOBJ old = SelectObject(dc, painters_.faces.font(model.font, scale_.factor()));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    RECT text = r;
    // The caption moves down and right one pixel while pressed, following the sunken edges.
    if (pushed)
        OffsetRect(&text, 1, 1);
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, old);
    // ODS_NOFOCUSRECT is set while the window's UI state hides focus rectangles.
    if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) {
        const int inset = strokeOf(scale_, 4);
        RECT focus{r.left + inset, r.top + inset, r.right - inset, r.bottom - inset};
        DrawFocusRect(dc, &focus);
    }
}

} // namespace tidora::win32
