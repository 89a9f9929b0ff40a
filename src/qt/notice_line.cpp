// The notice line of the desktop's game window.
#include "qt/notice_line.h"

#include "qt/fonts.h"
#include "qt/form_view.h"

#include <QAccessible>
#include <QEvent>
#include <QTimerEvent>

namespace tidora {

namespace {

QString cssColour(Colour c)
{
    // Each channel becomes two zero-padded hex digits, so red 10, green 255, blue 0 gives
    // "#0aff00".
    return QStringLiteral("#%1%2%3")
        .arg(redOf(c), 2, 16, QLatin1Char('0'))
        .arg(greenOf(c), 2, 16, QLatin1Char('0'))
        .arg(blueOf(c), 2, 16, QLatin1Char('0'));
}

} // namespace

NoticeLine::NoticeLine(FormView* view) : QLabel(view), view_(view)
{
    setAlignment(Qt::AlignCenter);
    // Clicks go through the label to the game beneath it. The filter on the view moves the line
    // whenever the view is resized.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    view->installEventFilter(this);
}

void NoticeLine::say(const Notice& notice)
{
    height_ = notice.height;
    QFont font = qFontOf(notice.font);
    // The notice's points are scaled by the view's zoom and rounded to the nearest pixel.
    font.setPixelSize(static_cast<int>(pixelSizeOf(notice.font.points) * view_->scale().zoom() + 0.5));
    setFont(font);
    setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; }")
                      .arg(cssColour(notice.textColour), cssColour(notice.backColour)));
    setText(QString::fromUtf8(notice.text.data(), static_cast<qsizetype>(notice.text.size())));
    setAccessibleName(text());
    place();
    show();
    raise();
    // Starting a running QBasicTimer restarts it, so a repeated notice gets its full time again.
    shown_.start(notice.shownMs, this);
    // Screen readers hear the notice through an alert, which is sent only while accessibility is
    // active.
    if (QAccessible::isActive()) {
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

void NoticeLine::place()
{
    // The height in twips is converted by the view's scale, and the line spans the full width
    // along the bottom edge.
    const int height = static_cast<int>(view_->scale().pixels(height_) + 0.5);
    setGeometry(0, view_->height() - height, view_->width(), height);
}

bool NoticeLine::eventFilter(QObject* watched, QEvent* event)
{
    // A hidden line is not moved; say() places it before showing it.
    if (watched == view_ && event->type() == QEvent::Resize && isVisible())
        place();
    return QLabel::eventFilter(watched, event);
}

void NoticeLine::timerEvent(QTimerEvent* event)
{
    // Other timers go to the base class. The notice's own timer fires once and hides the line.
    if (event->timerId() != shown_.timerId())
        return QLabel::timerEvent(event);
    shown_.stop();
    hide();
}

} // namespace tidora
