// The game window on screen: paints the session's paint list, hosts the buttons, forwards input.
#pragma once

#include "core/commands/home_page_opening.h"
#include "core/session.h"
#include "win32/caption_painter.h"
#include "win32/faces.h"
#include "win32/held_keys.h"
#include "win32/picture_book.h"
#include "win32/window_scale.h"

#include <windows.h>

#include <array>
#include <memory>
#include <optional>

namespace tidora::win32 {

class AccessibleWindow;

// What a window draws with, shared by every window of the program.
struct Painters {
    Faces& faces;
    CaptionPainter& captions;
    PictureBook& pictures;
};

class FormWindow {
  public:
    // The window of the session's current form, centred on the monitor's work area and not yet
    // shown.
    FormWindow(HINSTANCE instance, Session& session, Painters painters, HMONITOR monitor);
    ~FormWindow();
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    [[nodiscard]] HWND handle() const { return window_; }
    [[nodiscard]] const WindowScale& scale() const { return scale_; }

    // Shows the window, active, with the focus on the first button.
    void show();
    // The window is going: it stops drawing the session's form and forwarding input, and hides.
    void unload();
    [[nodiscard]] bool isUnloaded() const { return unloaded_; }

    // Draws a box of the form again (twips); once the current event is handled, the window
    // follows with what is not painting (the panel's place in the focus chain, screen readers).
    void repaint(const Box& box);

    // Keyboard play before the message is dispatched: Tab through the focus chain, keys for the
    // station panel, a held key pressing once. Whether the message was used up.
    bool preTranslate(const MSG& message);

    // Shows a notice along the bottom edge of the client area for its time, over the game, which
    // goes on beneath it: clicks pass through it, and it never takes the focus. Its text is put
    // in the window's language.
    void showNotice(const Notice& design);

    // Whether the message is for this window or one of its buttons.
    [[nodiscard]] bool owns(HWND window) const;

    // Registers the game window's class once.
    static void registerClass(HINSTANCE instance);

    // For the window procedure.
    void adopt(HWND window) { window_ = window; }
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

  private:
    // Sizes the window for a monitor's density and work area; centred on the work area, or with
    // its frame's top-left corner where Windows suggests when it moved to another monitor.
    void place(HMONITOR monitor, int dpi, const POINT* corner = nullptr);
    void createButtons();
    void layOutButtons();
    void layOutNotice();
    void paint();
    void paintControl(HDC dc, ControlRef ref);
    void paintFocusRing(HDC dc, const PixelRect& ring);
    void drawGraphicalButton(const DRAWITEMSTRUCT& item);
    void followSession();
    void moveFocus(int step);
    [[nodiscard]] int buttonIndexOf(HWND window) const;
    void forwardPointer(bool press, LPARAM at, PointerButton button);

    Session& session_;
    Painters painters_;
    HWND window_ = nullptr;
    std::array<HWND, buttonCount> buttons_{};
    HWND notice_ = nullptr; // made when first shown
    std::optional<Notice> noticeShown_;
    WindowScale scale_;
    HeldKeys held_;
    HWND focusBeforeDeactivation_ = nullptr;
    std::unique_ptr<AccessibleWindow> accessible_;
    bool unloaded_ = false;
    bool followPending_ = false;
};

} // namespace tidora::win32
