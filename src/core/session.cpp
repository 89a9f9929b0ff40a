// The session between a front end and the rules: input in, repaints, timers and window effects out.
#include "core/session.h"

#include "core/design.h"
#include "core/game/bag_click.h"
#include "core/game/form_load.h"
#include "core/screen_units.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace tidora {

namespace {

// Whether a control looks different: any of its properties changed.
bool sameGraphic(const GraphicView& a, const GraphicView& b)
{
    return std::visit(
        [&b](const auto* left) {
            using Kind = std::remove_cv_t<std::remove_pointer_t<decltype(left)>>;
            return *left == *std::get<const Kind*>(b);
        },
        a);
}

Box grown(const Box& box, double by)
{
    return {box.left - by, box.top - by, box.width + 2 * by, box.height + 2 * by};
}

} // namespace

Session::Session(FrontEnd& frontEnd, DrawInteger draw, Language language)
    : frontEnd_(frontEnd), draw_(std::move(draw)), language_(language)
{
}

Session::~Session() = default;

void Session::enter(std::function<void()> call)
{
    if (busy_) {
        waiting_.push_back(std::move(call));
        return;
    }
    busy_ = true;
    // A front end's callback that throws must not leave the session refusing every later call.
    struct Done {
        Session& session;
        ~Done()
        {
            session.busy_ = false;
            session.waiting_.clear();
        }
    } done{*this};
    call();
    while (!waiting_.empty()) {
        const std::function<void()> next = std::move(waiting_.front());
        waiting_.pop_front();
        next();
    }
}

void Session::start()
{
    enter([this] {
        if (!window_)
            showFreshWindow();
    });
}

const Form& Session::form() const
{
    if (window_)
        return window_->form;
    static const Form none = designForm();
    return none;
}

std::vector<ControlRef> Session::paintList() const
{
    return window_ ? tidora::paintList(window_->form) : std::vector<ControlRef>{};
}

void Session::pointerPress(double x, double y, PointerButton button, PointerId pointer)
{
    enter([=, this] {
        if (!window_)
            return;
        auto& presses = window_->presses;
        std::erase_if(presses, [pointer](const auto& press) { return press.first == pointer; });
        const std::optional<int> hole =
            button == PointerButton::left ? bagClickedAt(window_->form, x, y) : std::nullopt;
        if (!hole)
            return;
        if (presses.size() == pointerLimit)
            presses.erase(presses.begin());
        presses.emplace_back(pointer, *hole);
    });
}

void Session::pointerRelease(double x, double y, PointerButton button, PointerId pointer)
{
    enter([=, this] {
        if (!window_)
            return;
        auto& presses = window_->presses;
        const auto press = std::find_if(presses.begin(), presses.end(),
                                        [pointer](const auto& p) { return p.first == pointer; });
        if (press == presses.end())
            return;
        const int pressed = press->second;
        presses.erase(press);
        if (button == PointerButton::left && bagClickedAt(window_->form, x, y) == pressed)
            clickHole(pressed);
    });
}

void Session::pointerCancel(PointerId pointer)
{
    enter([=, this] {
        if (window_)
            std::erase_if(window_->presses, [pointer](const auto& press) { return press.first == pointer; });
    });
}

void Session::pressHole(int index)
{
    enter([=, this] { clickHole(index); });
}

void Session::clickHole(int index)
{
    if (!window_ || index < 0 || index >= bagCount)
        return;
    const Label& hole = window_->form.bag[static_cast<std::size_t>(index)];
    if (!hole.visible || !hole.enabled)
        return;
    auto click = [this, index](Form& form) { bagClick(form, index, draw_); };
    apply(click);
}

void Session::tick(TimerName timer)
{
    const auto index = static_cast<std::size_t>(timer);
    enter([=, this] {
        // Only a timer the session runs ticks; a number that names no timer is none of them.
        if (!window_ || index >= running_.size() || !running_[index])
            return;
        auto step = [this, index](Form& form) {
            const TimerEntry& entry = timerTable[index];
            entry.tick(form);
            if (entry.motion != Motion::flash)
                return;
            // The flash stops on its red when the next red, two ticks on, would come after the
            // limit: the last red within it, or the first one once it has passed (the player asked
            // for less motion late).
            const int ticks = ++window_->ticks[index];
            const int interval = (form.*entry.timer).interval;
            if ((ticks + 2) * interval > flashLimitMs && entry.onRed(form) &&
                frontEnd_.prefersReducedMotion())
                window_->flashEnded[index] = true;
        };
        apply(step);
    });
}

void Session::pressButton(ButtonName button)
{
    enter([=, this] {
        if (!window_ || static_cast<std::size_t>(button) >= buttonTable.size())
            return;
        entryOf(button).click(*this);
        if (!window_)
            frontEnd_.quit();
    });
}

void Session::setClientSize(double width, double height)
{
    const auto isSize = [](double twips) { return std::isfinite(twips) && twips >= 0; };
    if (!isSize(width) || !isSize(height))
        return;
    run([width, height](Form& form) {
        form.clientWidth = width;
        form.scaleHeight = height;
    });
}

void Session::arrange(Arrangement to)
{
    if (static_cast<unsigned>(to) >= static_cast<unsigned>(arrangementCount))
        return;
    enter([this, to] {
        const Arrangement from = std::exchange(arrangement_, to);
        if (!window_ || from == to)
            return;
        // A press made before the turn lies somewhere else now: it makes no click.
        window_->presses.clear();
        auto move = [from, to](Form& form) { rearrange(form, from, to); };
        apply(move);
    });
}

void Session::closeWindow()
{
    enter([this] {
        if (!window_)
            return;
        unloadWindow();
        frontEnd_.quit();
    });
}

void Session::unloadWindow()
{
    if (!window_)
        return;
    for (std::size_t i = 0; i < running_.size(); ++i) {
        if (running_[i])
            frontEnd_.stopTimer(static_cast<TimerName>(i));
        running_[i] = false;
    }
    window_.reset();
    frontEnd_.unloadWindow();
}

void Session::showFreshWindow()
{
    window_.emplace();
    window_->form = arrangedForm(arrangement_, language_);
    fitAutoSizedLabels();
    formLoad(window_->form, draw_);
    syncTimers();
    frontEnd_.showWindow();
}

void Session::openInBrowser(std::string_view address)
{
    // The game's own pages are texts of the window too: each language's catalogue names its page.
    frontEnd_.openAddress(window_ ? window_->form.language.translate(address) : address);
}

void Session::fitAutoSizedLabels()
{
    Form& form = window_->form;
    std::array<Label*, 3 + gradeRowCount> labels{&form.label1, &form.label2, &form.label3};
    for (std::size_t i = 0; i < form.ca.size(); ++i)
        labels[3 + i] = &form.ca[i];
    // An auto-sized label takes the box of its design caption in every language (no caption it
    // sizes to ever changes), so that a translation keeps the arrangement and is fitted into it.
    static const Form design = designForm();
    const std::array<const Label*, 3 + gradeRowCount> designed{
        &design.label1, &design.label2, &design.label3, &design.ca[0], &design.ca[1],
        &design.ca[2],  &design.ca[3],  &design.ca[4],  &design.ca[5], &design.ca[6]};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        Label& label = *labels[i];
        // A hidden label is measured when it is first shown, so its font need not load at start.
        if (!label.autoSize || !label.visible || window_->fitted[i])
            continue;
        const PixelSize size = oneLineBoxOf(*designed[i]);
        label.box.width = designPixels.twips(size.width);
        label.box.height = designPixels.twips(size.height);
        window_->fitted[i] = true;
    }
}

void Session::endFlights()
{
    Form& form = window_->form;
    for (const TimerEntry& entry : timerTable) {
        if (entry.motion != Motion::flight || !(form.*entry.timer).enabled || entry.atRest(form))
            continue;
        // A player who asked for less motion sees the flight only where it ends.
        if (!frontEnd_.prefersReducedMotion())
            return;
        for (int step = 0; step < flightStepsAtOnce && !entry.atRest(form); ++step)
            entry.tick(form);
    }
}

CaptionLayouts& Session::captions() const
{
    if (!captions_)
        captions_.emplace(frontEnd_.textMetrics());
    return *captions_;
}

const LaidCaption& Session::captionOf(const Label& label) const
{
    return captions().layOut(label.caption, label.font,
                             {designPixels.pixels(label.box.width), designPixels.pixels(label.box.height)});
}

PixelSize Session::oneLineBoxOf(const Label& label) const
{
    return captions().oneLineBox(label.caption, label.font);
}

void Session::syncTimers()
{
    for (std::size_t i = 0; i < timerTable.size(); ++i) {
        const TimerEntry& entry = timerTable[i];
        const Timer& model = window_->form.*entry.timer;
        // A timer whose ticks would change nothing sleeps until the form could make them count; a
        // flash that has come to rest stays so.
        const bool wanted =
            model.enabled && !(entry.atRest && entry.atRest(window_->form)) && !window_->flashEnded[i];
        if (wanted == running_[i])
            continue;
        running_[i] = wanted;
        if (wanted) {
            window_->ticks[i] = 0;
            frontEnd_.startTimer(static_cast<TimerName>(i), model.interval);
        } else {
            frontEnd_.stopTimer(static_cast<TimerName>(i));
        }
    }
}

void Session::catchUp(const Form& before, const std::optional<Box>& ringBefore)
{
    fitAutoSizedLabels();
    endFlights();
    syncTimers();
    const Form& now = window_->form;
    for (const ControlRef ref : stackingOrder) {
        if (sameGraphic(graphicOf(now, ref), graphicOf(before, ref)))
            continue;
        if (isVisible(before, ref))
            frontEnd_.repaint(boxOf(before, ref));
        if (isVisible(now, ref))
            frontEnd_.repaint(boxOf(now, ref));
    }
    const std::optional<Box> ring = focusRing();
    if (ring != ringBefore) {
        if (ringBefore)
            frontEnd_.repaint(*ringBefore);
        if (ring)
            frontEnd_.repaint(*ring);
    }
}

bool Session::panelInFocusChain() const
{
    if (!window_)
        return false;
    for (const Label& bag : window_->form.bag) {
        if (bag.visible)
            return true;
    }
    return false;
}

void Session::setPanelFocus(bool focused)
{
    run([this, focused](Form&) { window_->panelFocused = focused; });
}

std::optional<Box> Session::focusRing() const
{
    if (!window_ || !window_->panelFocused)
        return std::nullopt;
    const Label& hole = window_->form.bag.at(static_cast<std::size_t>(window_->focusedHole));
    if (!hole.visible)
        return std::nullopt;
    return grown(hole.box, focusRingWidth);
}

bool Session::keyPress(Key key, bool autoRepeat)
{
    const bool arrow = key == Key::left || key == Key::right || key == Key::up || key == Key::down;
    const bool press = key == Key::space || key == Key::enter;
    if (!(arrow || press))
        return false;
    // Whether the panel uses the key is told now; what the key does is decided when it is handled,
    // on the window and the focus as they are then (a key pressed from a front end's callback waits
    // for the current call, which may have brought a new window whose panel has no focus).
    const bool used = window_ && window_->panelFocused;
    enter([this, key, arrow, autoRepeat] {
        if (!window_ || !window_->panelFocused)
            return;
        if (arrow)
            moveFocus(key);
        else if (!autoRepeat) // a held key repairs once: only a fresh press counts
            clickHole(window_->focusedHole);
    });
    return used;
}

void Session::moveFocus(Key direction)
{
    auto move = [this, direction](Form& form) {
        window_->focusedHole = holeTowards(form, window_->focusedHole, direction);
    };
    apply(move);
}

int holeTowards(const Form& form, int from, Key direction)
{
    // The arrow as a unit step on the screen (y grows downwards).
    double stepX = 0;
    double stepY = 0;
    switch (direction) {
    case Key::left:
        stepX = -1;
        break;
    case Key::right:
        stepX = 1;
        break;
    case Key::up:
        stepY = -1;
        break;
    case Key::down:
        stepY = 1;
        break;
    case Key::space:
    case Key::enter:
        return from;
    }
    const auto centre = [&form](int i) {
        const Box& box = form.bag.at(static_cast<std::size_t>(i)).box;
        return std::pair{box.left + box.width / 2, box.top + box.height / 2};
    };
    const auto [fromX, fromY] = centre(from);
    int best = from;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int i = 0; i < bagCount; ++i) {
        if (i == from || !form.bag[static_cast<std::size_t>(i)].visible)
            continue;
        const auto [x, y] = centre(i);
        const double along = (x - fromX) * stepX + (y - fromY) * stepY;
        const double across = (x - fromX) * stepY - (y - fromY) * stepX;
        // Only holes within a cone that way: no jump to a far corner.
        if (along <= 0 || std::abs(across) > 2 * along)
            continue;
        const double distance = std::hypot(along, 2 * across);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

} // namespace tidora
