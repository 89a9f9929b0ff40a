// The window as a screen reader reads it: parts in reading order, their names, and their changes.
#include "core/screen_reading.h"

#include "core/accessible_names.h"

#include <algorithm>

namespace tidora {

namespace {

using namespace parts;

// Every part that can be read, in reading order.
constexpr std::array<ControlRef, 3 + devilCount + 2 + garbageCount + 1> allParts{{
    message,
    taunt,
    devil,
    beatenDevil,
    sign,
    panel,
    victory,
    garbage(0),
    garbage(1),
    garbage(2),
    garbage(3),
    gradeRow,
}};

// The victory picture covers the panel and everything on it.
bool underTheVictoryPicture(const Form& form, ControlRef ref)
{
    // With the victory picture showing, the sign, the panel and every hole count as covered,
    // whatever the paint list says.
    return form.vv.visible && (ref == sign || ref == panel || ref.graphic == Graphic::bag);
}

// A part is read only if it would be drawn, meaning visible and not wholly under an opaque
// control, and is not under the victory picture.
bool readable(const Form& form, const std::vector<ControlRef>& painted, ControlRef ref)
{
    return std::find(painted.begin(), painted.end(), ref) != painted.end() &&
           !underTheVictoryPicture(form, ref);
}

template <typename T> bool contains(const std::vector<T>& list, const T& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

// These parts are named by their own text; pictures and holes take their names from partName.
bool isTextPart(ControlRef part)
{
    return part.graphic == Graphic::label1 || part.graphic == Graphic::label2 ||
           part.graphic == Graphic::label3 || part.graphic == Graphic::ca;
}

// Keeps allParts' fixed order, so two reading orders can be compared element by element.
std::vector<ControlRef> readingOrder(const Form& form)
{
    const std::vector<ControlRef> painted = paintList(form);
    std::vector<ControlRef> order;
    for (const ControlRef ref : allParts) {
        if (readable(form, painted, ref))
            order.push_back(ref);
    }
    return order;
}

// Holes are checked on their own visibility, not against the paint list. Once vv shows, the list
// is empty.
std::vector<int> shownHoles(const Form& form)
{
    std::vector<int> holes;
    for (int i = 0; i < bagCount; ++i) {
        if (form.bag[static_cast<std::size_t>(i)].visible && !underTheVictoryPicture(form, {Graphic::bag, i}))
            holes.push_back(i);
    }
    return holes;
}

// The panel is named by the sign's caption, since the sign sits on it.
std::string partName(const Form& form, ControlRef part)
{
    switch (part.graphic) {
    case Graphic::label1:
    case Graphic::shape1:
        return form.label1.caption;
    case Graphic::label2:
        return form.label2.caption;
    case Graphic::label3:
        return form.label3.caption;
    case Graphic::ca:
        return gradeRowSentence(form);
    case Graphic::bag:
        return holeName(part.index, form.language);
    case Graphic::vv:
        return std::string(form.language.translate(pictureName(form.vv.picture)));
    case Graphic::de:
        return std::string(
            form.language.translate(pictureName(form.de.at(static_cast<std::size_t>(part.index)).picture)));
    case Graphic::gomi:
        return std::string(
            form.language.translate(pictureName(form.gomi.at(static_cast<std::size_t>(part.index)).picture)));
    }
    return {};
}

// safePick in bag_click.cpp paints a safe hole blue; that colour is what counts as repaired.
bool isRepaired(const Form& form, int hole)
{
    return form.bag.at(static_cast<std::size_t>(hole)).backColor == colours::blue;
}

// Announcements come in a fixed order. First come list changes: a null part when the reading order
// changed, and the panel when the shown holes changed. Next, each part and then each hole that
// appeared or vanished. Then renames, and last the repaired and enabled changes of holes still
// shown. On a win, for example, all 20 holes vanish, which gives a panel entry followed by 20
// hidden entries.
std::vector<Announcement> announcementsBetween(const Form& before, const Form& after)
{
    const std::vector<ControlRef> partsBefore = readingOrder(before);
    const std::vector<ControlRef> partsAfter = readingOrder(after);
    const std::vector<int> holesBefore = shownHoles(before);
    const std::vector<int> holesAfter = shownHoles(after);

    std::vector<Announcement> said;
    if (partsBefore != partsAfter)
        said.push_back({std::nullopt, Change::parts});
    if (holesBefore != holesAfter)
        said.push_back({panel, Change::parts});

    for (const ControlRef ref : allParts) {
        const bool was = contains(partsBefore, ref);
        const bool is = contains(partsAfter, ref);
        if (was != is)
            said.push_back({ref, is ? Change::shown : Change::hidden});
    }
    for (int i = 0; i < bagCount; ++i) {
        const bool was = contains(holesBefore, i);
        const bool is = contains(holesAfter, i);
        if (was != is)
            said.push_back({ControlRef{Graphic::bag, i}, is ? Change::shown : Change::hidden});
    }

    // A part that was already in view is renamed when its name differs from before. One that just
    // appeared is renamed only if it is a text part with a non-empty name.
    for (const ControlRef ref : partsAfter) {
        const bool cameIntoView = !contains(partsBefore, ref);
        const std::string name = partName(after, ref);
        // A text that comes into view is news; a picture that does is told by its showing.
        if (cameIntoView ? isTextPart(ref) && !name.empty() : name != partName(before, ref))
            said.push_back({ref, Change::renamed});
    }
    // Only holes shown afterwards are checked. The trap disables every bag, so each shown hole
    // then gets an enabled announcement.
    for (const int i : holesAfter) {
        const ControlRef hole{Graphic::bag, i};
        if (isRepaired(before, i) != isRepaired(after, i))
            said.push_back({hole, Change::repaired});
        if (before.bag[static_cast<std::size_t>(i)].enabled != after.bag[static_cast<std::size_t>(i)].enabled)
            said.push_back({hole, Change::enabled});
    }
    return said;
}

} // namespace tidora
