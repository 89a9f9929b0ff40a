// Resolving the home page's address against the game's own folder.
#include "win32/home_page.h"

#include "win32/wide_text.h"

#include <windows.h>

#include <algorithm>

namespace tidora::win32 {

namespace {

bool hasScheme(std::string_view address)
{
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon < 2) // "C:" is a drive, not a scheme
        return false;
    return std::all_of(address.begin(), address.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
               c == '-' || c == '.';
    });
}

} // namespace

// For example, "/home/index.html" under "C:\tidora" has its slashes turned round and its leading
// backslash dropped, giving "C:\tidora\home\index.html". An empty address gives the folder with a
// separator after it.
std::wstring shellTargetOf(std::string_view address, const std::wstring& folder)
{
    if (hasScheme(address))
        return wideOf(address);
    std::wstring relative = wideOf(address);
    std::replace(relative.begin(), relative.end(), L'/', L'\\');
    while (!relative.empty() && relative.front() == L'\\')
        relative.erase(relative.begin());
    return folder + L"\\" + relative;
}

std::wstring programFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    // A result as long as the buffer means the path was cut short, so the buffer doubles and the
    // call is tried again. A failing call returns 0, which ends the loop with an empty path.
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    // A path with no separator, the empty one included, gives the current folder.
    return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
}

} // namespace tidora::win32
