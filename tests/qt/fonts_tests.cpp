// The faces: each asked for by an installed family under any of its names, every character the game
// shows in any of its languages has a glyph, and the message line fits its box on two lines.
#include "core/captions/caption_layout.h"
#include "core/design.h"
#include "core/game/devil_lines.h"
#include "core/screen_units.h"
#include "core/shown_captions.h"
#include "qt/fonts.h"
#include "qt/text_metrics.h"

#include <QFontInfo>
#include <QRawFont>

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <set>

namespace tidora {
namespace {

// Every text the game can show in any of its languages (the catalogues' too), with the font it is
// shown in.
std::vector<std::pair<std::string, Font>> everyShownText()
{
    // Collects, for every language, each shown label and the captions of the three command buttons
    // on that language's design form, each with its font; repeats across languages are kept.
    std::vector<std::pair<std::string, Font>> texts;
    for (const Language& language : everyLanguage()) {
        for (const Label& label : everyShownCaption(language))
            texts.emplace_back(label.caption, label.font);
        const Form form = designForm(language);
        for (const CommandButton* button : {&form.command1, &form.command2, &form.command3})
            texts.emplace_back(button->caption, button->font);
    }
    return texts;
}

// The four faces the tests loop over; std::array takes its size from the list.
constexpr std::array allFaces{Face::msPGothic, Face::soeiKakuGothic, Face::soeiPop, Face::soeiPopS};

TEST(Fonts, EachFaceIsAskedForByAnInstalledFamilyWithoutMerging)
{
    // The substitutes are registered before any font is built, so the family asked for can be one
    // of them.
    registerFaceSubstitutes();
    for (const Face face : allFaces) {
        // An arbitrary size, not bold; only the face matters here.
        const Font font{face, 21.75, false};
        const QFont qfont = qFontOf(font);
        const QString asked = qfont.family();
        // The family asked for must be the design name or one of its substitutes, and it must be
        // installed.
        EXPECT_TRUE(asked == designFaceName(face) || faceSubstitute(face).families.contains(asked))
            << qPrintable(designFaceName(face)) << " asked for as " << qPrintable(asked);
        EXPECT_TRUE(isInstalledFamily(asked)) << qPrintable(asked);
        // With NoFontMerging, Qt takes no glyphs from other families, so a glyph the face lacks
        // stays missing rather than being covered.
        EXPECT_TRUE(qfont.styleStrategy() & QFont::NoFontMerging) << qPrintable(asked);
        const QString family = resolvedFamily(font);
        EXPECT_TRUE(family == designFaceName(face) || faceSubstitute(face).families.contains(family))
            << qPrintable(designFaceName(face)) << " resolved to " << qPrintable(family);
    }
    // The design face's name is held against this fixed literal.
    EXPECT_EQ(designFaceName(Face::msPGothic), QStringLiteral("\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF"));
}

TEST(Fonts, AFaceCountsAsInstalledUnderEachOfItsNames)
{
    // fontconfig names the stand-ins in English and in Japanese, and the desktop's language picks
    // the one Qt lists; either must count, whatever the language.
    for (const QString& name : {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック"),
                                QStringLiteral("Reggae One"), QStringLiteral("レゲエ One")})
        EXPECT_TRUE(isInstalledFamily(name)) << qPrintable(name);
    // An unknown name does not count as installed.
    EXPECT_FALSE(isInstalledFamily(QStringLiteral("tidora no such face")));
}

TEST(Fonts, TheDesignFaceComesFirstThenTheSubstitutesInOrder)
{
    for (const Face face : allFaces) {
        const QString design = designFaceName(face);
        const QStringList substitutes = faceSubstitute(face).families;
        // Each face has exactly two substitutes, which the cases below index.
        ASSERT_EQ(substitutes.size(), 2);
        struct Case {
            QStringList installed;
            std::optional<QString> asked;
        };
        // The design face wins whenever it is installed. Otherwise the first substitute in the
        // face's order is chosen, even when it comes later in installed, then the second; an
        // unrelated family gives no answer.
        const Case cases[] = {
            {{design, substitutes[0], substitutes[1]}, design}, {{design}, design},
            {{substitutes[1], substitutes[0]}, substitutes[0]}, {{substitutes[1]}, substitutes[1]},
            {{QStringLiteral("DejaVu Sans")}, std::nullopt},
        };
        for (const Case& c : cases) {
            const auto installed = [&c](const QString& family) { return c.installed.contains(family); };
            // installedFamilyFor takes the installed test as a predicate, so each case fakes its
            // own set of installed families.
            EXPECT_EQ(installedFamilyFor(face, installed), c.asked)
                << qPrintable(design) << " with " << qPrintable(c.installed.join(u','));
        }
    }
}

TEST(Fonts, PointSizesBecomeWholePixels)
{
    // In each case the pixels are the points times 4/3, for example 21.75 × 4/3 = 29.
    const std::pair<double, int> cases[] = {{9, 12},     {12, 16},    {14.25, 19}, {18, 24},
                                            {20.25, 27}, {21.75, 29}, {26.25, 35}, {36, 48}};
    for (const auto& [points, pixels] : cases)
        EXPECT_EQ(pixelSizeOf(points), pixels) << points;
    // qFontOf applies the same pixel rule and the bold weight, with no other style set.
    const QFont bold = qFontOf({Face::msPGothic, 26.25, true});
    EXPECT_EQ(bold.pixelSize(), 35);
    EXPECT_EQ(bold.weight(), QFont::Bold);
    EXPECT_FALSE(bold.italic() || bold.underline() || bold.strikeOut());
}

TEST(Fonts, EveryShownCharacterHasAGlyphInTheFaceUsed)
{
    registerFaceSubstitutes();
    // Missing characters are grouped by the family actually used, so each face's gaps are reported
    // together.
    std::map<QString, std::set<char32_t>> missing;
    for (const auto& [text, font] : everyShownText()) {
        // Glyph support is checked against the raw font Qt resolves for this font.
        const QRawFont raw = QRawFont::fromFont(qFontOf(font));
        ASSERT_TRUE(raw.isValid());
        // toUcs4 splits the text into code points, so a character outside the BMP is checked whole
        // rather than as two surrogates.
        for (const char32_t c : QString::fromStdString(text).toUcs4()) {
            if (!raw.supportsCharacter(c))
                missing[raw.familyName()].insert(c);
        }
    }
    for (const auto& [family, characters] : missing) {
        QString list;
        for (const char32_t c : characters)
            list += QString::fromUcs4(&c, 1);
        // One failure for each family, listing all of its missing characters.
        ADD_FAILURE() << qPrintable(family) << " has no glyph for " << qPrintable(list);
    }
}

TEST(Fonts, MessageLinesFitTheirBoxOnTwoLines)
{
    registerFaceSubstitutes();
    const Form form = designForm();
    // The message box's design size in pixels.
    const PixelSize box{designPixels.pixels(form.label3.box.width),
                        designPixels.pixels(form.label3.box.height)};
    QtTextMetrics metrics;
    CaptionLayouts layouts(metrics);
    // The design's own caption, the win message and the trap message are all shown in label3.
    for (const std::string_view message : {std::string_view(form.label3.caption), winMessage, trapMessage}) {
        const LaidCaption& laid = layouts.layOut(message, form.label3.font, box);
        ASSERT_LE(laid.lines.size(), 2u) << message;
        for (const CaptionLine& line : laid.lines)
            EXPECT_LE(line.width, box.width) << line.text;
        // The last line's em ends inside the box: lines one em apart, not the face's line height.
        const CaptionLine& last = laid.lines.back();
        // The last baseline plus the room that 29 leaves past the first baseline must fit within
        // the box height.
        EXPECT_LE(last.baseline + (29 - laid.lines.front().baseline), box.height) << message;
        if (laid.lines.size() == 2) {
            // With two lines, the baselines must be exactly 29 apart.
            EXPECT_EQ(last.baseline - laid.lines.front().baseline, 29);
        }
    }
}

} // namespace
} // namespace tidora
