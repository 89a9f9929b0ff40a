// The faces: substitutes registered, every character the game shows has a glyph, and the
// message line fits its box on two lines.
#include "core/design.h"
#include "core/game/devil_lines.h"
#include "qt/caption_layout.h"
#include "qt/fonts.h"

#include <QFontInfo>
#include <QRawFont>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace tidora {
namespace {

// Every text the game can show, with the font it is shown in.
std::vector<std::pair<std::string, Font>> everyShownText()
{
    const Form form = designForm();
    std::vector<std::pair<std::string, Font>> texts;
    for (const Label* label : {&form.label1, &form.label2, &form.label3})
        texts.emplace_back(label->caption, label->font);
    for (const Label& grade : form.ca)
        texts.emplace_back(grade.caption, grade.font);
    for (const CommandButton* button : {&form.command1, &form.command2, &form.command3})
        texts.emplace_back(button->caption, button->font);
    for (const std::string_view line : safePickLines)
        texts.emplace_back(std::string(line), form.label2.font);
    for (const std::string_view line : trapLines)
        texts.emplace_back(std::string(line), form.label2.font);
    texts.emplace_back(std::string(beatenLine), form.label2.font);
    texts.emplace_back(std::string(winMessage), form.label3.font);
    texts.emplace_back(std::string(trapMessage), form.label3.font);
    return texts;
}

TEST(Fonts, DesignNamesAreAskedForAndSubstitutesStandIn)
{
    registerFaceSubstitutes();
    for (const Face face : {Face::msPGothic, Face::soeiKakuGothic, Face::soeiPop, Face::soeiPopS}) {
        const Font font{face, 21.75, false};
        EXPECT_EQ(qFontOf(font).family(), designFaceName(face));
        const QString family = resolvedFamily(font);
        EXPECT_TRUE(family == designFaceName(face) || faceSubstitute(face).families.contains(family))
            << qPrintable(designFaceName(face)) << " resolved to " << qPrintable(family);
    }
    EXPECT_EQ(designFaceName(Face::msPGothic), QStringLiteral("\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF"));
}

TEST(Fonts, PointSizesBecomeWholePixels)
{
    const std::pair<double, int> cases[] = {{9, 12},     {12, 16},    {14.25, 19}, {18, 24},
                                            {20.25, 27}, {21.75, 29}, {26.25, 35}, {36, 48}};
    for (const auto& [points, pixels] : cases)
        EXPECT_EQ(pixelSizeOf(points), pixels) << points;
    const QFont bold = qFontOf({Face::msPGothic, 26.25, true});
    EXPECT_EQ(bold.pixelSize(), 35);
    EXPECT_EQ(bold.weight(), QFont::Bold);
    EXPECT_FALSE(bold.italic() || bold.underline() || bold.strikeOut());
}

TEST(Fonts, EveryShownCharacterHasAGlyphInTheFaceUsed)
{
    registerFaceSubstitutes();
    std::map<QString, std::set<char32_t>> missing;
    for (const auto& [text, font] : everyShownText()) {
        const QRawFont raw = QRawFont::fromFont(qFontOf(font));
        ASSERT_TRUE(raw.isValid());
        for (const char32_t c : QString::fromStdString(text).toUcs4()) {
            if (!raw.supportsCharacter(c))
                missing[raw.familyName()].insert(c);
        }
    }
    for (const auto& [family, characters] : missing) {
        QString list;
        for (const char32_t c : characters)
            list += QString::fromUcs4(&c, 1);
        ADD_FAILURE() << qPrintable(family) << " has no glyph for " << qPrintable(list);
    }
}

TEST(Fonts, MessageLinesFitTheirBoxOnTwoLines)
{
    registerFaceSubstitutes();
    const Form form = designForm();
    const QRectF box(0, 0, form.label3.box.width / twipsPerPixel, form.label3.box.height / twipsPerPixel);
    const LineMetrics metrics = lineMetricsOf(form.label3.font);
    for (const std::string_view message : {std::string_view(form.label3.caption), winMessage, trapMessage}) {
        QTextLayout layout(QString::fromStdString(std::string(message)), qFontOf(form.label3.font));
        QTextOption option(Qt::AlignHCenter);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        int lines = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(box.width());
            EXPECT_LE(line.naturalTextWidth(), box.width());
            ++lines;
        }
        layout.endLayout();
        EXPECT_LE(lines, 2) << message;
        // The last line's descent ends inside the box.
        const double bottom = metrics.ascent + (lines - 1) * metrics.lineAdvance + (29 - metrics.ascent);
        EXPECT_LE(bottom, box.height()) << message;
    }
    EXPECT_EQ(metrics.lineAdvance, 29);
}

} // namespace
} // namespace tidora
