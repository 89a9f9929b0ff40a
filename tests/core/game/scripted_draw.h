// A draw that hands out prepared values and remembers the ranges it was asked for.
#pragma once

#include "core/game/random_draw.h"

#include <deque>
#include <memory>
#include <stdexcept>
#include <vector>

namespace tidora {

struct ScriptedDraw {
    struct Log {
        std::deque<int> values;
        std::vector<int> ranges;
    };
    // The log sits behind a shared pointer, so copies of this object and every function() it hands
    // out share one queue and one range list. A push made after function() is still seen.
    std::shared_ptr<Log> log = std::make_shared<Log>();

    explicit ScriptedDraw(std::initializer_list<int> values = {}) { log->values.assign(values); }

    void push(int value) const { log->values.push_back(value); }
    [[nodiscard]] const std::vector<int>& ranges() const { return log->ranges; }

    [[nodiscard]] DrawInteger function() const
    {
        return [log = log](int n) -> std::int16_t {
            // The range is logged before the queue is checked, so a draw that throws still shows
            // up in ranges().
            log->ranges.push_back(n);
            if (log->values.empty())
                throw std::logic_error("unexpected draw");
            const int value = log->values.front();
            log->values.pop_front();
            // Values come back as scripted, not reduced to the range asked for.
            return static_cast<std::int16_t>(value);
        };
    }
};

} // namespace tidora
