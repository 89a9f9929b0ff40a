// System calls that only some moments need (the home page, a screen reader), from libraries loaded at their
// first use.
#pragma once

#include <oleacc.h>
#include <windows.h>

namespace tidora::win32 {

// Each loads its library the first time it is called, so that a start-up with no screen reader
// and no click on HP never maps shell32, oleacc or oleaut32. A library that cannot be loaded
// makes the call fail as the system's own would.

// COM on this thread, started the first time something needs it (decoding a picture, a screen
// reader, the shell): a start-up that draws only the carried start screen never pays for it.
// Whether COM can be used.
bool comReady();

// ShellExecuteW from shell32; whether Windows took the request.
bool shellExecute(HWND owner, const wchar_t* verb, const wchar_t* file);

// LresultFromObject and AccessibleObjectFromWindow from oleacc.
LRESULT lresultFromObject(REFIID iid, WPARAM flags, IUnknown* object);
HRESULT accessibleObjectFromWindow(HWND window, DWORD objectId, REFIID iid, void** object);

// SysAllocStringLen from oleaut32: a BSTR the caller (a screen reader) frees.
BSTR allocatedString(const wchar_t* text, UINT length);

// VariantInit's work, which needs no library: an empty VARIANT.
inline void emptyVariant(VARIANT* variant)
{
    variant->vt = VT_EMPTY;
}

} // namespace tidora::win32
