// Which handler serves which event: the five timers and the three push buttons, declared once.
#pragma once

#include "core/commands/command_buttons.h"
#include "core/effects/effect_timers.h"
#include "core/form.h"
#include "core/front_end.h"
#include "core/game/grade_row.h"

#include <array>

namespace tidora {

struct TimerEntry {
    Timer Form::*timer; // its interval and enabled switch
    void (*tick)(Form&);
    // Whether a tick would change nothing until some input other than a tick changes the form
    // (a new client height): the front end may then sleep through the ticks. Null: never.
    bool (*atRest)(const Form&);
};

inline constexpr std::array<TimerEntry, timerCount> timerTable{{
    {&Form::timer1, timer1Timer, nullptr},
    {&Form::timer2, timer2Timer, flyOutAtRest},
    {&Form::timer3, timer3Timer, nullptr},
    {&Form::timer4, timer4Timer, nullptr},
    {&Form::timer5, timer5Timer, nullptr},
}};

[[nodiscard]] constexpr const TimerEntry& entryOf(TimerName timer)
{
    return timerTable[static_cast<std::size_t>(timer)];
}

// The push buttons, in their focus order.
enum class ButtonName { command1, command2, command3 };
inline constexpr int buttonCount = 3;

struct ButtonEntry {
    CommandButton Form::*button;
    void (*click)(WindowHost&);
};

inline constexpr std::array<ButtonEntry, buttonCount> buttonTable{{
    {&Form::command1, command1Click},
    {&Form::command2, command2Click},
    {&Form::command3, command3Click},
}};

[[nodiscard]] constexpr const ButtonEntry& entryOf(ButtonName button)
{
    return buttonTable[static_cast<std::size_t>(button)];
}

} // namespace tidora
