// Which handler serves which event: the five timers and the three push buttons, declared once.
#pragma once

#include "core/commands/command_buttons.h"
#include "core/effects/effect_timers.h"
#include "core/form.h"
#include "core/front_end.h"
#include "core/game/grade_row.h"

#include <array>

namespace tidora {

// What a timer's ticks show a player, for those who ask for less motion: a flight goes straight to
// where it ends; a flash stops within a few seconds, on its red.
enum class Motion { none, flight, flash };

struct TimerEntry {
    Timer Form::*timer; // its interval and enabled switch
    void (*tick)(Form&);
    // Whether a tick would change nothing until some input other than a tick changes the form
    // (a new client height): the front end may then sleep through the ticks. Null: never.
    bool (*atRest)(const Form&);
    Motion motion = Motion::none;
    // A flash: whether the part it flashes shows its red now. Null for the others.
    bool (*onRed)(const Form&) = nullptr;
};

inline constexpr std::array<TimerEntry, timerCount> timerTable{{
    {&Form::timer1, timer1Timer, nullptr},
    {&Form::timer2, timer2Timer, flyOutAtRest, Motion::flight},
    {&Form::timer3, timer3Timer, nullptr, Motion::flash, panelFlashOnRed},
    {&Form::timer4, timer4Timer, nullptr, Motion::flash, earnedLetterOnRed},
    {&Form::timer5, timer5Timer, nullptr, Motion::flash, winLetterOnRed},
}};

// Under reduced motion a flash ends by this time after it started (flashing that lasts longer must
// be stoppable), on the last red it shows within it.
inline constexpr int flashLimitMs = 5000;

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
