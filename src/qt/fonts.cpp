// Choosing the installed faces for the design's Japanese faces.
#include "qt/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>

namespace tidora {

namespace {

constexpr std::array allFaces{Face::msPGothic, Face::soeiKakuGothic, Face::soeiPop, Face::soeiPopS};

// What each design face is asked for by; empty where nothing is installed for it.
using FaceChoice = std::array<std::optional<QString>, allFaces.size()>;

const FaceChoice& faceChoice()
{
    static const FaceChoice choice = [] {
        FaceChoice made;
        for (std::size_t i = 0; i < allFaces.size(); ++i) {
            const Face face = allFaces[i];
            const FaceSubstitute substitute = faceSubstitute(face);
            QFont::insertSubstitutions(designFaceName(face), substitute.families);
            made[i] = installedFamilyFor(face, isInstalledFamily);
            if (!made[i]) {
                std::fprintf(stderr, "tidora: no Japanese face for \"%s\"; install the Debian package %s\n",
                             qPrintable(designFaceName(face)), substitute.package);
            }
        }
        return made;
    }();
    return choice;
}

const std::optional<QString>& chosenFamily(Face face)
{
    const auto index =
        static_cast<std::size_t>(std::find(allFaces.begin(), allFaces.end(), face) - allFaces.begin());
    return faceChoice().at(index);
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

bool isInstalledFamily(const QString& family)
{
    // QFontDatabase::families() lists each face under one name only, in the desktop's language, and
    // hasFamily() asks fontconfig to rewrite the name first (about a million instructions a call).
    // This look-up goes through the matcher's own table, which holds every name of every face.
    return QFontDatabase::isSmoothlyScalable(family);
}

std::optional<QString> installedFamilyFor(Face face, const std::function<bool(const QString&)>& isInstalled)
{
    if (const QString design = designFaceName(face); isInstalled(design))
        return design;
    const QStringList substitutes = faceSubstitute(face).families;
    const auto found = std::find_if(substitutes.begin(), substitutes.end(), isInstalled);
    if (found == substitutes.end())
        return std::nullopt;
    return *found;
}

void registerFaceSubstitutes()
{
    (void)faceChoice();
}

QFont qFontOf(const Font& font)
{
    const std::optional<QString>& family = chosenFamily(font.face);
    QFont qfont(family.value_or(designFaceName(font.face)));
    qfont.setPixelSize(pixelSizeOf(font.points));
    qfont.setWeight(font.bold ? QFont::Bold : QFont::Normal);
    qfont.setItalic(false);
    qfont.setUnderline(false);
    qfont.setStrikeOut(false);
    if (family)
        qfont.setStyleStrategy(QFont::NoFontMerging);
    return qfont;
}

QString resolvedFamily(const Font& font)
{
    return QFontInfo(qFontOf(font)).family();
}

} // namespace tidora
