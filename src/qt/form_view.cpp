// Painting, input forwarding and the push buttons of the game window.
#include "qt/form_view.h"

#include "core/design.h"
#include "core/screen_units.h"
#include "qt/announcer.h"
#include "qt/fonts.h"
#include "qt/graphical_button.h"
#include "qt/held_key_filter.h"
#include "qt/notice_line.h"
#include "qt/station_panel.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <optional>

namespace tidora {

namespace {

QColor qColorOf(Colour c)
{
    // The three channels from the core's colour; QColor leaves alpha opaque.
    return {redOf(c), greenOf(c), blueOf(c)};
}

// A box on whole pixels: its edges rounded, so a shape's border and a picture stay crisp at a zoom.
QRectF snapped(const QRectF& box)
{
    // Each edge rounds on its own, so the size can change: left 10.4 and right 50.6 give 10 and
    // 51, a width of 41 rather than 40.2.
    const QPointF topLeft(std::round(box.left()), std::round(box.top()));
    const QPointF bottomRight(std::round(box.right()), std::round(box.bottom()));
    return {topLeft, bottomRight};
}

PointerButton pointerButtonOf(Qt::MouseButton button)
{
    // Only the left button counts as itself; the middle, right and any other button all reach the
    // session as `other`.
    return button == Qt::LeftButton ? PointerButton::left : PointerButton::other;
}

// The ring's two bands, each two pixels wide, in the core's colours.
void paintFocusRing(QPainter& painter, const QRectF& ring)
{
    constexpr qreal band = 2;
    // The top and bottom strips span the full width and the sides fit between them, so no corner
    // pixel is filled twice.
    const auto frame = [&painter](const QRectF& outer, const QColor& colour) {
        painter.fillRect(QRectF(outer.left(), outer.top(), outer.width(), band), colour);
        painter.fillRect(QRectF(outer.left(), outer.bottom() - band, outer.width(), band), colour);
        painter.fillRect(QRectF(outer.left(), outer.top() + band, band, outer.height() - 2 * band), colour);
        painter.fillRect(QRectF(outer.right() - band, outer.top() + band, band, outer.height() - 2 * band),
                         colour);
    };
    frame(ring, qColorOf(colours::focusRingOuter));
    // The inner band sits just inside the outer one: a ring from 0 to 100 has its outer band on
    // 0–2 and 98–100, its inner band on 2–4 and 96–98.
    frame(ring.adjusted(band, band, -band, -band), qColorOf(colours::focusRingInner));
}

} // namespace

FormView::FormView(Session& session, PictureBook& pictures, double zoom, QWidget* parent)
    : QWidget(parent), session_(session), pictures_(pictures), scale_(zoom)
{
    setWindowTitle(QString::fromStdString(form().caption));
    // paintEvent fills every dirty rectangle itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Only the buttons and the panel take keyboard focus, never the window itself.
    setFocusPolicy(Qt::NoFocus);
    createButtons();
    // Made after the buttons, as the tab order below links it to them.
    panel_ = new StationPanel(*this);
    // Tab: もう一度, おわり, HP, then the panel while a hole is shown, and round again.
    setTabOrder(buttons_[2], panel_);
    setTabOrder(panel_, buttons_[0]);
    resize(FormView::sizeHint());
    setMinimumSize(FormView::minimumSizeHint());
    announcer_ = std::make_unique<Announcer>(*this);
}

NoticeLine& FormView::notice()
{
    if (!notice_)
        notice_ = new NoticeLine(this); // a child: deleted with the window
    return *notice_;
}

FormView::~FormView()
{
    // What screen readers still hold of the window reads as gone from here on, before the
    // window's parts go.
    unloaded_ = true;
    // Runs in this body, before QWidget's destructor deletes the child widgets.
    panel_->detach();
}

QSize FormView::sizeHint() const
{
    const Extent client = referenceSize(session_.arrangement());
    // Rounded to the nearest pixel, while the minimum below rounds up, so the window is never
    // allowed smaller than the least client size.
    return {static_cast<int>(std::lround(scale_.pixels(client.width))),
            static_cast<int>(std::lround(scale_.pixels(client.height)))};
}

QSize FormView::minimumSizeHint() const
{
    const Extent least = minimumClientSize(session_.arrangement());
    return {static_cast<int>(std::ceil(scale_.pixels(least.width))),
            static_cast<int>(std::ceil(scale_.pixels(least.height)))};
}

QRectF FormView::pixelsOf(const Box& box, PixelScale scale)
{
    const PixelBox pixels = scale.pixels(box);
    return {pixels.left, pixels.top, pixels.width, pixels.height};
}

void FormView::createButtons()
{
    for (std::size_t i = 0; i < buttonTable.size(); ++i) {
        // A pointer to a member of the form; index i is also the ButtonName the click reports, so
        // the table's order sets which name each button sends.
        const CommandButton& model = form().*buttonTable[i].button;
        const QString caption = QString::fromStdString(model.caption);
        QPushButton* button = model.style == ButtonStyle::graphical
                                  ? new GraphicalButton(caption, qColorOf(model.backColor), this)
                                  : new QPushButton(caption, this);
        QFont font = qFontOf(model.font);
        if (scale_.zoom() != 1)
            font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * scale_.zoom()))));
        button->setFont(font);
        button->setGeometry(onScreen(model.box).toRect());
        button->setFocusPolicy(Qt::StrongFocus);
        // Enter presses the focused button only; no button is the window's default.
        button->setAutoDefault(true);
        button->setDefault(false);
        // A held key presses a button once, not once per repeat.
        button->installEventFilter(HeldKeyFilter::instance());
        connect(button, &QPushButton::clicked, this, [this, name = static_cast<ButtonName>(i)] {
            // A click that arrives after unload does not reach the session.
            if (!unloaded_)
                session_.pressButton(name);
        });
        buttons_[i] = button;
    }
    setTabOrder(buttons_[0], buttons_[1]);
    setTabOrder(buttons_[1], buttons_[2]);
    buttons_[0]->setFocus();
}

void FormView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this); // clipped to the region being repainted
    const QRegion& dirty = event->region();
    // An unloaded window is filled pale cyan and draws nothing of the form.
    const Colour back = unloaded_ ? colours::paleCyan : form().backColor;
    for (const QRect& rect : dirty)
        painter.fillRect(rect, qColorOf(back));
    if (unloaded_)
        return;
    for (const ControlRef ref : session_.paintList()) {
        // Only the controls whose box meets the dirty region are drawn, in paint-list order, so a
        // later control covers an earlier one.
        if (dirty.intersects(onScreen(boxOf(form(), ref)).toAlignedRect()))
            paintControl(painter, ref);
    }
    // Drawn after every control, so the ring lies on top.
    if (const std::optional<Box> ring = session_.focusRing())
        paintFocusRing(painter, snapped(onScreen(*ring)));
}

void FormView::paintControl(QPainter& painter, ControlRef ref)
{
    const QRectF box = snapped(onScreen(boxOf(form(), ref)));
    const GraphicView control = graphicOf(form(), ref);
    if (const auto* const* shape = std::get_if<const Shape*>(&control)) {
        painter.fillRect(box, qColorOf((*shape)->backColor));
        // A one-pixel border inside the box.
        const QColor border = qColorOf((*shape)->borderColor);
        // Four one-pixel strips on the snapped box's inner edges, drawn over the fill.
        painter.fillRect(QRectF(box.left(), box.top(), box.width(), 1), border);
        painter.fillRect(QRectF(box.left(), box.bottom() - 1, box.width(), 1), border);
        painter.fillRect(QRectF(box.left(), box.top(), 1, box.height()), border);
        painter.fillRect(QRectF(box.right() - 1, box.top(), 1, box.height()), border);
    } else if (const auto* const* picture = std::get_if<const PictureBox*>(&control)) {
        const QSize size(static_cast<int>(std::lround(box.width())),
                         static_cast<int>(std::lround(box.height())));
        // Asked for at the box's rounded size and the screen's pixel ratio, so the picture maps
        // one to one onto device pixels.
        const QPixmap pixmap =
            pictures_.pixmap((*picture)->picture, size, painter.device()->devicePixelRatioF());
        // A null pixmap is skipped, leaving the form's back colour showing.
        if (!pixmap.isNull())
            painter.drawPixmap(box.topLeft(), pixmap);
    } else if (const auto* const* label = std::get_if<const Label*>(&control)) {
        if ((*label)->backStyle == BackStyle::opaque)
            painter.fillRect(box, qColorOf((*label)->backColor));
        // The caption is laid out at the design's size, so it wraps as it always does, and drawn
        // at the window's zoom.
        const QRectF design = pixelsOf((*label)->box);
        painter.save();
        // Translated to the label's place on screen, then scaled: a 200 by 40 design box at zoom
        // 0.5 covers 100 by 20 pixels.
        painter.translate(onScreen((*label)->box).topLeft());
        painter.scale(scale_.zoom(), scale_.zoom());
        // The clip box is given in design pixels, since the painter's scale already carries the
        // zoom.
        captions_.draw(painter, session_.captionOf(**label), QRectF(QPointF(0, 0), design.size()),
                       qColorOf((*label)->foreColor));
        painter.restore();
    }
}

void FormView::followSessionSoon()
{
    if (followPending_)
        return;
    // Several repaints in one event queue a single follow.
    followPending_ = true;
    QMetaObject::invokeMethod(this, &FormView::followSession, Qt::QueuedConnection);
}

void FormView::followSession()
{
    // Cleared first, so that what the follow does may queue another.
    followPending_ = false;
    if (unloaded_)
        return;
    panel_->followSession();
    announcer_->follow();
}

void FormView::mousePressEvent(QMouseEvent* event)
{
    if (unloaded_)
        return;
    // The pointer's window position is converted back to twips through the window's scale before
    // it reaches the session.
    const PixelPoint at = scale_.twips(PixelPoint{event->position().x(), event->position().y()});
    session_.pointerPress(at.x, at.y, pointerButtonOf(event->button()));
}

void FormView::mouseReleaseEvent(QMouseEvent* event)
{
    if (unloaded_)
        return;
    const PixelPoint at = scale_.twips(PixelPoint{event->position().x(), event->position().y()});
    session_.pointerRelease(at.x, at.y, pointerButtonOf(event->button()));
}

void FormView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The session gets the new client size in twips, which undoes the zoom.
    if (!unloaded_)
        session_.setClientSize(scale_.twips(width()), scale_.twips(height()));
}

void FormView::closeEvent(QCloseEvent* event)
{
    // The close is always accepted; only a window still loaded tells the session.
    event->accept();
    if (!unloaded_)
        session_.closeWindow();
}

} // namespace tidora
