// Lines of text, the grade row and the pictures of the game window for screen readers.
#include "qt/accessible_part.h"

#include "core/screen_reading.h"
#include "qt/accessible_window.h"
#include "qt/form_view.h"

#include <algorithm>

namespace tidora {

QRect screenRectOf(const FormView& view, const Box& box)
{
    // Maps twips to the view's pixels, rounds out to whole pixels, then shifts by the view's
    // position on the screen.
    return view.onScreen(box).toAlignedRect().translated(view.mapToGlobal(QPoint(0, 0)));
}

std::optional<ControlRef> partAtScreen(const FormView& view, int x, int y)
{
    // The reverse of screenRectOf: screen point to view point to twips, then core's lookup.
    const QPointF local = view.mapFromGlobal(QPointF(x, y));
    const PixelPoint at = view.scale().twips(PixelPoint{local.x(), local.y()});
    return partAt(view.form(), at.x, at.y);
}

AccessiblePart::AccessiblePart(AccessibleWindow* window, ControlRef part) : window_(window), part_(part) {}

FormView& AccessiblePart::view() const
{
    return window_->view();
}

bool AccessiblePart::isValid() const
{
    return window_->isValid();
}

QWindow* AccessiblePart::window() const
{
    return window_->window();
}

QAccessibleInterface* AccessiblePart::parent() const
{
    return window_;
}

bool AccessiblePart::isText() const
{
    return isTextPart(part_);
}

QString AccessiblePart::name() const
{
    // An invalid interface has an empty name, so its text is empty and its character count is 0.
    return isValid() ? QString::fromStdString(partName(view().form(), part_)) : QString();
}

QString AccessiblePart::text(QAccessible::Text t) const
{
    return t == QAccessible::Name ? name() : QString();
}

QRect AccessiblePart::rect() const
{
    return isValid() ? screenRectOf(view(), partBox(view().form(), part_)) : QRect();
}

QAccessible::Role AccessiblePart::role() const
{
    return isText() ? QAccessible::StaticText : QAccessible::Graphic;
}

QAccessible::State AccessiblePart::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    // A part that is not in the reading order keeps its interface but reports itself invisible.
    const std::vector<ControlRef> shown = readingOrder(view().form());
    state.invisible = std::find(shown.begin(), shown.end(), part_) == shown.end();
    state.readOnly = isText();
    return state;
}

// Only text parts offer the text interface; pictures offer none.
void* AccessiblePart::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface && isText())
        return static_cast<QAccessibleTextInterface*>(this);
    return nullptr;
}

// Nothing can be selected, so both offsets are always 0.
void AccessiblePart::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
}

QString AccessiblePart::text(int startOffset, int endOffset) const
{
    const QString whole = name();
    // Clamps the offsets to the name's range. For "abc", (-1, 10) gives "abc"; reversed offsets
    // give an empty string, because the end is clamped to at least the start.
    const int start = std::clamp(startOffset, 0, static_cast<int>(whole.size()));
    const int end = std::clamp(endOffset, start, static_cast<int>(whole.size()));
    return whole.mid(start, end - start);
}

int AccessiblePart::characterCount() const
{
    return static_cast<int>(name().size());
}

// One run over the whole text, with no attributes.
QString AccessiblePart::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

OwnedInterfaces::~OwnedInterfaces()
{
    // Removes every interface that get() registered from Qt's registry, so the parts go when their
    // owner does.
    for (const auto& [ref, id] : ids_)
        QAccessible::deleteAccessibleInterface(id);
}

} // namespace tidora
