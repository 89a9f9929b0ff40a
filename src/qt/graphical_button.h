// A push button whose face is painted in one chosen colour, keeping the style's bevel.
#pragma once

#include <QColor>
#include <QPushButton>

namespace tidora {

class GraphicalButton : public QPushButton {
    Q_OBJECT

  public:
    GraphicalButton(const QString& caption, QColor face, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor face_;
};

} // namespace tidora
