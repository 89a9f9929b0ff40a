// The design's four faces, the Debian faces that stand in for them, and label line metrics.
#pragma once

#include "core/controls.h"

#include <QFont>
#include <QString>
#include <QStringList>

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

// Registers the substitutes with the font matcher, once per process. Reports on standard error
// (once) a face that is neither installed under its design name nor under a substitute's.
void registerFaceSubstitutes();

// The Qt font for a design font (registering the substitutes first if that has not happened yet).
[[nodiscard]] QFont qFontOf(const Font& font);

// The family the font matcher actually chose for a design font.
[[nodiscard]] QString resolvedFamily(const Font& font);

} // namespace tidora
