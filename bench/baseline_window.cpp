// A bare Qt Widgets window of the game's size that fills itself with one colour: the yardstick.
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace {

class PlainWindow : public QWidget {
  protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), QColor(192, 255, 255));
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    PlainWindow window;
    window.setWindowTitle(QStringLiteral("baseline"));
    window.setAttribute(Qt::WA_OpaquePaintEvent);
    window.resize(895, 677);
    window.show();
    return QApplication::exec();
}
