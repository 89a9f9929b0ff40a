// Active Accessibility (IAccessible) for the game window: parts in reading order, the panel with its holes.
#include "win32/accessible_window.h"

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

// The UTF-8 text is widened and then copied into a newly allocated BSTR of the same length; as COM
// requires for out strings, the caller frees it.
BSTR bstrOf(const std::string& utf8)
{
    const std::wstring wide = wideOf(utf8);
    return allocatedString(wide.data(), static_cast<UINT>(wide.size()));
}

void setInteger(VARIANT* out, LONG value)
{
    // The variant is emptied before it is overwritten, so whatever it held before is released
    // first.
    emptyVariant(out);
    out->vt = VT_I4;
    out->lVal = value;
}

// The child a navigation reaches among count children numbered from 1: the first or the last from
// the object itself, the next or the previous from one of its children.
std::optional<long> navigated(long direction, bool fromSelf, std::optional<long> fromChild, long count)
{
    // Here is a worked case. With count 5, NEXT from child 5 gives 6, which is out of range, so
    // the result is nothing. FIRSTCHILD from the object itself with count 0 gives 1, which is
    // above 0, so again nothing. LEFT and RIGHT leave to at 0, so they are always refused.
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

// The box of a part on the screen, in physical pixels.
RECT screenRectOf(const AccessibleLink& link, const Box& box)
{
    // The box is turned into client pixels by the window's scale; only the top-left corner is
    // moved to screen coordinates, and the width and height carry over unchanged.
    const PixelRect r = link.scale->rectOf(box);
    POINT corner{r.left, r.top};
    ClientToScreen(link.window, &corner);
    return {corner.x, corner.y, corner.x + r.width(), corner.y + r.height()};
}

bool isSelf(const VARIANT& id)
{
    return id.vt == VT_I4 && id.lVal == CHILDID_SELF;
}

// What the object itself or one of its simple children reads as.
struct Element {
    std::string name;
    LONG role = 0;
    LONG state = 0;
    RECT place{}; // on the screen
};

} // namespace

// IUnknown, IDispatch and IAccessible as the game's objects answer them: each answer first makes
// sure the window is still there, then asks the object about itself or its child (numbered from 1).
class AccessibleObject : public IAccessible {
  public:
    // The link is shared by the client object, the panel and AccessibleWindow, so an object a
    // screen reader still holds after the window is detached can see alive turned false.
    explicit AccessibleObject(std::shared_ptr<AccessibleLink> link) : link_(std::move(link)) {}
    virtual ~AccessibleObject() = default;
    AccessibleObject(const AccessibleObject&) = delete;
    AccessibleObject& operator=(const AccessibleObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) final
    {
        if (!out)
            return E_POINTER;
        // All three interfaces are answered with the same pointer, because IAccessible derives
        // from IDispatch, which derives from IUnknown.
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The count is atomic because COM callers may add and release references from other threads;
    // it starts at 1 for the creator's reference.
    ULONG STDMETHODCALLTYPE AddRef() final { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() final
    {
        // The count is read before the delete, so returning it never touches the freed object.
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

    // No type information: screen readers call IAccessible directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) final
    {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) final { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) final
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) final
    {
        return E_NOTIMPL;
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) final
    {
        *parent = nullptr;
        if (!alive())
            return gone();
        // The system is asked for the window's object under parentObjectId: for the panel that is
        // the client object, and for the client it is the window object.
        return accessibleObjectFromWindow(link().window, static_cast<DWORD>(parentObjectId()), IID_IDispatch,
                                          reinterpret_cast<void**>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) final
    {
        *count = 0;
        if (!alive())
            return gone();
        *count = childCount();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT id, IDispatch** child) final
    {
        *child = nullptr;
        if (!alive())
            return gone();
        // Only numbered children are accepted; a simple element answers S_FALSE with a null child
        // through childObject's default.
        return isChild(id) ? childObject(id.lVal, child) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT id, BSTR* name) final
    {
        *name = nullptr;
        return answer(id, [name](const Element& element) { *name = bstrOf(element.name); });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT id, VARIANT* role) final
    {
        emptyVariant(role);
        return answer(id, [role](const Element& element) { setInteger(role, element.role); });
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT id, VARIANT* state) final
    {
        emptyVariant(state);
        return answer(id, [state](const Element& element) { setInteger(state, element.state); });
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT id) final
    {
        *left = *top = *width = *height = 0;
        // The screen rectangle is turned into a corner plus a size.
        return answer(id, [=](const Element& element) {
            const RECT& r = element.place;
            *left = r.left;
            *top = r.top;
            *width = r.right - r.left;
            *height = r.bottom - r.top;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) final
    {
        emptyVariant(focus);
        return alive() ? focusIn(focus) : gone();
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT id, BSTR* action) final
    {
        *action = nullptr;
        if (!alive())
            return gone();
        // The id is range-checked before pressable is asked, so pressable only ever sees
        // CHILDID_SELF or a valid child number.
        if (!isSelf(id) && !isChild(id))
            return E_INVALIDARG;
        if (!pressable(id.lVal))
            return S_FALSE;
        *action = allocatedString(L"Press", 5);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT id) final
    {
        if (!alive())
            return gone();
        if (!isSelf(id) && !isChild(id))
            return E_INVALIDARG;
        // When the object has nothing to press, the answer is DISP_E_MEMBERNOTFOUND rather than
        // E_INVALIDARG.
        if (!pressable(id.lVal))
            return DISP_E_MEMBERNOTFOUND;
        press(id.lVal);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) final
    {
        emptyVariant(end);
        if (!alive())
            return gone();
        // The start counts as a child only when its number is in range; otherwise navigated gets
        // nothing to move from and only FIRSTCHILD or LASTCHILD from the object itself can
        // succeed.
        const auto to =
            navigated(direction, isSelf(start),
                      isChild(start) ? std::optional<long>(start.lVal) : std::nullopt, childCount());
        if (!to)
            return S_FALSE;
        setInteger(end, *to);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* at) final
    {
        emptyVariant(at);
        if (!alive())
            return gone();
        POINT point{x, y};
        // The point goes from screen to client pixels, then to twips, so the core's partAt can
        // find the part; each subclass then turns that part into its own child id.
        ScreenToClient(link().window, &point);
        const WindowScale& scale = *link().scale;
        return hit(partAt(form(), scale.twipsOf(point.x), scale.twipsOf(point.y)), at);
    }

    // Nothing here has a value, a description, help, a shortcut or a selection.
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR* value) final
    {
        *value = nullptr;
        return nothing();
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT, BSTR* text) final
    {
        *text = nullptr;
        return nothing();
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* text) final
    {
        *text = nullptr;
        return nothing();
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) final
    {
        *file = nullptr;
        *topic = 0;
        return nothing();
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* text) final
    {
        *text = nullptr;
        return nothing();
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selected) final
    {
        emptyVariant(selected);
        return nothing();
    }
    HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) final { return nothing(); }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) final { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) final { return E_NOTIMPL; }

  protected:
    [[nodiscard]] const AccessibleLink& link() const { return *link_; }
    // The form is read from the session on every call, so each answer follows the window as it is
    // now.
    [[nodiscard]] const Form& form() const { return link_->session->form(); }
    [[nodiscard]] RECT placeOf(const Box& box) const { return screenRectOf(link(), box); }

  private:
    // What the window's object id for the parent is: the client area's or the window's.
    [[nodiscard]] virtual LONG parentObjectId() const = 0;
    [[nodiscard]] virtual long childCount() const = 0;
    // A child that is an object of its own; S_FALSE for a simple element.
    [[nodiscard]] virtual HRESULT childObject(long, IDispatch**) const { return S_FALSE; }
    [[nodiscard]] virtual Element self() const = 0;
    // Nothing for a child that answers for itself.
    [[nodiscard]] virtual std::optional<Element> child(long id) const = 0;
    [[nodiscard]] virtual HRESULT focusIn(VARIANT* focus) const = 0;
    [[nodiscard]] virtual bool pressable(long) const { return false; }
    virtual void press(long) {}
    // The answer to a hit test on the part the core finds at the point (none: no part there).
    [[nodiscard]] virtual HRESULT hit(std::optional<ControlRef> part, VARIANT* at) const = 0;

    [[nodiscard]] bool alive() const { return link_->alive; }
    [[nodiscard]] static HRESULT gone() { return CO_E_OBJNOTCONNECTED; }
    // Once the window is gone even these empty answers report CO_E_OBJNOTCONNECTED.
    [[nodiscard]] HRESULT nothing() const { return alive() ? S_FALSE : gone(); }
    [[nodiscard]] bool isChild(const VARIANT& id) const
    {
        // The bound uses the current child count: with 4 children, ids 1 to 4 pass and 5 fails,
        // while 0 (CHILDID_SELF) is handled by isSelf instead.
        return id.vt == VT_I4 && id.lVal >= 1 && id.lVal <= childCount();
    }
    template <typename Answer> HRESULT answer(const VARIANT& id, Answer&& with) const
    {
        if (!alive())
            return gone();
        // If child() returns nothing, as the client does for its buttons, the answer is
        // E_INVALIDARG, and such a child has to be reached through get_accChild.
        std::optional<Element> element;
        if (isSelf(id))
            element = self();
        else if (isChild(id))
            element = child(id.lVal);
        if (!element)
            return E_INVALIDARG;
        with(*element);
        return S_OK;
    }

    std::shared_ptr<AccessibleLink> link_;
    std::atomic<ULONG> references_{1};
};

// The station panel: its children are the holes shown, as simple elements 1..n in index order.
class AccessiblePanel final : public AccessibleObject {
  public:
    using AccessibleObject::AccessibleObject;

    // The child id of a hole; CHILDID_SELF when it is not shown.
    [[nodiscard]] LONG childIdOf(int hole) const
    {
        // A hole's child id is its place among the shown holes plus one: with shown holes {2, 5,
        // 7}, hole 5 is child 2, and hole 3 gives CHILDID_SELF.
        const std::vector<int> holes = shownHoles(form());
        const auto found = std::find(holes.begin(), holes.end(), hole);
        return found == holes.end() ? CHILDID_SELF : static_cast<LONG>(found - holes.begin()) + 1;
    }

  private:
    [[nodiscard]] int holeOf(long id) const
    {
        // This is the reverse of childIdOf: child 2 gives hole 5. at() throws outside the range,
        // which isChild has already ruled out for every caller.
        return shownHoles(form()).at(static_cast<std::size_t>(id - 1));
    }

    [[nodiscard]] LONG parentObjectId() const override { return static_cast<LONG>(OBJID_CLIENT); }
    [[nodiscard]] long childCount() const override { return static_cast<long>(shownHoles(form()).size()); }
    [[nodiscard]] Element self() const override
    {
        const bool focused = link().session->panelHasFocus();
        // The panel is always focusable, and it is also marked focused whenever the session says
        // the panel has focus.
        return {partName(form(), parts::panel), ROLE_SYSTEM_GROUPING,
                STATE_SYSTEM_FOCUSABLE | (focused ? STATE_SYSTEM_FOCUSED : 0),
                placeOf(partBox(form(), parts::panel))};
    }
    [[nodiscard]] std::optional<Element> child(long id) const override
    {
        const int hole = holeOf(id);
        const Session& session = *link().session;
        LONG flags = STATE_SYSTEM_FOCUSABLE;
        if (!form().bag.at(static_cast<std::size_t>(hole)).enabled)
            flags |= STATE_SYSTEM_UNAVAILABLE;
        // Repaired holes read as pressed-in buttons.
        if (isRepaired(form(), hole))
            flags |= STATE_SYSTEM_CHECKED;
        // A hole reads as focused only when the panel has focus and this hole is the session's
        // focused one.
        if (session.panelHasFocus() && session.focusedHole() == hole)
            flags |= STATE_SYSTEM_FOCUSED;
        return Element{partName(form(), parts::hole(hole)), ROLE_SYSTEM_PUSHBUTTON, flags,
                       placeOf(partBox(form(), parts::hole(hole)))};
    }
    [[nodiscard]] HRESULT focusIn(VARIANT* focus) const override
    {
        const Session& session = *link().session;
        if (!session.panelHasFocus())
            return S_FALSE;
        // If the focused hole is not among those shown, childIdOf gives CHILDID_SELF, and the
        // panel itself is reported as focused.
        setInteger(focus, childIdOf(session.focusedHole()));
        return S_OK;
    }
    // Every hole can be pressed, but the panel itself cannot; press passes the hole's index, not
    // its child id, on to the session.
    [[nodiscard]] bool pressable(long id) const override { return id != CHILDID_SELF; }
    void press(long id) override { link().session->pressHole(holeOf(id)); }
    [[nodiscard]] HRESULT hit(std::optional<ControlRef> part, VARIANT* at) const override
    {
        if (part && parts::isHole(*part)) {
            setInteger(at, childIdOf(part->index));
            return S_OK;
        }
        if (part == parts::panel) {
            setInteger(at, CHILDID_SELF);
            return S_OK;
        }
        return S_FALSE; // not on the panel
    }
};

// The client area: the parts in reading order as simple elements (the panel as an object of its
// own), then the three buttons, which the system describes.
class AccessibleClient final : public AccessibleObject {
  public:
    // The client holds its own reference to the panel, so the panel stays alive as long as the
    // client does, whatever order the references are released in.
    AccessibleClient(std::shared_ptr<AccessibleLink> link, AccessiblePanel* panel)
        : AccessibleObject(std::move(link)), panel_(panel)
    {
        panel_->AddRef();
    }
    ~AccessibleClient() override { panel_->Release(); }

    // The child id of a part; CHILDID_SELF when it is not listed.
    [[nodiscard]] LONG childIdOf(ControlRef part) const
    {
        const std::vector<ControlRef> listed = readingOrder(form());
        const auto found = std::find(listed.begin(), listed.end(), part);
        return found == listed.end() ? CHILDID_SELF : static_cast<LONG>(found - listed.begin()) + 1;
    }

  private:
    // A child is a part, or past the parts a button.
    struct Child {
        std::optional<ControlRef> part;
        HWND button = nullptr;
    };
    // Ids past the parts go to the buttons: with 6 parts and 3 buttons, id 7 is button 0 and id 9
    // is button 2.
    [[nodiscard]] Child childOf(long id) const
    {
        const std::vector<ControlRef> listed = readingOrder(form());
        const auto index = static_cast<std::size_t>(id - 1);
        if (index < listed.size())
            return {listed[index], nullptr};
        return {std::nullopt, link().buttons.at(index - listed.size())};
    }

    [[nodiscard]] LONG parentObjectId() const override { return static_cast<LONG>(OBJID_WINDOW); }
    [[nodiscard]] long childCount() const override
    {
        // Parts and buttons share one numbering, so the buttons always come after the last part in
        // reading order.
        return static_cast<long>(readingOrder(form()).size() + link().buttons.size());
    }
    [[nodiscard]] HRESULT childObject(long id, IDispatch** child) const override
    {
        const Child found = childOf(id);
        if (found.part == parts::panel) {
            // The caller receives its own reference to the panel and must release it.
            panel_->AddRef();
            *child = panel_;
            return S_OK;
        }
        // A button as the system describes it: a push button named by its caption, pressed by
        // its default action.
        if (found.button)
            return accessibleObjectFromWindow(found.button, static_cast<DWORD>(OBJID_CLIENT), IID_IDispatch,
                                              reinterpret_cast<void**>(child));
        // Every other part is a simple element that this object answers for itself.
        return S_FALSE;
    }
    [[nodiscard]] Element self() const override
    {
        RECT r{};
        GetClientRect(link().window, &r);
        // Passing two points converts both corners of the client rectangle to screen coordinates
        // at once.
        MapWindowPoints(link().window, nullptr, reinterpret_cast<POINT*>(&r), 2);
        return {form().caption, ROLE_SYSTEM_CLIENT, 0, r};
    }
    [[nodiscard]] std::optional<Element> child(long id) const override
    {
        const Child found = childOf(id);
        // Buttons give nothing here, so asking for their name or role on this object fails and a
        // screen reader has to use the button's own object.
        if (!found.part)
            return std::nullopt;
        const bool text = isTextPart(*found.part);
        return Element{partName(form(), *found.part), text ? ROLE_SYSTEM_STATICTEXT : ROLE_SYSTEM_GRAPHIC,
                       text ? STATE_SYSTEM_READONLY : 0, placeOf(partBox(form(), *found.part))};
    }
    [[nodiscard]] HRESULT focusIn(VARIANT* focus) const override
    {
        // When the panel does not have focus the result is S_FALSE and focus stays empty.
        if (!link().session->panelHasFocus())
            return S_FALSE;
        // The caller receives a reference to the panel object and must release it.
        focus->vt = VT_DISPATCH;
        panel_->AddRef();
        focus->pdispVal = panel_;
        return S_OK;
    }
    [[nodiscard]] HRESULT hit(std::optional<ControlRef> part, VARIANT* at) const override
    {
        // A hole is the panel's child: here the panel answers for it.
        const LONG id = part ? childIdOf(parts::isHole(*part) ? parts::panel : *part) : CHILDID_SELF;
        setInteger(at, id);
        return S_OK;
    }

    AccessiblePanel* panel_;
};

AccessibleWindow::AccessibleWindow(HWND window, Session& session, const WindowScale& scale,
                                   const std::array<HWND, buttonCount>& buttons)
    : link_(std::make_shared<AccessibleLink>(AccessibleLink{window, &session, &scale, buttons, true}))
{
    // The panel is created first because the client needs it; each object starts with one
    // reference, which the destructor gives back.
    panel_ = new AccessiblePanel(link_); // released in the destructor
    client_ = new AccessibleClient(link_, panel_);
    // The form as it is now is taken as the starting point, so the first follow only announces
    // changes made after this.
    told_ = session.form();
}

AccessibleWindow::~AccessibleWindow()
{
    // Detaching first means any object a screen reader still holds answers CO_E_OBJNOTCONNECTED
    // instead of reading the session.
    detach();
    client_->Release();
    panel_->Release();
}

std::optional<LRESULT> AccessibleWindow::answer(WPARAM flags, LPARAM objectId)
{
    // Once detached, no object is handed out.
    if (!link_->alive)
        return std::nullopt;
    const auto id = static_cast<LONG>(objectId);
    // The client id gets the client object and panelObjectId gets the panel; every other id is
    // left to the caller.
    if (id == static_cast<LONG>(OBJID_CLIENT))
        return lresultFromObject(IID_IAccessible, flags, client_);
    if (id == panelObjectId)
        return lresultFromObject(IID_IAccessible, flags, panel_);
    return std::nullopt;
}

void AccessibleWindow::follow()
{
    // Changes are found by comparing the form last told against the current one, and the current
    // one is then kept, so each change is announced once.
    if (!link_->alive || !told_)
        return;
    const Form& now = link_->session->form();
    const std::vector<Announcement> said = announcementsBetween(*told_, now);
    told_ = now;
    const HWND window = link_->window;
    for (const Announcement& announcement : said) {
        const bool hole = announcement.part && parts::isHole(*announcement.part);
        // Any announcement about a hole, and a parts change that names a part, goes to the panel's
        // object; everything else goes to the client area.
        const LONG object = hole || (announcement.change == Change::parts && announcement.part)
                                ? panelObjectId
                                : static_cast<LONG>(OBJID_CLIENT);
        // A hole's child is its place among the shown holes; any other part's child is its place
        // in the reading order, unless the change is to the parts list, which is told on the
        // object itself.
        LONG child = CHILDID_SELF;
        if (hole)
            child = panel_->childIdOf(announcement.part->index);
        else if (announcement.part && announcement.change != Change::parts)
            child = client_->childIdOf(*announcement.part);
        // Any change the switch does not list is announced as a name change.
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
    // The objects themselves are not freed here; they live on for as long as references to them
    // are held, and they answer as gone from now on.
    link_->alive = false;
}

} // namespace tidora::win32
