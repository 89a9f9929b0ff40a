// A screen reader's view of the running game through Active Accessibility, for the tests under Wine.
// "screen_reader_probe list" prints the client area's children (role, state, name; the panel's
// holes indented under it); "screen_reader_probe press N" does the default action of hole N (1-20);
// "screen_reader_probe watch SECONDS" prints what the game tells screen readers meanwhile (event,
// object, name), "ready" first once it listens. "screen_reader_probe hit X Y" prints what the client
// area answers at a point on the screen: its name and its location (left, top, width, height).
// "screen_reader_probe dialog" waits for the game's message box, prints its text and presses OK.
// "screen_reader_probe screen" prints the screen's size as Windows programs are told it (width height).
#include <oleacc.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

std::string utf8Of(const wchar_t* text)
{
    if (!text)
        return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(length > 0 ? length - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), length, nullptr, nullptr);
    return out;
}

VARIANT childId(long id)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

void describe(IAccessible* object, long id, int depth)
{
    const VARIANT child = childId(id);
    BSTR name = nullptr;
    object->get_accName(child, &name);
    VARIANT role;
    VariantInit(&role);
    object->get_accRole(child, &role);
    VARIANT state;
    VariantInit(&state);
    object->get_accState(child, &state);
    std::printf("%*s%ld\t%ld\t%s\n", depth * 2, "", role.vt == VT_I4 ? role.lVal : -1L,
                state.vt == VT_I4 ? state.lVal : -1L, utf8Of(name).c_str());
    SysFreeString(name);
}

// Each child of an object: simple elements described through the parent, objects through
// themselves, with their own children below them.
void list(IAccessible* object, int depth)
{
    long count = 0;
    object->get_accChildCount(&count);
    for (long id = 1; id <= count; ++id) {
        IDispatch* dispatch = nullptr;
        if (object->get_accChild(childId(id), &dispatch) == S_OK && dispatch) {
            IAccessible* inner = nullptr;
            if (SUCCEEDED(dispatch->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&inner)))) {
                describe(inner, CHILDID_SELF, depth);
                long role = 0;
                VARIANT r;
                VariantInit(&r);
                inner->get_accRole(childId(CHILDID_SELF), &r);
                role = r.vt == VT_I4 ? r.lVal : 0;
                // The panel lists its holes; a button's own text child is left out.
                if (role == ROLE_SYSTEM_GROUPING)
                    list(inner, depth + 1);
                inner->Release();
            }
            dispatch->Release();
        } else {
            describe(object, id, depth);
        }
    }
}

HWND gameWindow = nullptr;

void CALLBACK told(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    if (window != gameWindow)
        return;
    IAccessible* accessible = nullptr;
    VARIANT id;
    VariantInit(&id);
    std::string name = "?";
    if (SUCCEEDED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object), static_cast<DWORD>(child),
                                            &accessible, &id)) &&
        accessible) {
        BSTR text = nullptr;
        if (accessible->get_accName(id, &text) == S_OK)
            name = utf8Of(text);
        SysFreeString(text);
        accessible->Release();
    }
    std::printf("%lx\t%ld\t%s\n", static_cast<unsigned long>(event), static_cast<long>(object), name.c_str());
    std::fflush(stdout);
}

int watch(HWND window, int seconds)
{
    gameWindow = window;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_SHOW, EVENT_OBJECT_NAMECHANGE, nullptr, told, process,
                                         0, WINEVENT_OUTOFCONTEXT);
    if (!hook)
        return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    const UINT_PTR timer = SetTimer(nullptr, 0, static_cast<UINT>(seconds) * 1000, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER && message.wParam == timer)
            break;
        DispatchMessageW(&message);
    }
    UnhookWinEvent(hook);
    return 0;
}

// What the client area finds at a point: a simple element through the client, an object through
// itself.
int hit(IAccessible* client, long x, long y)
{
    VARIANT at;
    VariantInit(&at);
    if (client->accHitTest(x, y, &at) != S_OK)
        return 1;
    IAccessible* object = client;
    long id = CHILDID_SELF;
    if (at.vt == VT_I4) {
        id = at.lVal;
    } else if (at.vt == VT_DISPATCH && at.pdispVal) {
        at.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&object));
        at.pdispVal->Release();
        if (object == client || !object)
            return 1;
    } else {
        return 1;
    }
    BSTR name = nullptr;
    object->get_accName(childId(id), &name);
    long left = 0, top = 0, width = 0, height = 0;
    object->accLocation(&left, &top, &width, &height, childId(id));
    std::printf("%s\t%ld\t%ld\t%ld\t%ld\n", utf8Of(name).c_str(), left, top, width, height);
    SysFreeString(name);
    if (object != client)
        object->Release();
    return 0;
}

// The game's message box (a dialog titled "tidora"): its text, then OK pressed.
int dialog()
{
    HWND box = nullptr;
    for (int tries = 0; tries < 150 && !box; ++tries) {
        box = FindWindowW(L"#32770", L"tidora");
        if (!box)
            Sleep(100);
    }
    if (!box) {
        std::fprintf(stderr, "screen_reader_probe: no message box\n");
        return 1;
    }
    // The text is the longest of the box's static controls (the icon's has none); Windows and
    // Wine number that control differently.
    std::wstring longest;
    EnumChildWindows(
        box,
        [](HWND child, LPARAM found) -> BOOL {
            wchar_t kind[16] = {};
            GetClassNameW(child, kind, 16);
            wchar_t text[8192] = {};
            GetWindowTextW(child, text, 8192);
            auto& longest = *reinterpret_cast<std::wstring*>(found);
            if (_wcsicmp(kind, L"Static") == 0 && std::wcslen(text) > longest.size())
                longest = text;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&longest));
    std::printf("%s\n", utf8Of(longest.c_str()).c_str());
    std::fflush(stdout);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    if (std::strcmp(argv[1], "dialog") == 0)
        return dialog();
    if (std::strcmp(argv[1], "screen") == 0) {
        std::printf("%d %d\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
        return 0;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HWND window = nullptr;
    for (int tries = 0; tries < 50 && !window; ++tries) {
        window = FindWindowW(L"tidora window", L"tidora");
        if (!window)
            Sleep(100);
    }
    if (!window) {
        std::fprintf(stderr, "screen_reader_probe: no tidora window\n");
        return 1;
    }
    IAccessible* client = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&client)))) {
        std::fprintf(stderr, "screen_reader_probe: the window answers no IAccessible\n");
        return 1;
    }
    int status = 0;
    if (std::strcmp(argv[1], "watch") == 0 && argc == 3) {
        status = watch(window, std::atoi(argv[2]));
    } else if (std::strcmp(argv[1], "hit") == 0 && argc == 4) {
        status = hit(client, std::atol(argv[2]), std::atol(argv[3]));
    } else if (std::strcmp(argv[1], "list") == 0) {
        describe(client, CHILDID_SELF, 0);
        list(client, 1);
    } else if (std::strcmp(argv[1], "press") == 0 && argc == 3) {
        // The panel is the object whose role is a grouping; hole N is its child N while all show.
        status = 1;
        long count = 0;
        client->get_accChildCount(&count);
        for (long id = 1; id <= count; ++id) {
            IDispatch* dispatch = nullptr;
            if (client->get_accChild(childId(id), &dispatch) != S_OK || !dispatch)
                continue;
            IAccessible* inner = nullptr;
            dispatch->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&inner));
            dispatch->Release();
            if (!inner)
                continue;
            VARIANT role;
            VariantInit(&role);
            inner->get_accRole(childId(CHILDID_SELF), &role);
            if (role.vt == VT_I4 && role.lVal == ROLE_SYSTEM_GROUPING)
                status = SUCCEEDED(inner->accDoDefaultAction(childId(std::atol(argv[2])))) ? 0 : 1;
            inner->Release();
        }
    }
    client->Release();
    CoUninitialize();
    return status;
}
