// What a screen reader finds in the window besides its buttons, and what it is told when that changes.
#pragma once

#include "core/form.h"
#include "core/window_parts.h"

#include <optional>
#include <string>
#include <vector>

namespace tidora {

// The parts a screen reader reads, in reading order, while they can be seen: the message, the
// taunt line, the devils, the sign, the station panel, the victory picture, the garbage out of the
// panel and the grade row (one part, named by its first label). The holes belong to the panel.
[[nodiscard]] std::vector<ControlRef> readingOrder(const Form& form);

// The holes on the panel, by index, while they can be seen.
[[nodiscard]] std::vector<int> shownHoles(const Form& form);

// What a screen reader calls a part, in the window's language: a label's caption, the grade row's
// sentence, a picture's name, "穴 n" for a hole, the sign's caption for the panel.
[[nodiscard]] std::string partName(const Form& form, ControlRef part);

// Whether a part reads as text (the message, the taunt line, the sign, the grade row) rather than
// as a picture or the panel.
[[nodiscard]] bool isTextPart(ControlRef part);

// A hole is repaired once it has turned blue.
[[nodiscard]] bool isRepaired(const Form& form, int hole);

enum class Change {
    parts,    // the parts listed changed: the window's (no part given) or the panel's holes
    shown,    // the part came into view
    hidden,   // the part went out of view
    renamed,  // what the part reads changed, or it came into view with something to read
    repaired, // a hole's repaired state changed
    enabled,  // a hole's enabled state changed
};

struct Announcement {
    std::optional<ControlRef> part; // none: the window itself
    Change change = Change::renamed;
    bool operator==(const Announcement&) const = default;
};

// What to tell a screen reader after the window went from one state to another: first which
// lists of parts changed, then the parts shown and hidden, then new names and hole states, each in
// reading order.
[[nodiscard]] std::vector<Announcement> announcementsBetween(const Form& before, const Form& after);

} // namespace tidora
