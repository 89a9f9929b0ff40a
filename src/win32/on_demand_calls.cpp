// Loading shell32, oleacc and oleaut32, and starting COM, when first needed.
#include "win32/on_demand_calls.h"

#include <objbase.h>

namespace tidora::win32 {

namespace {

template <typename Function> Function find(const wchar_t* library, const char* name)
{
    HMODULE module = GetModuleHandleW(library);
    if (!module)
        module = LoadLibraryW(library); // kept for the life of the program
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-function-type"
    return module ? reinterpret_cast<Function>(GetProcAddress(module, name)) : nullptr;
#pragma GCC diagnostic pop
}

} // namespace

bool comReady()
{
    // Single-threaded apartment: the window's thread, as screen readers and the shell expect.
    static const bool ready = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    return ready;
}

bool shellExecute(HWND owner, const wchar_t* verb, const wchar_t* file)
{
    comReady(); // the shell may hand the request to COM objects
    using Execute =
        HINSTANCE(WINAPI*)(HWND, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, INT);
    static const auto execute = find<Execute>(L"shell32.dll", "ShellExecuteW");
    // Above 32 is success, as ShellExecuteW reports it.
    return execute &&
           reinterpret_cast<INT_PTR>(execute(owner, verb, file, nullptr, nullptr, SW_SHOWNORMAL)) > 32;
}

LRESULT lresultFromObject(REFIID iid, WPARAM flags, IUnknown* object)
{
    using FromObject = LRESULT(WINAPI*)(REFIID, WPARAM, IUnknown*);
    static const auto fromObject = find<FromObject>(L"oleacc.dll", "LresultFromObject");
    return fromObject && comReady() ? fromObject(iid, flags, object) : 0;
}

HRESULT accessibleObjectFromWindow(HWND window, DWORD objectId, REFIID iid, void** object)
{
    using FromWindow = HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**);
    static const auto fromWindow = find<FromWindow>(L"oleacc.dll", "AccessibleObjectFromWindow");
    *object = nullptr;
    return fromWindow && comReady() ? fromWindow(window, objectId, iid, object) : E_NOTIMPL;
}

BSTR allocatedString(const wchar_t* text, UINT length)
{
    using Allocate = BSTR(WINAPI*)(const OLECHAR*, UINT);
    static const auto allocate = find<Allocate>(L"oleaut32.dll", "SysAllocStringLen");
    return allocate ? allocate(text, length) : nullptr;
}

} // namespace tidora::win32
