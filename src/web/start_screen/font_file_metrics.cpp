// Measurements and outlines of the cut faces through FreeType, set as a browser sets them.
#include "web/start_screen/font_file_metrics.h"

#include "core/captions/utf8_characters.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace tidora {

namespace {

// 26.6 fixed point, FreeType's unit for outlines at a size.
double fromSixtyFourths(FT_Pos value)
{
    return static_cast<double>(value) / 64.0;
}

// SVG path data in whole 64ths of a pixel (FreeType's own unit at a size, so nothing is rounded),
// each point from the one before (shorter than places from the pen), y downwards.
struct PathWriter {
    std::string path;
    FT_Vector current{0, 0};
    FT_Vector start{0, 0};

    void coordinate(FT_Pos value)
    {
        if (value >= 0 && !path.empty() && std::isdigit(static_cast<unsigned char>(path.back())))
            path += ' ';
        path += std::to_string(value);
    }

    void add(char command, std::initializer_list<const FT_Vector*> points)
    {
        path += command;
        const FT_Vector from = current;
        for (const FT_Vector* point : points) {
            coordinate(point->x - from.x);
            coordinate(from.y - point->y);
            current = *point;
        }
    }

    void close()
    {
        if (!path.empty() && path.back() != 'z') {
            path += 'z';
            current = start;
        }
    }
};

int moveTo(const FT_Vector* to, void* user)
{
    auto* writer = static_cast<PathWriter*>(user);
    writer->close();
    writer->add('m', {to});
    writer->start = *to;
    return 0;
}

int lineTo(const FT_Vector* to, void* user)
{
    static_cast<PathWriter*>(user)->add('l', {to});
    return 0;
}

int conicTo(const FT_Vector* control, const FT_Vector* to, void* user)
{
    static_cast<PathWriter*>(user)->add('q', {control, to});
    return 0;
}

int cubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user)
{
    static_cast<PathWriter*>(user)->add('c', {control1, control2, to});
    return 0;
}

} // namespace

struct FontFileMetrics::Faces {
    FT_Library library = nullptr;
    std::array<FT_Face, 2> faces{};

    ~Faces()
    {
        for (FT_Face face : faces) {
            if (face)
                FT_Done_Face(face);
        }
        if (library)
            FT_Done_FreeType(library);
    }

    FT_Face sized(const Font& font)
    {
        FT_Face face = faces.at(static_cast<std::size_t>(webFaceOf(font.face)));
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSizeOf(font.points))) != 0)
            throw std::runtime_error("a face refused its size");
        return face;
    }

    // A character's outline at the font's size, unhinted; a bold font's made up as the browser
    // makes it, each side pushed out by a 48th of the em.
    FT_Outline* outline(const Font& font, char32_t code)
    {
        FT_Face face = sized(font);
        if (FT_Load_Char(face, code, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
            throw std::runtime_error("a face has no glyph for a caption's character");
        FT_Outline* shape = &face->glyph->outline;
        if (font.bold)
            FT_Outline_Embolden(shape, FT_MulFix(face->units_per_EM, face->size->metrics.y_scale) / 24);
        return shape;
    }

    // How far the pen moves past a character: its advance unhinted, unchanged by a made-up bold.
    double advance(const Font& font, char32_t code)
    {
        FT_Face face = sized(font);
        if (FT_Load_Char(face, code, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
            throw std::runtime_error("a face has no glyph for a caption's character");
        return static_cast<double>(face->glyph->linearHoriAdvance) / 65536.0;
    }
};

FontFileMetrics::FontFileMetrics(const std::string& gothicFile, const std::string& popFile)
    : faces_(std::make_unique<Faces>())
{
    if (FT_Init_FreeType(&faces_->library) != 0)
        throw std::runtime_error("FreeType did not start");
    const std::array<const std::string*, 2> files{&gothicFile, &popFile};
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (FT_New_Face(faces_->library, files[i]->c_str(), 0, &faces_->faces[i]) != 0)
            throw std::runtime_error("cannot read the face " + *files[i]);
    }
}

FontFileMetrics::~FontFileMetrics() = default;

double FontFileMetrics::advanceOf(std::string_view run, const Font& font)
{
    double advance = 0;
    for (const Utf8Character& c : charactersOf(run))
        advance += faces_->advance(font, c.code);
    return advance;
}

FaceExtent FontFileMetrics::faceExtentOf(const Font& font)
{
    // A browser rounds the face's ascent and descent to whole pixels.
    FT_Face face = faces_->sized(font);
    const double scale = pixelSizeOf(font.points) / static_cast<double>(face->units_per_EM);
    return {std::round(face->ascender * scale), std::round(-face->descender * scale)};
}

InkBox FontFileMetrics::inkOf(std::string_view run, const Font& font)
{
    double pen = 0;
    bool inked = false;
    InkBox ink;
    for (const Utf8Character& c : charactersOf(run)) {
        FT_Outline* shape = faces_->outline(font, c.code);
        if (shape->n_points > 0) {
            FT_BBox box;
            FT_Outline_Get_CBox(shape, &box);
            // A glyph's ink is the whole pixels its image covers.
            const InkBox glyph{
                pen + std::floor(fromSixtyFourths(box.xMin)), -std::ceil(fromSixtyFourths(box.yMax)),
                pen + std::ceil(fromSixtyFourths(box.xMax)), -std::floor(fromSixtyFourths(box.yMin))};
            ink = inked ? InkBox{std::min(ink.left, glyph.left), std::min(ink.top, glyph.top),
                                 std::max(ink.right, glyph.right), std::max(ink.bottom, glyph.bottom)}
                        : glyph;
            inked = true;
        }
        pen += faces_->advance(font, c.code);
    }
    return ink;
}

// The page answers for every character its cut face holds, which are those the game shows in that
// face at any size, and so does this.
double FontFileMetrics::inkAscentOf(std::string_view, const Font& font)
{
    FT_Face face = faces_->sized(font);
    double highest = 0;
    FT_UInt glyph = 0;
    for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0;
         code = FT_Get_Next_Char(face, code, &glyph)) {
        FT_Outline* shape = faces_->outline(font, static_cast<char32_t>(code));
        if (shape->n_points == 0)
            continue;
        FT_BBox box;
        FT_Outline_Get_CBox(shape, &box);
        highest = std::max(highest, std::ceil(fromSixtyFourths(box.yMax)));
    }
    return highest;
}

double FontFileMetrics::characterAdvanceOf(char32_t character, const Font& font)
{
    return faces_->advance(font, character);
}

std::string FontFileMetrics::outlineOf(char32_t character, const Font& font)
{
    PathWriter writer;
    const FT_Outline_Funcs funcs{moveTo, lineTo, conicTo, cubicTo, 0, 0};
    FT_Outline_Decompose(faces_->outline(font, character), &funcs, &writer);
    writer.close();
    return writer.path;
}

} // namespace tidora
