// Lines of text, the grade row and the pictures of the game window for screen readers.
#include "qt/accessible_part.h"

#include "core/screen_reading.h"
#include "qt/form_view.h"

#include <algorithm>

namespace tidora {

QRect screenRectOf(const FormView& view, const Box& box)
{
    return FormView::pixelsOf(box).toAlignedRect().translated(view.mapToGlobal(QPoint(0, 0)));
}

AccessiblePart::AccessiblePart(FormView* view, ControlRef part) : view_(view), part_(part) {}

bool AccessiblePart::isValid() const
{
    return view_ && !view_->isUnloaded();
}

QWindow* AccessiblePart::window() const
{
    return view_ ? view_->windowHandle() : nullptr;
}

QAccessibleInterface* AccessiblePart::parent() const
{
    return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
}

bool AccessiblePart::isText() const
{
    return part_.graphic == Graphic::label1 || part_.graphic == Graphic::label2 ||
           part_.graphic == Graphic::label3 || part_.graphic == Graphic::ca;
}

QString AccessiblePart::name() const
{
    return isValid() ? QString::fromStdString(partName(view_->form(), part_)) : QString();
}

QString AccessiblePart::text(QAccessible::Text t) const
{
    return t == QAccessible::Name ? name() : QString();
}

QRect AccessiblePart::rect() const
{
    if (!isValid())
        return {};
    const Form& form = view_->form();
    if (part_.graphic != Graphic::ca)
        return screenRectOf(*view_, boxOf(form, part_));
    // The grade row: from its first label to its last.
    QRect row;
    for (int i = 0; i < gradeRowCount; ++i)
        row |= screenRectOf(*view_, form.ca[static_cast<std::size_t>(i)].box);
    return row;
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
    const std::vector<ControlRef> shown = readingOrder(view_->form());
    state.invisible = std::find(shown.begin(), shown.end(), part_) == shown.end();
    state.readOnly = isText();
    return state;
}

void* AccessiblePart::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface && isText())
        return static_cast<QAccessibleTextInterface*>(this);
    return nullptr;
}

void AccessiblePart::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
}

QString AccessiblePart::text(int startOffset, int endOffset) const
{
    const QString whole = name();
    const int start = std::clamp(startOffset, 0, static_cast<int>(whole.size()));
    const int end = std::clamp(endOffset, start, static_cast<int>(whole.size()));
    return whole.mid(start, end - start);
}

int AccessiblePart::characterCount() const
{
    return static_cast<int>(name().size());
}

QString AccessiblePart::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

OwnedInterfaces::~OwnedInterfaces()
{
    for (const auto& [ref, id] : ids_)
        QAccessible::deleteAccessibleInterface(id);
}

} // namespace tidora
