// Text measurement, timers and window effects handed to the page; repaints kept for its next view.
#include "web/web_front_end.h"

#include "web/call_codes.h"
#include "web/web_faces.h"

#include <emscripten/emscripten.h>

#include <array>

// The page's side of each call: the host registered under the number, strings read from memory.
// clang-format off
EM_JS(int, tidora_host_registered, (int host), {
    return Array.isArray(Module.tidoraHosts) && host >= 0 && Module.tidoraHosts[host] !== undefined ? 1 : 0;
});
// The text goes as a pointer and a byte length, and UTF8ToString reads exactly that many bytes, so
// a string_view that is not zero-terminated can be passed; bold crosses as 0 or 1 and becomes a
// boolean again on the page's side.
EM_JS(double, tidora_host_measure_text, (int host, const char* text, int length, const char* face, int faceLength, int size, int bold), {
    return Module.tidoraHosts[host].measureText(UTF8ToString(text, length), UTF8ToString(face, faceLength), size, bold !== 0);
});
// The result goes into the caller's buffer of two doubles: out is a byte address, and shifting it
// right by 3 gives its index in HEAPF64, whose elements are 8 bytes. Ascent is written first, then
// descent, and faceExtentOf reads them back in that order.
EM_JS(void, tidora_host_face_extent, (int host, const char* face, int faceLength, int size, int bold, double* out), {
    const extent = Module.tidoraHosts[host].faceExtent(UTF8ToString(face, faceLength), size, bold !== 0);
    HEAPF64[out >> 3] = extent.ascent;
    HEAPF64[(out >> 3) + 1] = extent.descent;
});
// This is the same buffer scheme with four doubles, left, top, right and bottom, which is the
// order inkOf unpacks into InkBox.
EM_JS(void, tidora_host_ink, (int host, const char* text, int length, const char* face, int faceLength, int size, int bold, double* out), {
    const ink = Module.tidoraHosts[host].ink(UTF8ToString(text, length), UTF8ToString(face, faceLength), size, bold !== 0);
    HEAPF64[out >> 3] = ink.left;
    HEAPF64[(out >> 3) + 1] = ink.top;
    HEAPF64[(out >> 3) + 2] = ink.right;
    HEAPF64[(out >> 3) + 3] = ink.bottom;
});
EM_JS(double, tidora_host_ink_ascent, (int host, const char* characters, int length, const char* face, int faceLength, int size, int bold), {
    return Module.tidoraHosts[host].inkAscent(UTF8ToString(characters, length), UTF8ToString(face, faceLength), size, bold !== 0);
});
EM_JS(void, tidora_host_show_window, (int host), { Module.tidoraHosts[host].showWindow(); });
EM_JS(void, tidora_host_unload_window, (int host), { Module.tidoraHosts[host].unloadWindow(); });
EM_JS(void, tidora_host_quit, (int host), { Module.tidoraHosts[host].quit(); });
// The host's answer is turned into 1 or 0 here, so openAddress on the C++ side reads any truthy
// return as opened and anything else as not opened.
EM_JS(int, tidora_host_open_address, (int host, const char* address, int length), {
    return Module.tidoraHosts[host].openAddress(UTF8ToString(address, length)) ? 1 : 0;
});
EM_JS(void, tidora_host_start_timer, (int host, int timer, int intervalMs), {
    Module.tidoraHosts[host].startTimer(timer, intervalMs);
});
EM_JS(void, tidora_host_stop_timer, (int host, int timer), { Module.tidoraHosts[host].stopTimer(timer); });
EM_JS(int, tidora_host_prefers_reduced_motion, (int host), {
    return Module.tidoraHosts[host].prefersReducedMotion() ? 1 : 0;
});
// clang-format on

namespace tidora {

// This is true only when Module.tidoraHosts is an array with an entry at this non-negative index.
// The other calls index Module.tidoraHosts[host] without any such check.
bool WebFrontEnd::hostRegistered(int host)
{
    return tidora_host_registered(host) != 0;
}

// The design face is mapped to its cut face's key and the point size to a whole pixel size, so the
// page measures in the face and size it actually draws.
double WebFrontEnd::advanceOf(std::string_view run, const Font& font)
{
    const std::string_view face = keyOf(webFaceOf(font.face));
    return tidora_host_measure_text(host_, run.data(), static_cast<int>(run.size()), face.data(),
                                    static_cast<int>(face.size()), pixelSizeOf(font.points),
                                    font.bold ? 1 : 0);
}

FaceExtent WebFrontEnd::faceExtentOf(const Font& font)
{
    const std::string_view face = keyOf(webFaceOf(font.face));
    std::array<double, 2> extent{};
    tidora_host_face_extent(host_, face.data(), static_cast<int>(face.size()), pixelSizeOf(font.points),
                            font.bold ? 1 : 0, extent.data());
    return {extent[0], extent[1]};
}

InkBox WebFrontEnd::inkOf(std::string_view run, const Font& font)
{
    const std::string_view face = keyOf(webFaceOf(font.face));
    std::array<double, 4> ink{};
    tidora_host_ink(host_, run.data(), static_cast<int>(run.size()), face.data(),
                    static_cast<int>(face.size()), pixelSizeOf(font.points), font.bold ? 1 : 0, ink.data());
    return {ink[0], ink[1], ink[2], ink[3]};
}

double WebFrontEnd::inkAscentOf(std::string_view characters, const Font& font)
{
    const std::string_view face = keyOf(webFaceOf(font.face));
    return tidora_host_ink_ascent(host_, characters.data(), static_cast<int>(characters.size()), face.data(),
                                  static_cast<int>(face.size()), pixelSizeOf(font.points), font.bold ? 1 : 0);
}

// The counter goes up before the page is told, so windowsShown() already reports the new window.
// Pending repaints are dropped because a fresh window is drawn whole.
void WebFrontEnd::showWindow()
{
    ++windowsShown_;
    repaints_.clear();
    tidora_host_show_window(host_);
}

// These boxes belonged to the window that is going away, so they would mean nothing to the next
// one.
void WebFrontEnd::unloadWindow()
{
    repaints_.clear();
    tidora_host_unload_window(host_);
}

void WebFrontEnd::quit()
{
    tidora_host_quit(host_);
}

// homePage_ decides from the current time, in milliseconds from emscripten_get_now, whether this
// request opens anything. If it does not, the page is not called and no notice is set. If the page
// reports failure, the notice waits for one takeNotice.
void WebFrontEnd::openAddress(std::string_view address)
{
    if (!homePage_.opens(emscripten_get_now()))
        return;
    if (tidora_host_open_address(host_, address.data(), static_cast<int>(address.size())) == 0)
        notice_ = &homePageNotOpened;
}

void WebFrontEnd::startTimer(TimerName timer, int intervalMs)
{
    // Start and stop encode through the same timerCodes table, so the page's host matches a stop
    // to its timer.
    tidora_host_start_timer(host_, encode(timerCodes, timer), intervalMs);
}

void WebFrontEnd::stopTimer(TimerName timer)
{
    tidora_host_stop_timer(host_, encode(timerCodes, timer));
}

// The box is only recorded here; the page gets it through takeRepaints when it asks for the view.
void WebFrontEnd::repaint(const Box& box)
{
    repaints_.push_back(box);
}

bool WebFrontEnd::prefersReducedMotion()
{
    return tidora_host_prefers_reduced_motion(host_) != 0;
}

} // namespace tidora
