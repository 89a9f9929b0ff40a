// The game window as a screen reader finds it: a frame holding the texts, the pictures, the
// station panel with its holes, and the buttons, in reading order.
#pragma once

#include "core/form.h"
#include "qt/accessible_part.h"

#include <QAccessibleWidget>

namespace tidora {

class FormView;

class AccessibleWindow : public QAccessibleWidget {
  public:
    explicit AccessibleWindow(FormView* view);

    [[nodiscard]] bool isValid() const override;
    [[nodiscard]] int childCount() const override;
    [[nodiscard]] QAccessibleInterface* child(int index) const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override;

    // The interface of any part of the window, a hole or the panel included, shown or not.
    [[nodiscard]] QAccessibleInterface* part(ControlRef ref) const;
    // Only while the interface is valid.
    [[nodiscard]] FormView& view() const;

  private:
    [[nodiscard]] std::vector<QAccessibleInterface*> children() const;

    mutable OwnedInterfaces parts_;
};

} // namespace tidora
