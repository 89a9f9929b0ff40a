// The faces the window draws with: design faces by name where Windows has them, else the carried ones, every
// glyph there.
#include "win32/faces.h"

#include "core/commands/home_page_opening.h"
#include "core/design.h"
#include "core/shown_captions.h"
#include "win32/stand_in_faces.h"
#include "win32/wide_text.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace tidora::win32 {
namespace {

constexpr std::array allFaces{Face::msPGothic, Face::soeiKakuGothic, Face::soeiPop, Face::soeiPopS};

// Every caption a label, a button or the notice line can show in a language, with its font.
std::vector<std::pair<std::string, Font>> everyCaption(const Language& language)
{
    std::vector<std::pair<std::string, Font>> captions;
    for (const Label& label : everyShownCaption(language))
        captions.emplace_back(label.caption, label.font);
    const Form form = designForm(language);
    for (const CommandButton* button : {&form.command1, &form.command2, &form.command3})
        captions.emplace_back(button->caption, button->font);
    const Notice notice = noticeIn(homePageNotOpened, language);
    captions.emplace_back(std::string(notice.text), notice.font);
    return captions;
}

class FacesTest : public ::testing::Test {
  protected:
    void SetUp() override { dc_ = CreateCompatibleDC(nullptr); }
    void TearDown() override { DeleteDC(dc_); }

    std::wstring faceSelected(HFONT font)
    {
        HGDIOBJ old = SelectObject(dc_, font);
        wchar_t name[LF_FACESIZE] = {};
        GetTextFaceW(dc_, LF_FACESIZE, name);
        SelectObject(dc_, old);
        return name;
    }

    Faces faces_;
    HDC dc_ = nullptr;
};

TEST_F(FacesTest, TheCarriedFacesStandInForDesignFacesWindowsLacks)
{
    // Japanese takes the faces cut to the design's texts; another language those cut to its own.
    for (const Language& language : everyLanguage()) {
        Faces faces(language);
        for (const Face face : allFaces) {
            const std::wstring design(designFaceName(face));
            const std::wstring expected =
                isInstalledFamily(design) ? design : carriedFamilyOf(standInFor(face), language.code());
            EXPECT_EQ(faces.familyFor(face), expected) << language.code();
            // GDI really draws with that face: the carried ones are registered for this process.
            EXPECT_EQ(faceSelected(faces.font({face, 21.75, false}, 1)), expected) << language.code();
        }
    }
}

TEST(CarriedFaces, NamedAsTheBuildNamesThem)
{
    const struct {
        const char* code;
        const wchar_t* resource;
        const wchar_t* family;
    } cases[] = {
        {"ja", L"FACE_POP", L"tidora pop"},
        {"en", L"FACE_POP_EN", L"tidora pop en"},
        {"pt_BR", L"FACE_POP_PT_BR", L"tidora pop pt_BR"},
        {"sr@latin", L"FACE_POP_SR_LATIN", L"tidora pop sr@latin"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(carriedResourceOf(StandIn::pop, c.code), c.resource) << c.code;
        EXPECT_EQ(carriedFamilyOf(StandIn::pop, c.code), c.family) << c.code;
    }
    EXPECT_EQ(carriedResourceOf(StandIn::gothic, "en"), L"FACE_GOTHIC_EN");
}

TEST_F(FacesTest, EveryCharacterTheGameShowsHasAGlyphInEveryLanguage)
{
    for (const Language& language : everyLanguage()) {
        Faces faces(language);
        for (const double factor : {1.0, 1.5, 2.0}) {
            for (const auto& [caption, font] : everyCaption(language)) {
                const std::wstring text = wideOf(caption);
                std::vector<WORD> glyphs(text.size());
                HGDIOBJ old = SelectObject(dc_, faces.font(font, factor));
                GetGlyphIndicesW(dc_, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                                 GGI_MARK_NONEXISTING_GLYPHS);
                SelectObject(dc_, old);
                for (std::size_t i = 0; i < text.size(); ++i)
                    EXPECT_NE(glyphs[i], 0xFFFF)
                        << language.code() << ": no glyph for character " << i << " of \"" << caption << "\"";
            }
        }
    }
}

TEST_F(FacesTest, SizesAndWeightsFollowTheDesign)
{
    const struct {
        Font font;
        double factor;
        int em;
    } cases[] = {
        {{Face::soeiPop, 21.75, false}, 1, 29},       {{Face::msPGothic, 12, true}, 1, 16},
        {{Face::msPGothic, 14.25, true}, 1, 19},      {{Face::msPGothic, 26.25, true}, 2, 70},
        {{Face::soeiKakuGothic, 36, true}, 1.25, 60},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Faces::emOf(c.font, c.factor), c.em);
        HGDIOBJ old = SelectObject(dc_, faces_.font(c.font, c.factor));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc_, &metrics);
        SelectObject(dc_, old);
        // The em, not the cell: the cell is taller by the internal leading (rounded by the
        // rasterizer, a pixel either way).
        EXPECT_NEAR(metrics.tmHeight - metrics.tmInternalLeading, c.em, 1);
        EXPECT_EQ(metrics.tmWeight, c.font.bold ? FW_BOLD : FW_NORMAL);
        EXPECT_FALSE(metrics.tmItalic);
    }
}

} // namespace
} // namespace tidora::win32
