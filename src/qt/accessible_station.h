// The station panel as a screen reader finds it: a group of holes, each a button that says whether
// it is repaired, is disabled once the trap has sprung, and presses as a click does.
#pragma once

#include "qt/accessible_part.h"

#include <QAccessibleWidget>

namespace tidora {

class FormView;
class StationPanel;

class AccessibleStation : public QAccessibleWidget {
  public:
    explicit AccessibleStation(StationPanel* panel);

    [[nodiscard]] bool isValid() const override;
    [[nodiscard]] QString text(QAccessible::Text t) const override;
    [[nodiscard]] QAccessible::State state() const override;
    [[nodiscard]] int childCount() const override;
    [[nodiscard]] QAccessibleInterface* child(int index) const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override;
    [[nodiscard]] QAccessibleInterface* focusChild() const override;

    // The interface of a hole, shown or not, made on first use.
    [[nodiscard]] QAccessibleInterface* hole(int index) const;
    // Only while the interface is valid.
    [[nodiscard]] FormView& view() const;

  private:
    [[nodiscard]] std::vector<int> shown() const;

    mutable OwnedInterfaces holes_;
};

class AccessibleHole : public AccessibleLeaf, public QAccessibleActionInterface {
  public:
    // A hole of the panel whose interface makes and owns it.
    AccessibleHole(AccessibleStation* station, int index);

    [[nodiscard]] bool isValid() const override;
    [[nodiscard]] QWindow* window() const override;
    [[nodiscard]] QAccessibleInterface* parent() const override;
    [[nodiscard]] QString text(QAccessible::Text t) const override;
    [[nodiscard]] QRect rect() const override;
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::PushButton; }
    [[nodiscard]] QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    [[nodiscard]] QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    [[nodiscard]] QStringList keyBindingsForAction(const QString& actionName) const override;

  private:
    AccessibleStation* station_;
    int index_;
};

} // namespace tidora
