// Painting, click routing and timers of the game window.
#include "form_view.h"

#include "../effects/effect_timers.h"
#include "../game/bag_click.h"
#include "../game/form_load.h"
#include "../game/grade_row.h"
#include "design.h"
#include "fonts.h"
#include "graphical_button.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace tidora {

namespace {

QColor qColorOf(Colour c)
{
    return {redOf(c), greenOf(c), blueOf(c)};
}

// modelTimers, timerHandlers and timers_ share one index: entry i pairs a model timer, the handler
// run when it fires, and the QBasicTimer that drives it.
constexpr std::array<Timer Form::*, 5> modelTimers{&Form::timer1, &Form::timer2, &Form::timer3, &Form::timer4,
                                                   &Form::timer5};
constexpr std::array<void (*)(Form&), 5> timerHandlers{timer1Timer, timer2Timer, timer3Timer, timer4Timer,
                                                       timer5Timer};

// Both views must hold the same alternative, as they do when both come from the same ref.
// Otherwise std::get throws bad_variant_access.
bool sameGraphic(const GraphicView& a, const GraphicView& b)
{
    return std::visit(
        [&b](const auto* left) {
            using Kind = std::remove_cv_t<std::remove_pointer_t<decltype(left)>>;
            return *left == *std::get<const Kind*>(b);
        },
        a);
}

// Rounds outward to whole pixels, so partly covered pixels are repainted too. A box at x 10.4, 2
// wide, covers pixels 10 through 12.
QRect coveredPixels(const QRectF& box)
{
    return box.toAlignedRect();
}

// Whether a control paints every pixel of its box: the shape and opaque labels do.
bool isOpaque(const Form& form, ControlRef ref)
{
    const GraphicView control = graphicOf(form, ref);
    if (std::holds_alternative<const Shape*>(control))
        return true;
    if (const auto* const* label = std::get_if<const Label*>(&control))
        return (*label)->backStyle == BackStyle::opaque;
    return false;
}

} // namespace

// The faces are registered before fitAutoSizedLabels and createButtons build fonts. formLoad
// changes the model directly rather than through run, so no catchUp follows it, and any timers it
// enables start only at the next run.
FormView::FormView(WindowHost& host, PictureBook& pictures, DrawInteger draw, QWidget* parent)
    : QWidget(parent), host_(host), pictures_(pictures), draw_(std::move(draw)), form_(designForm())
{
    registerFaceSubstitutes();
    setWindowTitle(QString::fromStdString(form_.caption));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    fitAutoSizedLabels();
    createButtons();
    // Calls FormView::sizeHint by name; inside a constructor a virtual call would reach this class
    // anyway.
    resize(FormView::sizeHint());
    formLoad(form_, draw_);
}

QSize FormView::sizeHint() const
{
    return {static_cast<int>(std::lround(designClientWidth / twipsPerPixel)),
            static_cast<int>(std::lround(designClientHeight / twipsPerPixel))};
}

QRectF FormView::pixelsOf(const Box& box)
{
    return {box.left / twipsPerPixel, box.top / twipsPerPixel, box.width / twipsPerPixel,
            box.height / twipsPerPixel};
}

void FormView::fitAutoSizedLabels()
{
    // Holds the three fixed labels, then the grade-row labels, in the same order as fitted_.
    std::array<Label*, 3 + gradeRowCount> labels{&form_.label1, &form_.label2, &form_.label3};
    for (std::size_t i = 0; i < form_.ca.size(); ++i)
        labels[3 + i] = &form_.ca[i];
    for (std::size_t i = 0; i < labels.size(); ++i) {
        Label& label = *labels[i];
        // A hidden label is measured when it is first shown, so its font need not load at start.
        if (!label.autoSize || !label.visible || fitted_[i])
            continue;
        const QSizeF size = oneLineSize(QString::fromStdString(label.caption), label.font);
        // The measured size in logical pixels is turned back into twips for the model. fitted_
        // then keeps the label from being measured again, even if its caption changes.
        label.box.width = size.width() * twipsPerPixel;
        label.box.height = size.height() * twipsPerPixel;
        fitted_[i] = true;
    }
}

void FormView::createButtons()
{
    const std::array<const CommandButton*, 3> models{&form_.command1, &form_.command2, &form_.command3};
    const std::array<void (*)(WindowHost&), 3> handlers{command1Click, command2Click, command3Click};
    for (std::size_t i = 0; i < models.size(); ++i) {
        const CommandButton& model = *models[i];
        const QString caption = QString::fromStdString(model.caption);
        QPushButton* button = model.style == ButtonStyle::graphical
                                  ? new GraphicalButton(caption, qColorOf(model.backColor), this)
                                  : new QPushButton(caption, this);
        button->setFont(qFontOf(model.font));
        // toRect rounds each coordinate of the pixel box to whole pixels.
        button->setGeometry(pixelsOf(model.box).toRect());
        button->setFocusPolicy(Qt::StrongFocus);
        // Enter presses the focused button only; no button is the window's default.
        button->setAutoDefault(true);
        button->setDefault(false);
        connect(button, &QPushButton::clicked, this, [this, handler = handlers[i]] { handler(host_); });
        buttons_[i] = button;
    }
    // The tab order wraps from the third button back to the first. The window itself takes no
    // focus, so the first button starts with it.
    setTabOrder(buttons_[0], buttons_[1]);
    setTabOrder(buttons_[1], buttons_[2]);
    setTabOrder(buttons_[2], buttons_[0]);
    buttons_[0]->setFocus();
}

void FormView::unload()
{
    // Once this is set, catchUp returns at once, so no later run restarts the stopped timers.
    unloaded_ = true;
    for (QBasicTimer& timer : timers_)
        timer.stop();
}

void FormView::catchUp(const Form& before)
{
    if (unloaded_)
        return;
    fitAutoSizedLabels();
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        const Timer& model = form_.*modelTimers[i];
        // A timer already running keeps its old interval even if the model's interval has changed;
        // only enabled is compared.
        if (model.enabled && !timers_[i].isActive())
            timers_[i].start(model.interval, Qt::CoarseTimer, this);
        else if (!model.enabled && timers_[i].isActive())
            timers_[i].stop();
    }

    QRegion changed;
    for (const ControlRef ref : stackingOrder) {
        const GraphicView now = graphicOf(form_, ref);
        const GraphicView then = graphicOf(before, ref);
        if (sameGraphic(now, then))
            continue;
        // Both the old and the new boxes are repainted: the old one to erase the control, the new
        // one to draw it. A picture moving from x 100 to 110 dirties both rectangles.
        if (tidora::isVisible(before, ref))
            changed += coveredPixels(pixelsOf(boxOf(before, ref)));
        if (tidora::isVisible(form_, ref))
            changed += coveredPixels(pixelsOf(boxOf(form_, ref)));
    }
    if (!changed.isEmpty())
        update(changed);
}

void FormView::timerEvent(QTimerEvent* event)
{
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        // The event's timer id is matched against timers_. An id that matches none is passed to
        // QWidget.
        if (event->timerId() == timers_[i].timerId()) {
            run(timerHandlers[i]);
            return;
        }
    }
    QWidget::timerEvent(event);
}

void FormView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this); // clipped to the region being repainted
    const QRegion& dirty = event->region();
    for (const QRect& rect : dirty)
        painter.fillRect(rect, qColorOf(form_.backColor));

    // Controls wholly hidden under an opaque one above them (the garbage under the station panel)
    // need no drawing.
    std::array<bool, graphicalCount> hidden{};
    std::vector<QRectF> covers;
    // A control counts as covered when an earlier entry's opaque box contains it, and painting
    // runs from the end. So stackingOrder lists the topmost control first.
    for (std::size_t i = 0; i < stackingOrder.size(); ++i) {
        const ControlRef ref = stackingOrder[i];
        if (!tidora::isVisible(form_, ref)) {
            hidden[i] = true;
            continue;
        }
        const QRectF box = pixelsOf(boxOf(form_, ref));
        // A control is skipped when it is outside the dirty region or lies wholly inside an opaque
        // box above it. Its own box joins covers only after this test, so it never hides itself.
        hidden[i] =
            !dirty.intersects(coveredPixels(box)) ||
            std::any_of(covers.begin(), covers.end(), [&box](const QRectF& c) { return c.contains(box); });
        if (isOpaque(form_, ref))
            covers.push_back(box);
    }
    // `i-- > 0` counts the unsigned index down to 0 without wrapping. Lower controls are painted
    // first.
    for (std::size_t i = stackingOrder.size(); i-- > 0;) {
        if (!hidden[i])
            paintControl(painter, stackingOrder[i]);
    }
}

void FormView::paintControl(QPainter& painter, ControlRef ref)
{
    const QRectF box = pixelsOf(boxOf(form_, ref));
    const GraphicView control = graphicOf(form_, ref);
    if (const auto* const* shape = std::get_if<const Shape*>(&control)) {
        painter.fillRect(box, qColorOf((*shape)->backColor));
        // A one-pixel border inside the box.
        const QColor border = qColorOf((*shape)->borderColor);
        painter.fillRect(QRectF(box.left(), box.top(), box.width(), 1), border);
        // QRectF::bottom() is top plus height, so bottom() - 1 is the last row inside. For top 10
        // and height 20 that is row 29.
        painter.fillRect(QRectF(box.left(), box.bottom() - 1, box.width(), 1), border);
        painter.fillRect(QRectF(box.left(), box.top(), 1, box.height()), border);
        painter.fillRect(QRectF(box.right() - 1, box.top(), 1, box.height()), border);
    } else if (const auto* const* picture = std::get_if<const PictureBox*>(&control)) {
        // The pixmap is asked for at the box's rounded logical size and at the device's pixel
        // ratio. A null pixmap is skipped.
        const QSize size(static_cast<int>(std::lround(box.width())),
                         static_cast<int>(std::lround(box.height())));
        const QPixmap pixmap =
            pictures_.pixmap((*picture)->picture, size, painter.device()->devicePixelRatioF());
        if (!pixmap.isNull())
            painter.drawPixmap(box.topLeft(), pixmap);
    } else if (const auto* const* label = std::get_if<const Label*>(&control)) {
        if ((*label)->backStyle == BackStyle::opaque)
            painter.fillRect(box, qColorOf((*label)->backColor));
        // An opaque label's background is filled before the caption is drawn over it.
        captions_.draw(painter, **label, box);
    }
}

std::optional<int> FormView::bagAt(QPointF position) const
{
    return bagClickedAt(form_, position.x() * twipsPerPixel, position.y() * twipsPerPixel);
}

void FormView::mousePressEvent(QMouseEvent* event)
{
    // A left press remembers the bag under the cursor; any other button clears it.
    pressedBag_ = event->button() == Qt::LeftButton ? bagAt(event->position()) : std::nullopt;
}

void FormView::mouseReleaseEvent(QMouseEvent* event)
{
    const std::optional<int> pressed = std::exchange(pressedBag_, std::nullopt);
    // A click counts only when a left release lands on the same bag as the press. Pressing on bag
    // 3 and releasing on bag 4 does nothing. std::exchange clears the press in every case.
    if (event->button() != Qt::LeftButton || !pressed || bagAt(event->position()) != pressed)
        return;
    run([this, index = *pressed](Form& form) { bagClick(form, index, draw_); });
}

void FormView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // scaleHeight follows the widget's actual height in twips.
    form_.scaleHeight = height() * twipsPerPixel;
}

void FormView::closeEvent(QCloseEvent* event)
{
    // The close is always accepted. The host is asked to unload only if the window has not already
    // been unloaded.
    event->accept();
    if (!unloaded_)
        host_.unloadWindow();
}

} // namespace tidora
