// One tick of each effect timer.
#include "core/effects/effect_timers.h"

#include <algorithm>
#include <array>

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
        if (!stillInside(form, garbage, flights[i].towards))
            continue;
        garbage.box.top = garbage.box.top + flights[i].verticalStep;
        garbage.box.left = sidewaysStep(form, garbage.box, flights[i].horizontalStep);
    }
}

bool flyOutAtRest(const Form& form)
{
    for (std::size_t i = 0; i < flights.size(); ++i) {
        if (stillInside(form, form.gomi[i], flights[i].towards))
            return false;
    }
    return true;
}

void timer3Timer(Form& form)
{
    form.shape1.backColor = form.shape1.backColor == colours::red ? colours::pink : colours::red;
}

} // namespace tidora
