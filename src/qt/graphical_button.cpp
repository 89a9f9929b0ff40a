// Painting a graphical button's face.
#include "qt/graphical_button.h"

#include <QApplication>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <map>

namespace tidora {

namespace {

// One palette per face colour for the life of the program: styles cache their drawings by
// palette, so a palette of each new button's own would fill that cache with copies.
const QPalette& paletteWithFace(QColor face)
{
    static std::map<QRgb, QPalette> palettes;
    auto [found, added] = palettes.try_emplace(face.rgb(), QApplication::palette());
    if (added)
        found->second.setColor(QPalette::Button, face);
    return found->second;
}

} // namespace

GraphicalButton::GraphicalButton(const QString& caption, QColor face, QWidget* parent)
    : QPushButton(caption, parent), face_(face)
{
}

void GraphicalButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.palette = paletteWithFace(face_);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    // The bevel of some styles shades the face; the face itself is the one colour.
    const QRect face = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.fillRect(face, face_);
    painter.drawControl(QStyle::CE_PushButtonLabel, option);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        focus.backgroundColor = face_;
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace tidora
