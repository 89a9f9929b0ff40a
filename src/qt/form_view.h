// The game window on screen: paints the session's paint list, hosts the buttons, forwards input.
#pragma once

#include "core/session.h"
#include "qt/caption_layout.h"
#include "qt/picture_book.h"

#include <QWidget>

#include <array>

class QPushButton;

namespace tidora {

class FormView : public QWidget {
    Q_OBJECT

  public:
    // The window of the session's current form; not yet shown.
    FormView(Session& session, PictureBook& pictures, QWidget* parent = nullptr);

    [[nodiscard]] const Form& form() const { return session_.form(); }
    [[nodiscard]] QPushButton* button(int index) const
    {
        return buttons_.at(static_cast<std::size_t>(index));
    }

    // Runs one handler on the model, then brings timers and screen up to date in one step.
    template <typename Handler> void run(Handler&& handler) { session_.run(std::forward<Handler>(handler)); }

    // The window is going: it no longer draws the session's form or forwards input.
    void unload() { unloaded_ = true; }

    // Twips to logical pixels.
    [[nodiscard]] static QRectF pixelsOf(const Box& box);

    [[nodiscard]] QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void createButtons();
    void paintControl(QPainter& painter, ControlRef ref);

    Session& session_;
    PictureBook& pictures_;
    CaptionLayouts captions_;
    std::array<QPushButton*, buttonCount> buttons_{};
    bool unloaded_ = false;
};

} // namespace tidora
