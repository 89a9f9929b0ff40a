// Swallows auto-repeated key presses, so that a held key presses a button once.
#pragma once

#include <QObject>

namespace tidora {

class HeldKeyFilter : public QObject {
    Q_OBJECT

  public:
    // One filter serves every button of the program.
    static HeldKeyFilter* instance();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    using QObject::QObject;
};

} // namespace tidora
