// The station panel as a keyboard focus stop: the arrow keys move among the holes, Space or Enter repair.
#pragma once

#include <QWidget>

namespace tidora {

class FormView;

// Lies over the panel's box, paints nothing and lets the mouse through to the window; the window
// paints the focus ring the session places.
class StationPanel : public QWidget {
    Q_OBJECT

  public:
    explicit StationPanel(FormView& view);

    // The window the panel belongs to; none once the window is being destroyed.
    [[nodiscard]] FormView* view() const { return view_; }
    void detach() { view_ = nullptr; }

    // Whether the panel is a focus stop: while a hole is shown. When the last hole goes, the focus
    // moves on to the next stop.
    void followSession();

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    [[nodiscard]] bool playing() const;

    FormView* view_;
};

} // namespace tidora
