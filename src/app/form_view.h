// The game window on screen: paints the model, routes clicks and runs the model's timers.
#pragma once

#include "../commands/command_buttons.h"
#include "../game/random_draw.h"
#include "caption_layout.h"
#include "form.h"
#include "picture_book.h"

#include <QBasicTimer>
#include <QWidget>

#include <array>
#include <optional>

class QPushButton;

namespace tidora {

class FormView : public QWidget {
  public:
    // Builds the window from its design-time description and runs its Load; not yet shown.
    FormView(WindowHost& host, PictureBook& pictures, DrawInteger draw, QWidget* parent = nullptr);

    [[nodiscard]] const Form& form() const { return form_; }
    [[nodiscard]] QPushButton* button(int index) const
    {
        return buttons_.at(static_cast<std::size_t>(index));
    }

    // Runs one handler on the model, then brings timers and screen up to date in one step.
    template <typename Handler> void run(Handler&& handler)
    {
        const Form before = form_;
        handler(form_);
        catchUp(before);
    }

    // Stops every timer at once; the window is about to go.
    void unload();

    // Twips to logical pixels and back.
    [[nodiscard]] static QRectF pixelsOf(const Box& box);

    [[nodiscard]] QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

  private:
    void fitAutoSizedLabels();
    void createButtons();
    void catchUp(const Form& before);
    void paintControl(QPainter& painter, ControlRef ref);
    [[nodiscard]] std::optional<int> bagAt(QPointF position) const;

    WindowHost& host_;
    PictureBook& pictures_;
    DrawInteger draw_;
    Form form_;
    CaptionLayouts captions_;
    std::array<QPushButton*, 3> buttons_{};
    std::array<QBasicTimer, 5> timers_;
    std::array<bool, 3 + gradeRowCount> fitted_{}; // auto-sized labels measured so far
    std::optional<int> pressedBag_;
    bool unloaded_ = false;
};

} // namespace tidora
