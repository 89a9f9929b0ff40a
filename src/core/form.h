// The game window as a model: its 49 controls by name, the stacking order and hit testing.
#pragma once

#include "core/controls.h"
#include "core/texts/language.h"

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tidora {

inline constexpr int bagCount = 20;
inline constexpr int gradeRowCount = 7;
inline constexpr int devilCount = 2;
inline constexpr int garbageCount = 4;

// The controls keep the names the design gave them: numbered names by kind, short role names for
// the arrays and pictures. In the game's own words:
//   command1 もう一度 (new game), command2 おわり (quit), command3 HP (home page)
//   timer1 hides the taunt line, timer2 the fly-out, timer3 the panel flash,
//   timer4 the earned grade letter's flash after the trap, timer5 the V's flash after a win
//   text1..text3 the state fields (below)
//   label1 the station sign, label2 the devil's taunt line, label3 the message line
//   bag the holes, ca the grade row, vv the victory picture, de the devil and the beaten devil,
//   gomi the garbage pictures, shape1 the station panel
struct Form {
    // The language the window's texts were put in when it was built; a window keeps it for life.
    Language language;
    std::string caption;
    Colour backColor = colours::paleCyan;
    double clientWidth = 0; // twips
    double scaleHeight = 0; // the client area's current height in twips

    CommandButton command1, command2, command3;
    Timer timer1, timer2, timer3, timer4, timer5;
    // The whole state of a game, as decimal text in hidden text boxes. The rules decide the trap
    // and the win by comparing the texts, not the numbers, and read a number where they need one.
    TextBox text1; // the trap's hole index, "0".."19"; "Text1" only until the window has loaded
    TextBox text2; // the index of the hole clicked last; "Text2" until the first click
    TextBox text3; // the repair count, "0".."18": the 19th safe click wins without counting

    Label label1;                              // station sign
    Label label2;                              // the devil's taunt line
    Label label3;                              // message line
    std::array<Label, bagCount> bag;           // the holes
    std::array<Label, gradeRowCount> ca;       // grade row: lead-in, V, Ａ, B, C, D, closing word
    PictureBox vv;                             // victory picture
    std::array<PictureBox, devilCount> de;     // devil, beaten devil
    std::array<PictureBox, garbageCount> gomi; // upper left, upper right, lower left, lower right
    Shape shape1;                              // station panel

    [[nodiscard]] static constexpr double scaleTop() { return 0; }
    bool operator==(const Form&) const = default;
};

// Names one graphical control: a single control, or a member of an array.
enum class Graphic { label1, label2, label3, bag, ca, vv, de, gomi, shape1 };

struct ControlRef {
    Graphic graphic = Graphic::shape1;
    int index = 0;
    bool operator==(const ControlRef&) const = default;
};

inline constexpr int graphicalCount = 3 + bagCount + gradeRowCount + 1 + devilCount + garbageCount + 1;

// The graphical controls from the top of the stacking order to the bottom.
extern const std::array<ControlRef, graphicalCount> stackingOrder;

using GraphicView = std::variant<const Label*, const PictureBox*, const Shape*>;

[[nodiscard]] GraphicView graphicOf(const Form& form, ControlRef ref);
[[nodiscard]] Box boxOf(const Form& form, ControlRef ref);
[[nodiscard]] bool isVisible(const Form& form, ControlRef ref);
// Whether a control paints every pixel of its box: the shape and opaque labels do.
[[nodiscard]] bool isOpaque(const Form& form, ControlRef ref);

// What to draw, bottom to top: the visible graphical controls, leaving out those wholly under an
// opaque control above them (the garbage under the station panel).
[[nodiscard]] std::vector<ControlRef> paintList(const Form& form);

// The topmost visible graphical control whose box holds the point (twips), if any.
[[nodiscard]] std::optional<ControlRef> hitTest(const Form& form, double x, double y);

// The bag whose Click a press at the point raises: only an enabled hole on top takes it;
// everything else swallows the click.
[[nodiscard]] std::optional<int> bagClickedAt(const Form& form, double x, double y);

} // namespace tidora
