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
    // The design's cuts, then the translations' (null where none was given), by WebFace.
    std::array<FT_Face, 2> faces{};
    std::array<FT_Face, 2> translated{};

    ~Faces()
    {
        for (const auto& set : {faces, translated}) {
            for (FT_Face face : set) {
                if (face)
                    FT_Done_Face(face);
            }
        }
        if (library)
            FT_Done_FreeType(library);
    }

    static FT_Face sizedAs(FT_Face face, const Font& font)
    {
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSizeOf(font.points))) != 0)
            throw std::runtime_error("a face refused its size");
        return face;
    }

    FT_Face sized(const Font& font)
    {
        return sizedAs(faces.at(static_cast<std::size_t>(webFaceOf(font.face))), font);
    }

    // The page's rule: a text wholly in the design's cut is set in it; any other in the cut for the
    // translations, which holds every character of theirs (the design's cut standing behind it).
    bool translatedFor(std::string_view text, const Font& font)
    {
        const auto index = static_cast<std::size_t>(webFaceOf(font.face));
        if (!translated.at(index))
            return false;
        for (const Utf8Character& c : charactersOf(text)) {
            if (FT_Get_Char_Index(faces.at(index), c.code) == 0)
                return true;
        }
        return false;
    }

    // The face a character of a run is drawn in at the font's size: the run's cut, else the next in
    // the page's list of families.
    FT_Face sizedFor(std::string_view run, const Font& font, char32_t code)
    {
        const auto index = static_cast<std::size_t>(webFaceOf(font.face));
        if (translatedFor(run, font) && FT_Get_Char_Index(translated.at(index), code) != 0)
            return sizedAs(translated.at(index), font);
        return sized(font);
    }

    // A character's outline at the font's size, unhinted; a bold font's made up as the browser
    // makes it, each side pushed out by a 48th of the em.
    FT_Outline* outline(std::string_view run, const Font& font, char32_t code)
    {
        FT_Face face = sizedFor(run, font, code);
        if (FT_Load_Char(face, code, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
            throw std::runtime_error("a face has no glyph for a caption's character");
        FT_Outline* shape = &face->glyph->outline;
        if (font.bold)
            FT_Outline_Embolden(shape, FT_MulFix(face->units_per_EM, face->size->metrics.y_scale) / 24);
        return shape;
    }

    // How far the pen moves past a character: its advance unhinted, unchanged by a made-up bold.
    double advance(std::string_view run, const Font& font, char32_t code)
    {
        FT_Face face = sizedFor(run, font, code);
        if (FT_Load_Char(face, code, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
            throw std::runtime_error("a face has no glyph for a caption's character");
        return static_cast<double>(face->glyph->linearHoriAdvance) / 65536.0;
    }

    // The highest ink of these characters in the face's translated cut, on whole pixels.
    double highestInk(std::string_view characters, const Font& font)
    {
        double highest = 0;
        for (const Utf8Character& c : charactersOf(characters)) {
            FT_Outline* shape = outline(characters, font, c.code);
            if (shape->n_points == 0)
                continue;
            FT_BBox box;
            FT_Outline_Get_CBox(shape, &box);
            highest = std::max(highest, std::ceil(fromSixtyFourths(box.yMax)));
        }
        return highest;
    }
};

FontFileMetrics::FontFileMetrics(const std::string& gothicFile, const std::string& popFile,
                                 const std::string& translatedGothicFile,
                                 const std::string& translatedPopFile)
    : faces_(std::make_unique<Faces>())
{
    if (FT_Init_FreeType(&faces_->library) != 0)
        throw std::runtime_error("FreeType did not start");
    const auto open = [this](const std::string& file, FT_Face& face) {
        if (!file.empty() && FT_New_Face(faces_->library, file.c_str(), 0, &face) != 0)
            throw std::runtime_error("cannot read the face " + file);
    };
    open(gothicFile, faces_->faces[0]);
    open(popFile, faces_->faces[1]);
    if (!faces_->faces[0] || !faces_->faces[1])
        throw std::runtime_error("both of the design's faces are needed");
    open(translatedGothicFile, faces_->translated[0]);
    open(translatedPopFile, faces_->translated[1]);
}

FontFileMetrics::~FontFileMetrics() = default;

double FontFileMetrics::advanceOf(std::string_view run, const Font& font)
{
    double advance = 0;
    for (const Utf8Character& c : charactersOf(run))
        advance += faces_->advance(run, font, c.code);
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
        FT_Outline* shape = faces_->outline(run, font, c.code);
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
        pen += faces_->advance(run, font, c.code);
    }
    return ink;
}

// The page answers for every character the design's cut face holds, which are those the game shows
// in that face at any size, and so does this; characters of a translation are measured themselves
// on top of those.
double FontFileMetrics::inkAscentOf(std::string_view characters, const Font& font)
{
    FT_Face face = faces_->sized(font);
    double highest = 0;
    FT_UInt glyph = 0;
    for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0;
         code = FT_Get_Next_Char(face, code, &glyph)) {
        FT_Outline* shape = faces_->outline({}, font, static_cast<char32_t>(code));
        if (shape->n_points == 0)
            continue;
        FT_BBox box;
        FT_Outline_Get_CBox(shape, &box);
        highest = std::max(highest, std::ceil(fromSixtyFourths(box.yMax)));
    }
    if (faces_->translatedFor(characters, font))
        highest = std::max(highest, faces_->highestInk(characters, font));
    return highest;
}

double FontFileMetrics::characterAdvanceOf(char32_t character, const Font& font)
{
    return faces_->advance({}, font, character);
}

std::string FontFileMetrics::outlineOf(char32_t character, const Font& font)
{
    PathWriter writer;
    const FT_Outline_Funcs funcs{moveTo, lineTo, conicTo, cubicTo, 0, 0};
    FT_Outline_Decompose(faces_->outline({}, font, character), &funcs, &writer);
    writer.close();
    return writer.path;
}

bool FontFileMetrics::setInTranslatedCut(std::string_view text, const Font& font)
{
    return faces_->translatedFor(text, font);
}

} // namespace tidora
