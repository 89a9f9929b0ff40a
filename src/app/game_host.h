// Keeps the one game window: shows it, unloads it, builds a fresh one for a new game.
#pragma once

#include "../commands/command_buttons.h"
#include "../game/random_draw.h"
#include "form_view.h"
#include "picture_book.h"

#include <QPointer>

namespace tidora {

class GameHost : public WindowHost {
  public:
    explicit GameHost(DrawInteger draw);
    ~GameHost() override;

    void unloadWindow() override;
    void showFreshWindow() override;
    void openInBrowser(std::string_view address) override;

    [[nodiscard]] FormView* window() const { return window_; }

  private:
    DrawInteger draw_;
    PictureBook pictures_;
    QIcon icon_;
    QPointer<FormView> window_;
};

} // namespace tidora
