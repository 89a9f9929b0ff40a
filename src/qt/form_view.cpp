// Painting, input forwarding and the push buttons of the game window.
#include "qt/form_view.h"

#include "core/design.h"
#include "qt/fonts.h"
#include "qt/graphical_button.h"
#include "qt/held_key_filter.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <cmath>

namespace tidora {

namespace {

QColor qColorOf(Colour c)
{
    return {redOf(c), greenOf(c), blueOf(c)};
}

QPointF twipsOf(QPointF pixels)
{
    return pixels * twipsPerPixel;
}

PointerButton pointerButtonOf(Qt::MouseButton button)
{
    return button == Qt::LeftButton ? PointerButton::left : PointerButton::other;
}

} // namespace

FormView::FormView(Session& session, PictureBook& pictures, QWidget* parent)
    : QWidget(parent), session_(session), pictures_(pictures)
{
    setWindowTitle(QString::fromStdString(form().caption));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    createButtons();
    resize(FormView::sizeHint());
}

QSize FormView::sizeHint() const
{
    return {static_cast<int>(std::lround(form().clientWidth / twipsPerPixel)),
            static_cast<int>(std::lround(designClientHeight / twipsPerPixel))};
}

QRectF FormView::pixelsOf(const Box& box)
{
    return {box.left / twipsPerPixel, box.top / twipsPerPixel, box.width / twipsPerPixel,
            box.height / twipsPerPixel};
}

void FormView::createButtons()
{
    for (std::size_t i = 0; i < buttonTable.size(); ++i) {
        const CommandButton& model = form().*buttonTable[i].button;
        const QString caption = QString::fromStdString(model.caption);
        QPushButton* button = model.style == ButtonStyle::graphical
                                  ? new GraphicalButton(caption, qColorOf(model.backColor), this)
                                  : new QPushButton(caption, this);
        button->setFont(qFontOf(model.font));
        button->setGeometry(pixelsOf(model.box).toRect());
        button->setFocusPolicy(Qt::StrongFocus);
        // Enter presses the focused button only; no button is the window's default.
        button->setAutoDefault(true);
        button->setDefault(false);
        // A held key presses a button once, not once per repeat.
        button->installEventFilter(HeldKeyFilter::instance());
        connect(button, &QPushButton::clicked, this, [this, name = static_cast<ButtonName>(i)] {
            if (!unloaded_)
                session_.pressButton(name);
        });
        buttons_[i] = button;
    }
    setTabOrder(buttons_[0], buttons_[1]);
    setTabOrder(buttons_[1], buttons_[2]);
    setTabOrder(buttons_[2], buttons_[0]);
    buttons_[0]->setFocus();
}

void FormView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this); // clipped to the region being repainted
    const QRegion& dirty = event->region();
    const Colour back = unloaded_ ? colours::paleCyan : form().backColor;
    for (const QRect& rect : dirty)
        painter.fillRect(rect, qColorOf(back));
    if (unloaded_)
        return;
    for (const ControlRef ref : session_.paintList()) {
        if (dirty.intersects(pixelsOf(boxOf(form(), ref)).toAlignedRect()))
            paintControl(painter, ref);
    }
}

void FormView::paintControl(QPainter& painter, ControlRef ref)
{
    const QRectF box = pixelsOf(boxOf(form(), ref));
    const GraphicView control = graphicOf(form(), ref);
    if (const auto* const* shape = std::get_if<const Shape*>(&control)) {
        painter.fillRect(box, qColorOf((*shape)->backColor));
        // A one-pixel border inside the box.
        const QColor border = qColorOf((*shape)->borderColor);
        painter.fillRect(QRectF(box.left(), box.top(), box.width(), 1), border);
        painter.fillRect(QRectF(box.left(), box.bottom() - 1, box.width(), 1), border);
        painter.fillRect(QRectF(box.left(), box.top(), 1, box.height()), border);
        painter.fillRect(QRectF(box.right() - 1, box.top(), 1, box.height()), border);
    } else if (const auto* const* picture = std::get_if<const PictureBox*>(&control)) {
        const QSize size(static_cast<int>(std::lround(box.width())),
                         static_cast<int>(std::lround(box.height())));
        const QPixmap pixmap =
            pictures_.pixmap((*picture)->picture, size, painter.device()->devicePixelRatioF());
        if (!pixmap.isNull())
            painter.drawPixmap(box.topLeft(), pixmap);
    } else if (const auto* const* label = std::get_if<const Label*>(&control)) {
        if ((*label)->backStyle == BackStyle::opaque)
            painter.fillRect(box, qColorOf((*label)->backColor));
        captions_.draw(painter, **label, box);
    }
}

void FormView::mousePressEvent(QMouseEvent* event)
{
    if (unloaded_)
        return;
    const QPointF at = twipsOf(event->position());
    session_.pointerPress(at.x(), at.y(), pointerButtonOf(event->button()));
}

void FormView::mouseReleaseEvent(QMouseEvent* event)
{
    if (unloaded_)
        return;
    const QPointF at = twipsOf(event->position());
    session_.pointerRelease(at.x(), at.y(), pointerButtonOf(event->button()));
}

void FormView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!unloaded_)
        session_.setClientHeight(height() * twipsPerPixel);
}

void FormView::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (!unloaded_)
        session_.closeWindow();
}

} // namespace tidora
