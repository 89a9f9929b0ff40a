// The game window on screen: paints the session's paint list, hosts the buttons, forwards input.
#pragma once

#include "core/screen_units.h"
#include "core/session.h"
#include "qt/caption_painter.h"
#include "qt/picture_book.h"

#include <QWidget>

#include <array>
#include <memory>

class QPushButton;

namespace tidora {

class Announcer;
class NoticeLine;
class StationPanel;

class FormView : public QWidget {
    Q_OBJECT

  public:
    // The window of the session's current form, shown at a zoom (1: the design's own size, pixel
    // for pixel; less on a screen too small for it); not yet shown.
    FormView(Session& session, PictureBook& pictures, double zoom = 1, QWidget* parent = nullptr);
    ~FormView() override;

    [[nodiscard]] const Form& form() const { return session_.form(); }
    [[nodiscard]] Session& session() const { return session_; }
    [[nodiscard]] QPushButton* button(int index) const
    {
        return buttons_.at(static_cast<std::size_t>(index));
    }
    // The focus stop over the station panel, for keyboard play.
    [[nodiscard]] StationPanel* panel() const { return panel_; }
    // What tells screen readers of the window's changes.
    [[nodiscard]] Announcer& announcer() const { return *announcer_; }
    // The line along the window's bottom edge that tells the player what went wrong, made when
    // first needed.
    [[nodiscard]] NoticeLine& notice();

    // Runs one handler on the model, then brings timers and screen up to date in one step.
    template <typename Handler> void run(Handler&& handler) { session_.run(std::forward<Handler>(handler)); }

    // The window is going: it no longer draws the session's form or forwards input.
    void unload() { unloaded_ = true; }
    [[nodiscard]] bool isUnloaded() const { return unloaded_; }

    // The session changed what the window shows: once the current event is handled, the window
    // follows with what is not painting: whether the panel is a focus stop, what screen readers
    // are told.
    void followSessionSoon();

    // Twips to logical pixels, at a zoom (by default the design's own size).
    [[nodiscard]] static QRectF pixelsOf(const Box& box, PixelScale scale = designPixels);
    // Twips to this window's logical pixels.
    [[nodiscard]] QRectF onScreen(const Box& box) const { return pixelsOf(box, scale_); }
    [[nodiscard]] const PixelScale& scale() const { return scale_; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void createButtons();
    void paintControl(QPainter& painter, ControlRef ref);
    void followSession();

    Session& session_;
    PictureBook& pictures_;
    PixelScale scale_;
    CaptionPainter captions_;
    std::array<QPushButton*, buttonCount> buttons_{};
    StationPanel* panel_ = nullptr;
    NoticeLine* notice_ = nullptr;
    std::unique_ptr<Announcer> announcer_;
    bool unloaded_ = false;
    bool followPending_ = false;
};

} // namespace tidora
