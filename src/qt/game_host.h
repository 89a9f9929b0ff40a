// The desktop front end: keeps the one game window, runs the session's timers and measures text.
#pragma once

#include "core/commands/home_page_opening.h"
#include "core/front_end.h"
#include "core/game/random_draw.h"
#include "core/session.h"
#include "qt/form_view.h"
#include "qt/motion_preference.h"
#include "qt/picture_book.h"
#include "qt/text_metrics.h"

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QIcon>
#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <string_view>

namespace tidora {

class GameHost : public QObject, public FrontEnd {
    Q_OBJECT

  public:
    // Hands an address to the browser; the window, if any, owns what the system shows. Calls
    // `failed` when the page could not be opened.
    using AddressOpener =
        std::function<void(QWidget* owner, std::string_view address, std::function<void()> failed)>;

    // Windows show their texts in the language (the design's Japanese unless told).
    explicit GameHost(DrawInteger draw, AddressOpener openAddress = {}, Language language = Language());
    ~GameHost() override;

    // Program start: the first window, its frame centred on the screen.
    void start() { session_.start(); }

    [[nodiscard]] Session& session() { return session_; }
    [[nodiscard]] FormView* window() const { return window_; }
    [[nodiscard]] PictureBook& pictures() { return pictures_; }

    [[nodiscard]] TextMetrics& textMetrics() override { return metrics_; }
    void showWindow() override;
    void unloadWindow() override;
    void quit() override;
    void openAddress(std::string_view address) override;
    void startTimer(TimerName timer, int intervalMs) override;
    void stopTimer(TimerName timer) override;
    void repaint(const Box& box) override;
    [[nodiscard]] bool prefersReducedMotion() override { return motion_.reduced(); }

  protected:
    void timerEvent(QTimerEvent* event) override;

  private:
    PictureBook pictures_;
    QIcon icon_;
    AddressOpener openAddress_;
    HomePageOpening homePage_;
    QElapsedTimer clock_; // the time HP presses are told at
    MotionPreference motion_;
    QtTextMetrics metrics_;
    Session session_;
    QPointer<FormView> window_;
    std::array<QBasicTimer, timerCount> timers_;
};

} // namespace tidora
