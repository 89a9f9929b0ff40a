// Active Accessibility (IAccessible) for the game window: parts in reading order, the panel with its holes.
#include "win32/accessible_window.h"

#include "core/accessible_names.h"
#include "core/screen_reading.h"
#include "win32/on_demand_calls.h"
#include "win32/wide_text.h"

#include <oleacc.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <vector>

namespace tidora::win32 {

namespace {

HRESULT gone()
{
    return CO_E_OBJNOTCONNECTED;
}

BSTR bstrOf(const std::string& utf8)
{
    const std::wstring wide = wideOf(utf8);
    return allocatedString(wide.data(), static_cast<UINT>(wide.size()));
}

void setInteger(VARIANT* out, LONG value)
{
    emptyVariant(out);
    out->vt = VT_I4;
    out->lVal = value;
}

// The child a navigation reaches among count children numbered from 1: the first or the last from
// the object itself, the next or the previous from one of its children.
std::optional<long> navigated(long direction, bool fromSelf, std::optional<long> fromChild, long count)
{
    long to = 0;
    if (fromSelf && direction == NAVDIR_FIRSTCHILD)
        to = 1;
    else if (fromSelf && direction == NAVDIR_LASTCHILD)
        to = count;
    else if (fromChild && (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN))
        to = *fromChild + 1;
    else if (fromChild && (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP))
        to = *fromChild - 1;
    if (to < 1 || to > count)
        return std::nullopt;
    return to;
}

// The box of a control on the screen, in physical pixels.
RECT screenRectOf(const AccessibleLink& link, const Box& box)
{
    const PixelRect r = link.scale->rectOf(box);
    POINT corner{r.left, r.top};
    ClientToScreen(link.window, &corner);
    return {corner.x, corner.y, corner.x + r.width(), corner.y + r.height()};
}

// IUnknown, IDispatch and the parts of IAccessible that the game's objects answer alike.
class AccessibleBase : public IAccessible {
  public:
    explicit AccessibleBase(std::shared_ptr<AccessibleLink> link) : link_(std::move(link)) {}
    virtual ~AccessibleBase() = default;
    AccessibleBase(const AccessibleBase&) = delete;
    AccessibleBase& operator=(const AccessibleBase&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

    // No type information: screen readers call IAccessible directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override
    {
        return E_NOTIMPL;
    }

    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR* value) override
    {
        *value = nullptr;
        return link_->alive ? S_FALSE : gone();
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT, BSTR* text) override
    {
        *text = nullptr;
        return link_->alive ? S_FALSE : gone();
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* text) override
    {
        *text = nullptr;
        return link_->alive ? S_FALSE : gone();
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override
    {
        *file = nullptr;
        *topic = 0;
        return link_->alive ? S_FALSE : gone();
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* text) override
    {
        *text = nullptr;
        return link_->alive ? S_FALSE : gone();
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selected) override
    {
        emptyVariant(selected);
        return link_->alive ? S_FALSE : gone();
    }
    HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return link_->alive ? S_FALSE : gone(); }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

  protected:
    [[nodiscard]] bool alive() const { return link_->alive; }
    [[nodiscard]] const AccessibleLink& link() const { return *link_; }
    [[nodiscard]] const Form& form() const { return link_->session->form(); }
    std::shared_ptr<AccessibleLink> link_;

  private:
    std::atomic<ULONG> references_{1};
};

} // namespace

// The station panel: its children are the holes shown, as simple elements 1..n in index order.
class AccessiblePanel final : public AccessibleBase {
  public:
    using AccessibleBase::AccessibleBase;

    // The hole a child id names, if it is still shown.
    [[nodiscard]] std::optional<int> holeOf(const VARIANT& child) const
    {
        if (child.vt != VT_I4 || child.lVal < 1)
            return std::nullopt;
        const std::vector<int> holes = shownHoles(form());
        if (static_cast<std::size_t>(child.lVal) > holes.size())
            return std::nullopt;
        return holes[static_cast<std::size_t>(child.lVal - 1)];
    }
    [[nodiscard]] static bool isSelf(const VARIANT& child)
    {
        return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
    }
    [[nodiscard]] LONG childIdOf(int hole) const
    {
        const std::vector<int> holes = shownHoles(form());
        const auto found = std::find(holes.begin(), holes.end(), hole);
        return found == holes.end() ? CHILDID_SELF : static_cast<LONG>(found - holes.begin()) + 1;
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override
    {
        *parent = nullptr;
        if (!alive())
            return gone();
        return accessibleObjectFromWindow(link().window, static_cast<DWORD>(OBJID_CLIENT), IID_IDispatch,
                                          reinterpret_cast<void**>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override
    {
        *count = alive() ? static_cast<long>(shownHoles(form()).size()) : 0;
        return alive() ? S_OK : gone();
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT, IDispatch** child) override
    {
        *child = nullptr;
        return alive() ? S_FALSE : gone(); // the holes are simple elements
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        *name = nullptr;
        if (!alive())
            return gone();
        if (isSelf(child)) {
            *name = bstrOf(partName(form(), {Graphic::shape1, 0}));
            return S_OK;
        }
        const std::optional<int> hole = holeOf(child);
        if (!hole)
            return E_INVALIDARG;
        *name = bstrOf(holeName(*hole));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        if (!alive())
            return gone();
        if (isSelf(child)) {
            setInteger(role, ROLE_SYSTEM_GROUPING);
            return S_OK;
        }
        if (!holeOf(child))
            return E_INVALIDARG;
        setInteger(role, ROLE_SYSTEM_PUSHBUTTON);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        if (!alive())
            return gone();
        const Session& session = *link().session;
        if (isSelf(child)) {
            setInteger(state, STATE_SYSTEM_FOCUSABLE | (session.panelHasFocus() ? STATE_SYSTEM_FOCUSED : 0));
            return S_OK;
        }
        const std::optional<int> hole = holeOf(child);
        if (!hole)
            return E_INVALIDARG;
        LONG flags = STATE_SYSTEM_FOCUSABLE;
        if (!form().bag[static_cast<std::size_t>(*hole)].enabled)
            flags |= STATE_SYSTEM_UNAVAILABLE;
        // Repaired holes read as pressed-in buttons.
        if (isRepaired(form(), *hole))
            flags |= STATE_SYSTEM_CHECKED;
        if (session.panelHasFocus() && session.focusedHole() == *hole)
            flags |= STATE_SYSTEM_FOCUSED;
        setInteger(state, flags);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override
    {
        emptyVariant(focus);
        if (!alive())
            return gone();
        const Session& session = *link().session;
        if (!session.panelHasFocus())
            return S_FALSE;
        setInteger(focus, childIdOf(session.focusedHole()));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        *action = nullptr;
        if (!alive())
            return gone();
        if (!holeOf(child))
            return isSelf(child) ? S_FALSE : E_INVALIDARG;
        *action = allocatedString(L"Press", 5);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        if (!alive())
            return gone();
        const std::optional<int> hole = holeOf(child);
        if (!hole)
            return isSelf(child) ? DISP_E_MEMBERNOTFOUND : E_INVALIDARG;
        link().session->pressHole(*hole);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override
    {
        if (!alive())
            return gone();
        const std::optional<int> hole = holeOf(child);
        if (!hole && !isSelf(child))
            return E_INVALIDARG;
        const Box box = hole ? form().bag[static_cast<std::size_t>(*hole)].box : form().shape1.box;
        const RECT r = screenRectOf(link(), box);
        *left = r.left;
        *top = r.top;
        *width = r.right - r.left;
        *height = r.bottom - r.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override
    {
        emptyVariant(end);
        if (!alive())
            return gone();
        const long count = static_cast<long>(shownHoles(form()).size());
        const auto to = navigated(direction, isSelf(start),
                                  holeOf(start) ? std::optional<long>(start.lVal) : std::nullopt, count);
        if (!to)
            return S_FALSE;
        setInteger(end, *to);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* at) override
    {
        emptyVariant(at);
        if (!alive())
            return gone();
        for (const int hole : shownHoles(form())) {
            const RECT r = screenRectOf(link(), form().bag[static_cast<std::size_t>(hole)].box);
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
                setInteger(at, childIdOf(hole));
                return S_OK;
            }
        }
        const RECT r = screenRectOf(link(), form().shape1.box);
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
            setInteger(at, CHILDID_SELF);
            return S_OK;
        }
        return S_FALSE;
    }
};

// The client area: the parts in reading order as simple elements (the panel as an object of its
// own), then the three buttons, which the system describes.
class AccessibleClient final : public AccessibleBase {
  public:
    AccessibleClient(std::shared_ptr<AccessibleLink> link, AccessiblePanel* panel)
        : AccessibleBase(std::move(link)), panel_(panel)
    {
        panel_->AddRef();
    }
    ~AccessibleClient() override { panel_->Release(); }

    struct Child {
        std::optional<ControlRef> part;
        HWND button = nullptr;
    };
    [[nodiscard]] std::vector<Child> children() const
    {
        std::vector<Child> list;
        for (const ControlRef part : readingOrder(form()))
            list.push_back({part, nullptr});
        for (HWND button : link().buttons)
            list.push_back({std::nullopt, button});
        return list;
    }
    [[nodiscard]] std::optional<Child> childOf(const VARIANT& id) const
    {
        if (id.vt != VT_I4 || id.lVal < 1)
            return std::nullopt;
        const std::vector<Child> list = children();
        if (static_cast<std::size_t>(id.lVal) > list.size())
            return std::nullopt;
        return list[static_cast<std::size_t>(id.lVal - 1)];
    }
    [[nodiscard]] LONG childIdOf(ControlRef part) const
    {
        const std::vector<Child> list = children();
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].part == part)
                return static_cast<LONG>(i) + 1;
        }
        return CHILDID_SELF;
    }
    [[nodiscard]] static bool isSelf(const VARIANT& id) { return id.vt == VT_I4 && id.lVal == CHILDID_SELF; }
    [[nodiscard]] static bool isPanel(const Child& child)
    {
        return child.part && child.part->graphic == Graphic::shape1;
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override
    {
        *parent = nullptr;
        if (!alive())
            return gone();
        return accessibleObjectFromWindow(link().window, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                          reinterpret_cast<void**>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override
    {
        *count = alive() ? static_cast<long>(children().size()) : 0;
        return alive() ? S_OK : gone();
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT id, IDispatch** child) override
    {
        *child = nullptr;
        if (!alive())
            return gone();
        const std::optional<Child> found = childOf(id);
        if (!found)
            return E_INVALIDARG;
        if (isPanel(*found)) {
            panel_->AddRef();
            *child = panel_;
            return S_OK;
        }
        // A button as the system describes it: a push button named by its caption, pressed by
        // its default action.
        if (found->button)
            return accessibleObjectFromWindow(found->button, static_cast<DWORD>(OBJID_CLIENT), IID_IDispatch,
                                              reinterpret_cast<void**>(child));
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT id, BSTR* name) override
    {
        *name = nullptr;
        if (!alive())
            return gone();
        if (isSelf(id)) {
            *name = bstrOf(form().caption);
            return S_OK;
        }
        const std::optional<Child> found = childOf(id);
        if (!found || !found->part)
            return E_INVALIDARG;
        *name = bstrOf(partName(form(), *found->part));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT id, VARIANT* role) override
    {
        if (!alive())
            return gone();
        if (isSelf(id)) {
            setInteger(role, ROLE_SYSTEM_CLIENT);
            return S_OK;
        }
        const std::optional<Child> found = childOf(id);
        if (!found || !found->part)
            return E_INVALIDARG;
        setInteger(role, isTextPart(*found->part) ? ROLE_SYSTEM_STATICTEXT : ROLE_SYSTEM_GRAPHIC);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT id, VARIANT* state) override
    {
        if (!alive())
            return gone();
        if (isSelf(id)) {
            setInteger(state, 0);
            return S_OK;
        }
        const std::optional<Child> found = childOf(id);
        if (!found || !found->part)
            return E_INVALIDARG;
        setInteger(state, isTextPart(*found->part) ? STATE_SYSTEM_READONLY : 0);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override
    {
        emptyVariant(focus);
        if (!alive())
            return gone();
        if (link().session->panelHasFocus()) {
            focus->vt = VT_DISPATCH;
            panel_->AddRef();
            focus->pdispVal = panel_;
            return S_OK;
        }
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT, BSTR* action) override
    {
        *action = nullptr;
        return alive() ? S_FALSE : gone();
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override
    {
        return alive() ? DISP_E_MEMBERNOTFOUND : gone();
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT id) override
    {
        if (!alive())
            return gone();
        RECT r{};
        if (isSelf(id)) {
            GetClientRect(link().window, &r);
            MapWindowPoints(link().window, nullptr, reinterpret_cast<POINT*>(&r), 2);
        } else {
            const std::optional<Child> found = childOf(id);
            if (!found || !found->part)
                return E_INVALIDARG;
            r = screenRectOf(link(), boxOf(form(), *found->part));
        }
        *left = r.left;
        *top = r.top;
        *width = r.right - r.left;
        *height = r.bottom - r.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override
    {
        emptyVariant(end);
        if (!alive())
            return gone();
        const long count = static_cast<long>(children().size());
        const auto to = navigated(direction, isSelf(start),
                                  childOf(start) ? std::optional<long>(start.lVal) : std::nullopt, count);
        if (!to)
            return S_FALSE;
        setInteger(end, *to);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* at) override
    {
        emptyVariant(at);
        if (!alive())
            return gone();
        POINT point{x, y};
        ScreenToClient(link().window, &point);
        const double twipsX = link().scale->twipsOf(point.x);
        const double twipsY = link().scale->twipsOf(point.y);
        // The topmost part there that a screen reader lists; a hole belongs to the panel.
        const std::optional<ControlRef> hit = hitTest(form(), twipsX, twipsY);
        if (hit) {
            const ControlRef part = hit->graphic == Graphic::bag ? ControlRef{Graphic::shape1, 0} : *hit;
            const LONG id = childIdOf(part);
            if (id != CHILDID_SELF) {
                setInteger(at, id);
                return S_OK;
            }
        }
        setInteger(at, CHILDID_SELF);
        return S_OK;
    }

  private:
    AccessiblePanel* panel_;
};

AccessibleWindow::AccessibleWindow(HWND window, Session& session, const WindowScale& scale,
                                   const std::array<HWND, buttonCount>& buttons)
    : link_(std::make_shared<AccessibleLink>(AccessibleLink{window, &session, &scale, buttons, true}))
{
    panel_ = new AccessiblePanel(link_); // released in the destructor
    client_ = new AccessibleClient(link_, panel_);
    told_ = session.form();
}

AccessibleWindow::~AccessibleWindow()
{
    detach();
    client_->Release();
    panel_->Release();
}

std::optional<LRESULT> AccessibleWindow::answer(WPARAM flags, LPARAM objectId)
{
    if (!link_->alive)
        return std::nullopt;
    const auto id = static_cast<LONG>(objectId);
    if (id == static_cast<LONG>(OBJID_CLIENT))
        return lresultFromObject(IID_IAccessible, flags, client_);
    if (id == panelObjectId)
        return lresultFromObject(IID_IAccessible, flags, panel_);
    return std::nullopt;
}

void AccessibleWindow::follow()
{
    if (!link_->alive || !told_)
        return;
    const Form& now = link_->session->form();
    const std::vector<Announcement> said = announcementsBetween(*told_, now);
    told_ = now;
    const HWND window = link_->window;
    for (const Announcement& announcement : said) {
        const bool hole = announcement.part && announcement.part->graphic == Graphic::bag;
        const LONG object = hole || (announcement.change == Change::parts && announcement.part)
                                ? panelObjectId
                                : static_cast<LONG>(OBJID_CLIENT);
        LONG child = CHILDID_SELF;
        if (hole)
            child = panel_->childIdOf(announcement.part->index);
        else if (announcement.part && announcement.change != Change::parts)
            child = client_->childIdOf(*announcement.part);
        DWORD event = EVENT_OBJECT_NAMECHANGE;
        switch (announcement.change) {
        case Change::parts:
            event = EVENT_OBJECT_REORDER;
            break;
        case Change::shown:
            event = EVENT_OBJECT_SHOW;
            break;
        case Change::hidden:
            // Gone from the list already: the list itself changed.
            event = EVENT_OBJECT_HIDE;
            child = CHILDID_SELF;
            break;
        case Change::renamed:
            event = EVENT_OBJECT_NAMECHANGE;
            break;
        case Change::repaired:
        case Change::enabled:
            event = EVENT_OBJECT_STATECHANGE;
            break;
        }
        NotifyWinEvent(event, window, object, child);
    }
}

void AccessibleWindow::detach()
{
    link_->alive = false;
}

} // namespace tidora::win32
