// The design's four faces, the Debian faces that stand in for them, and the Qt fonts asked for.
#pragma once

#include "core/controls.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tidora {

// The face name exactly as the design asks for it.
[[nodiscard]] QString designFaceName(Face face);

// The installed faces that stand in where the design face is missing, best first, and the
// Debian package that provides the first of them.
struct FaceSubstitute {
    QStringList families;
    const char* package;
};
[[nodiscard]] FaceSubstitute faceSubstitute(Face face);

// Whether the font matcher knows a scalable face by this family name. A face has a family name
// in several languages ("IPAPGothic" and "IPA Pゴシック"); every one of them counts, whatever the
// desktop's language, as it does for the matcher itself.
[[nodiscard]] bool isInstalledFamily(const QString& family);

// The family to ask for in place of a design face: the design face itself when it is installed
// under that name (or has it as one of its names), else the first installed substitute; nothing
// when neither is installed.
[[nodiscard]] std::optional<QString>
installedFamilyFor(Face face, const std::function<bool(const QString&)>& isInstalled);

// Chooses the family for each design face, once per process, and registers the substitutes with
// the font matcher. Reports on standard error (once) a face for which nothing is installed.
void registerFaceSubstitutes();

// The Qt font for a design font (choosing the families first if that has not happened yet). An
// installed family is asked for by name and without font merging: every character the game shows
// has a glyph in it, so the matcher's costly search for fallback faces is never needed. For a
// face with nothing installed the design name is asked for, and any face with the glyphs serves.
[[nodiscard]] QFont qFontOf(const Font& font);

// The family the font matcher actually chose for a design font.
[[nodiscard]] QString resolvedFamily(const Font& font);

} // namespace tidora
