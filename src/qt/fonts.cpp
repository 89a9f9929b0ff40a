// Font substitution for the design's Japanese faces.
#include "qt/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace tidora {

namespace {

constexpr std::array allFaces{Face::msPGothic, Face::soeiKakuGothic, Face::soeiPop, Face::soeiPopS};

// Registers the substitutes once per process and tells whether each design face, or a substitute
// for it, is installed. Then every character the game shows has a glyph in the face used, and the
// costly search for fallback faces can be skipped.
bool everyFaceInstalled()
{
    static const bool installed = [] {
        const QStringList installedFamilies = QFontDatabase::families();
        const auto isInstalled = [&installedFamilies](const QString& family) {
            return installedFamilies.contains(family, Qt::CaseInsensitive);
        };
        bool allInstalled = true;
        for (const Face face : allFaces) {
            const FaceSubstitute substitute = faceSubstitute(face);
            QFont::insertSubstitutions(designFaceName(face), substitute.families);
            const bool faceInstalled =
                isInstalled(designFaceName(face)) ||
                std::any_of(substitute.families.begin(), substitute.families.end(), isInstalled);
            if (!faceInstalled) {
                std::fprintf(stderr, "tidora: no Japanese face for \"%s\"; install the Debian package %s\n",
                             qPrintable(designFaceName(face)), substitute.package);
                allInstalled = false;
            }
        }
        return allInstalled;
    }();
    return installed;
}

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
    (void)everyFaceInstalled();
}

QFont qFontOf(const Font& font)
{
    QFont qfont(designFaceName(font.face));
    qfont.setPixelSize(pixelSizeOf(font.points));
    qfont.setWeight(font.bold ? QFont::Bold : QFont::Normal);
    qfont.setItalic(false);
    qfont.setUnderline(false);
    qfont.setStrikeOut(false);
    if (everyFaceInstalled())
        qfont.setStyleStrategy(QFont::NoFontMerging);
    return qfont;
}

QString resolvedFamily(const Font& font)
{
    return QFontInfo(qFontOf(font)).family();
}

} // namespace tidora
