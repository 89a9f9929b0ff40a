// One tick of each effect timer.
#include "core/effects/effect_timers.h"

#include <algorithm>
#include <array>
#include <optional>

namespace tidora {

namespace {

enum class Edge { top, bottom };

struct Flight {
    Edge towards;
    double verticalStep;
    double horizontalStep;
};

// Gomi(0) up-left, Gomi(1) up-right, Gomi(2) down-left, Gomi(3) down-right.
constexpr std::array<Flight, garbageCount> flights{{
    {Edge::top, -180, -90},
    {Edge::top, -180, +90},
    {Edge::bottom, +180, -90},
    {Edge::bottom, +180, +90},
}};

bool stillInside(const Form& form, const PictureBox& picture, Edge towards)
{
    if (towards == Edge::top)
        return picture.box.top > Form::scaleTop();
    return picture.box.top < form.scaleHeight - picture.box.height;
}

// The left a picture takes after its sideways step. The step stops at the client area's side edge,
// so that in a client area much taller than wide the lower pictures slide down that edge instead of
// leaving through it; one already beyond the edge (a narrowed window) stays where it is.
double sidewaysStep(const Form& form, const Box& picture, double step)
{
    const double moved = picture.left + step;
    if (step < 0)
        return std::max(moved, std::min(picture.left, 0.0));
    const double edge = form.clientWidth - picture.width;
    return std::min(moved, std::max(picture.left, edge));
}

bool overlap(const Box& a, const Box& b)
{
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

// Where a picture goes on a tick: on towards its edge while it has not reached it; there, on
// sideways along the edge while the station panel still covers part of it (a client area hardly
// taller than the panel, as on a phone on its side), until it is clear of the panel or at the side
// edge. In a window of the design's size the pictures reach their edges clear of the panel.
std::optional<Box> nextPlace(const Form& form, const PictureBox& garbage, const Flight& flight)
{
    Box box = garbage.box;
    if (stillInside(form, garbage, flight.towards)) {
        box.top = box.top + flight.verticalStep;
        box.left = sidewaysStep(form, box, flight.horizontalStep);
        return box;
    }
    if (!overlap(box, form.shape1.box))
        return std::nullopt;
    box.left = sidewaysStep(form, box, flight.horizontalStep);
    if (box.left == garbage.box.left)
        return std::nullopt;
    return box;
}

} // namespace

void timer1Timer(Form& form)
{
    form.label2.visible = false;
    form.timer1.enabled = false;
}

void timer2Timer(Form& form)
{
    for (std::size_t i = 0; i < flights.size(); ++i) {
        PictureBox& garbage = form.gomi[i];
        if (const std::optional<Box> next = nextPlace(form, garbage, flights[i]))
            garbage.box = *next;
    }
}

bool flyOutAtRest(const Form& form)
{
    for (std::size_t i = 0; i < flights.size(); ++i) {
        if (nextPlace(form, form.gomi[i], flights[i]))
            return false;
    }
    return true;
}

bool panelFlashOnRed(const Form& form)
{
    return form.shape1.backColor == colours::red;
}

void timer3Timer(Form& form)
{
    form.shape1.backColor = form.shape1.backColor == colours::red ? colours::pink : colours::red;
}

} // namespace tidora
