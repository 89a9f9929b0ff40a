// A line over the bottom edge of the game window that says what went wrong, for a while; the game
// goes on beneath it and takes every click as before.
#pragma once

#include "core/commands/home_page_opening.h"

#include <QBasicTimer>
#include <QLabel>

namespace tidora {

class FormView;

class NoticeLine : public QLabel {
  public:
    // A line of the window, hidden until it has something to say.
    explicit NoticeLine(FormView* view);

    // Shows the notice for its time; a notice shown again shows for as long again.
    void say(const Notice& notice);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

  private:
    void place();

    FormView* view_;
    double height_ = 0; // twips
    QBasicTimer shown_;
};

} // namespace tidora
