// The fonts the window draws with: the design faces by name where Windows has them, else the faces carried
// inside.
#pragma once

#include "core/controls.h"
#include "core/texts/language.h"
#include "win32/stand_in_faces.h"

#include <windows.h>

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace tidora::win32 {

class Faces {
  public:
    // Registers the faces carried for a language (cut to its characters) for this process and picks
    // a family for each design face.
    explicit Faces(const Language& language = Language());
    ~Faces();
    Faces(const Faces&) = delete;
    Faces& operator=(const Faces&) = delete;

    // The family asked for in place of a design face.
    [[nodiscard]] const std::wstring& familyFor(Face face) const;

    // The font for a design font drawn at a factor (1 at 96 dots per inch), grey-scale smoothed.
    // Kept for the life of the program.
    [[nodiscard]] HFONT font(const Font& font, double factor);

    // The font's em in device pixels at a factor: the design's whole pixel size, scaled.
    [[nodiscard]] static int emOf(const Font& font, double factor);

  private:
    std::array<std::wstring, 4> families_;
    std::array<HANDLE, 2> carried_{};
    std::map<std::tuple<Face, int, bool>, HFONT> fonts_;
};

// The carried face a stand-in takes in a language: its resource's name ("FACE_POP", "FACE_POP_EN")
// and its family ("tidora pop", "tidora pop en"). Japanese has the faces of the plain names.
[[nodiscard]] std::wstring carriedResourceOf(StandIn face, std::string_view languageCode);
[[nodiscard]] std::wstring carriedFamilyOf(StandIn face, std::string_view languageCode);

// Whether Windows knows a font family by this name (the process's own carried faces aside).
[[nodiscard]] bool isInstalledFamily(const std::wstring& family);

} // namespace tidora::win32
