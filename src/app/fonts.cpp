// Font substitution for the design's Japanese faces.
#include "fonts.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>

namespace tidora {

namespace {

constexpr std::array allFaces{Face::msPGothic, Face::soeiKakuGothic, Face::soeiPop, Face::soeiPopS};

// What the game asks the font matcher for, per face: the design name when that face is
// installed, otherwise the first installed substitute. Asking for an installed family spares the
// matcher its fallback search for a name it does not know. When neither is installed the design
// name is asked for with font merging on, so any face that has the glyphs can stand in.
struct FaceChoice {
    std::array<QString, allFaces.size()> families;
    bool everyFaceInstalled = false;
};

const FaceChoice& faceChoice()
{
    static const FaceChoice choice = [] {
        FaceChoice made;
        const QStringList installedFamilies = QFontDatabase::families();
        const auto isInstalled = [&installedFamilies](const QString& family) {
            return installedFamilies.contains(family, Qt::CaseInsensitive);
        };
        made.everyFaceInstalled = true;
        for (std::size_t i = 0; i < allFaces.size(); ++i) {
            const Face face = allFaces[i];
            const FaceSubstitute substitute = faceSubstitute(face);
            QFont::insertSubstitutions(designFaceName(face), substitute.families);
            const bool designInstalled = isInstalled(designFaceName(face));
            const auto installed =
                std::find_if(substitute.families.begin(), substitute.families.end(), isInstalled);
            const bool substituteInstalled = installed != substitute.families.end();
            made.families[i] = designInstalled || !substituteInstalled ? designFaceName(face) : *installed;
            if (!designInstalled && !substituteInstalled) {
                std::fprintf(stderr, "tidora: no Japanese face for \"%s\"; install the Debian package %s\n",
                             qPrintable(designFaceName(face)), substitute.package);
                made.everyFaceInstalled = false;
            }
        }
        return made;
    }();
    return choice;
}

std::size_t faceIndex(Face face)
{
    return static_cast<std::size_t>(std::find(allFaces.begin(), allFaces.end(), face) - allFaces.begin());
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
    (void)faceChoice();
}

QString askedFamily(Face face)
{
    return faceChoice().families.at(faceIndex(face));
}

int pixelSizeOf(double points)
{
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

QFont qFontOf(const Font& font)
{
    QFont qfont(askedFamily(font.face));
    qfont.setPixelSize(pixelSizeOf(font.points));
    qfont.setWeight(font.bold ? QFont::Bold : QFont::Normal);
    qfont.setItalic(false);
    qfont.setUnderline(false);
    qfont.setStrikeOut(false);
    if (faceChoice().everyFaceInstalled)
        qfont.setStyleStrategy(QFont::NoFontMerging);
    return qfont;
}

QString resolvedFamily(const Font& font)
{
    return QFontInfo(qFontOf(font)).family();
}

} // namespace tidora
