// The floor of showing the game's text: a plain Qt window with the game's panel, labels and buttons.
#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

#include <array>

namespace {

// The background and the holes share this pale cyan, so each hole shows through the panel as
// background.
const QColor paleCyan(192, 255, 255);
const QColor blue(0, 0, 255);

// The station panel and its twenty holes, in pixels.
constexpr QRect panel(272, 136, 377, 393);
constexpr std::array<QRect, 20> holes{{
    {304, 216, 25, 25}, {368, 216, 25, 49}, {432, 208, 17, 41}, {456, 280, 33, 33}, {512, 240, 25, 25},
    {576, 256, 17, 41}, {576, 200, 57, 25}, {312, 280, 17, 25}, {304, 344, 25, 17}, {360, 336, 41, 25},
    {392, 288, 33, 25}, {496, 328, 49, 25}, {568, 344, 25, 25}, {320, 416, 41, 17}, {416, 376, 65, 57},
    {528, 408, 89, 25}, {312, 464, 17, 25}, {408, 456, 17, 49}, {488, 464, 41, 41}, {552, 472, 41, 17},
}};

class FloorWindow : public QWidget {
  protected:
    // The painter is clipped to the region Qt is repainting. The order matters: the black panel
    // first, then its blue inside, then the holes filled back to cyan.
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), paleCyan);
        painter.fillRect(panel, Qt::black);
        // adjusted(1, 1, -1, -1) pulls each edge in by one pixel. The 377×393 panel at (272, 136)
        // becomes a 375×391 blue face at (273, 137), leaving a one-pixel black frame.
        painter.fillRect(panel.adjusted(1, 1, -1, -1), blue);
        for (const QRect& hole : holes)
            painter.fillRect(hole, paleCyan);
    }
};

// Sizes the font in pixels rather than points, so the text takes the same pixel size whatever the
// screen's dots per inch.
QFont face(const char* family, int pixels, bool bold = false)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Copies the widget's palette and changes only the WindowText role, which QLabel draws its text
// with. Every other role stays as it was.
void setTextColour(QWidget& widget, QColor colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    widget.setPalette(palette);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    FloorWindow window;
    window.setWindowTitle(QStringLiteral("floor"));
    // Tells Qt that paintEvent covers every pixel it is given, so Qt does not erase the background
    // before each paint.
    window.setAttribute(Qt::WA_OpaquePaintEvent);
    window.resize(895, 677);

    // The labels and buttons are children of window, so the window deletes them when it goes.
    auto* sign = new QLabel(QStringLiteral("ごみステーション"), &window);
    sign->setFont(face("Reggae One", 27));
    setTextColour(*sign, QColor(192, 0, 0));
    sign->move(352, 144);
    // adjustSize runs after setFont, so the label measures its text in the new font.
    sign->adjustSize();

    auto* message = new QLabel(QStringLiteral("ごみが飛散しないようにごみステーションを修理してください。"
                                              "ただし一箇所だけばらまきデビルの罠があるよ"),
                               &window);
    message->setFont(face("Reggae One", 29));
    setTextColour(*message, QColor(255, 0, 0));
    // With word wrap and a fixed 761×65 box, the long message breaks over lines inside that box,
    // centred on each line.
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    message->setGeometry(88, 24, 761, 65);

    struct Button {
        const char* caption;
        int pixels;
        int top;
    };
    // Each entry gives a caption, a pixel size and a top edge. Every button shares the left edge
    // 768 and the size 73×49.
    for (const Button& b : {Button{"もう一度", 16, 104}, Button{"おわり", 19, 176}, Button{"HP", 19, 252}}) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), &window);
        button->setFont(face("IPAPGothic", b.pixels, true));
        button->setGeometry(768, b.top, 73, 49);
    }

    window.show();
    return QApplication::exec();
}
