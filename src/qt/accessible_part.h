// A part of the game window without a widget of its own, as a screen reader finds it: a line of
// text, the grade row or a picture.
#pragma once

#include "core/form.h"

#include <QAccessibleInterface>

#include <optional>
#include <utility>
#include <vector>

namespace tidora {

class AccessibleWindow;
class FormView;

// The box of a part in screen pixels, as screen readers take rectangles.
[[nodiscard]] QRect screenRectOf(const FormView& view, const Box& box);
// The part a screen reader finds at a point on the screen (core's partAt).
[[nodiscard]] std::optional<ControlRef> partAtScreen(const FormView& view, int x, int y);

// What every part without a widget shares: no object of its own, no children, nothing to set.
class AccessibleLeaf : public QAccessibleInterface {
  public:
    [[nodiscard]] QObject* object() const override { return nullptr; }
    [[nodiscard]] QAccessibleInterface* child(int) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    [[nodiscard]] QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
};

class AccessiblePart : public AccessibleLeaf, public QAccessibleTextInterface {
  public:
    // A part of the window whose interface makes and owns it.
    AccessiblePart(AccessibleWindow* window, ControlRef part);

    [[nodiscard]] bool isValid() const override;
    [[nodiscard]] QWindow* window() const override;
    [[nodiscard]] QAccessibleInterface* parent() const override;
    [[nodiscard]] QString text(QAccessible::Text t) const override;
    [[nodiscard]] QRect rect() const override;
    [[nodiscard]] QAccessible::Role role() const override;
    [[nodiscard]] QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // The text of a line or the grade row, read whole; nothing can be selected or edited.
    void selection(int, int* startOffset, int* endOffset) const override;
    [[nodiscard]] int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    [[nodiscard]] int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    [[nodiscard]] QString text(int startOffset, int endOffset) const override;
    [[nodiscard]] int characterCount() const override;
    [[nodiscard]] QRect characterRect(int) const override { return {}; }
    [[nodiscard]] int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    [[nodiscard]] QString attributes(int offset, int* startOffset, int* endOffset) const override;

  private:
    [[nodiscard]] bool isText() const;
    [[nodiscard]] QString name() const;

    [[nodiscard]] FormView& view() const;

    AccessibleWindow* window_;
    ControlRef part_;
};

// Interfaces of parts without a widget, made on first use and kept while their owner lives (the
// interface of the window or of the panel).
class OwnedInterfaces {
  public:
    OwnedInterfaces() = default;
    OwnedInterfaces(const OwnedInterfaces&) = delete;
    OwnedInterfaces& operator=(const OwnedInterfaces&) = delete;
    ~OwnedInterfaces();

    template <typename Make> QAccessibleInterface* get(ControlRef part, Make&& make)
    {
        for (const auto& [ref, id] : ids_) {
            if (ref == part)
                return QAccessible::accessibleInterface(id);
        }
        QAccessibleInterface* made = make();
        ids_.emplace_back(part, QAccessible::registerAccessibleInterface(made));
        return made;
    }

  private:
    std::vector<std::pair<ControlRef, QAccessible::Id>> ids_;
};

} // namespace tidora
