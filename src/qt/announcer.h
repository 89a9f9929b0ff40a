// Tells a screen reader what changed in the game window: texts renamed, parts shown and hidden,
// holes repaired or disabled, and which hole the keyboard's focus is on.
#pragma once

#include "core/form.h"

#include <QAccessibleEvent>

#include <functional>
#include <optional>

namespace tidora {

class AccessibleWindow;
class FormView;

class Announcer {
  public:
    // Where the events go; by default to Qt's accessibility, while a screen reader listens.
    using Sink = std::function<void(QAccessibleEvent&)>;

    explicit Announcer(FormView& view);

    // Every event goes to the sink from now on, whether or not a screen reader listens.
    void setSink(Sink sink) { sink_ = std::move(sink); }

    // Tells the changes since the last call (or since the window was made).
    void follow();

  private:
    void tell(AccessibleWindow& window, const Form& now, std::optional<int> focused) const;
    void send(QAccessibleEvent& event) const;

    FormView& view_;
    Form told_;
    std::optional<int> focusedHole_;
    Sink sink_;
};

} // namespace tidora
