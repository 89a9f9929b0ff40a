// Font substitution for the design's Japanese faces.
#include "fonts.h"

#include <QFontInfo>

#include <array>
#include <cmath>
#include <cstdio>

namespace tidora {

namespace {

constexpr std::array allFaces{Face::msPGothic, Face::soeiKakuGothic, Face::soeiPop, Face::soeiPopS};

} // namespace

QString designFaceName(Face face)
{
    switch (face) {
    case Face::msPGothic:
        return QStringLiteral("ＭＳ Ｐゴシック");
    case Face::soeiKakuGothic:
        return QStringLiteral("HGP創英角ｺﾞｼｯｸUB");
    case Face::soeiPop:
        return QStringLiteral("HG創英角ﾎﾟｯﾌﾟ体");
    case Face::soeiPopS:
        return QStringLiteral("HGS創英角ﾎﾟｯﾌﾟ体");
    }
    return {};
}

FaceSubstitute faceSubstitute(Face face)
{
    switch (face) {
    case Face::msPGothic:
    case Face::soeiKakuGothic:
        return {{QStringLiteral("IPAPGothic"), QStringLiteral("IPAexGothic")}, "fonts-ipafont-gothic"};
    case Face::soeiPop:
    case Face::soeiPopS:
        return {{QStringLiteral("Reggae One"), QStringLiteral("MotoyaLMaru")}, "fonts-reggae"};
    }
    return {};
}

void registerFaceSubstitutes()
{
    static const bool registered = [] {
        for (const Face face : allFaces)
            QFont::insertSubstitutions(designFaceName(face), faceSubstitute(face).families);
        for (const Face face : allFaces) {
            const QString family = resolvedFamily({face, 12, false});
            const FaceSubstitute substitute = faceSubstitute(face);
            if (family != designFaceName(face) && !substitute.families.contains(family)) {
                std::fprintf(stderr,
                             "tidora: no Japanese face for \"%s\" (using \"%s\"); install the Debian "
                             "package %s\n",
                             qPrintable(designFaceName(face)), qPrintable(family), substitute.package);
            }
        }
        return true;
    }();
    (void)registered;
}

int pixelSizeOf(double points)
{
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

QFont qFontOf(const Font& font)
{
    QFont qfont(designFaceName(font.face));
    qfont.setPixelSize(pixelSizeOf(font.points));
    qfont.setWeight(font.bold ? QFont::Bold : QFont::Normal);
    qfont.setItalic(false);
    qfont.setUnderline(false);
    qfont.setStrikeOut(false);
    return qfont;
}

QString resolvedFamily(const Font& font)
{
    return QFontInfo(qFontOf(font)).family();
}

} // namespace tidora
