// Registering the carried faces and choosing a family for each design face.
#include "win32/faces.h"

#include "win32/stand_in_faces.h"

#include <cmath>
#include <cwchar>

namespace tidora::win32 {

namespace {

constexpr std::array allFaces{Face::msPGothic, Face::soeiKakuGothic, Face::soeiPop, Face::soeiPopS};
constexpr std::array allStandIns{StandIn::gothic, StandIn::pop};

std::size_t indexOf(Face face)
{
    for (std::size_t i = 0; i < allFaces.size(); ++i) {
        if (allFaces[i] == face)
            return i;
    }
    return 0;
}

constexpr std::string_view designCode = "ja";

// Hands a face carried as a resource to the font mapper, for this process only.
HANDLE registerCarried(const std::wstring& resource)
{
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, resource.c_str(), MAKEINTRESOURCEW(10)); // RT_RCDATA
    if (!found)
        return nullptr;
    HGLOBAL loaded = LoadResource(module, found);
    void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return nullptr;
    DWORD count = 0;
    return AddFontMemResourceEx(data, SizeofResource(module, found), nullptr, &count);
}

int CALLBACK noteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

} // namespace

std::wstring carriedResourceOf(StandIn face, std::string_view languageCode)
{
    std::wstring name = face == StandIn::pop ? L"FACE_POP" : L"FACE_GOTHIC";
    if (languageCode == designCode)
        return name;
    // As the build names it (pack_resources.py): letters and digits in capitals, the rest '_'.
    name += L'_';
    for (const char c : languageCode) {
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        name += letterOrDigit ? static_cast<wchar_t>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c) : L'_';
    }
    return name;
}

std::wstring carriedFamilyOf(StandIn face, std::string_view languageCode)
{
    std::wstring family(familyOf(face));
    if (languageCode != designCode) {
        family += L' ';
        family.append(languageCode.begin(), languageCode.end());
    }
    return family;
}

bool isInstalledFamily(const std::wstring& family)
{
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(wanted.lfFaceName, family.c_str(), LF_FACESIZE - 1);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, noteFound, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

Faces::Faces(const Language& language)
{
    // Each language has faces cut to its own characters (pack_resources.py): a window in English
    // draws with the English ones, and the Japanese ones stay as the design's texts alone make them.
    std::array<std::wstring, allStandIns.size()> standIns;
    for (std::size_t i = 0; i < allStandIns.size(); ++i) {
        carried_[i] = registerCarried(carriedResourceOf(allStandIns[i], language.code()));
        standIns[i] = carriedFamilyOf(allStandIns[i], carried_[i] ? language.code() : designCode);
        if (!carried_[i])
            carried_[i] = registerCarried(carriedResourceOf(allStandIns[i], designCode));
    }
    for (std::size_t i = 0; i < allFaces.size(); ++i) {
        const std::wstring design(designFaceName(allFaces[i]));
        // The carried faces go by names of their own, so this finds only a face Windows has.
        families_[i] =
            isInstalledFamily(design) ? design : standIns[static_cast<std::size_t>(standInFor(allFaces[i]))];
    }
}

Faces::~Faces()
{
    for (auto& [key, font] : fonts_)
        DeleteObject(font);
    for (HANDLE carried : carried_) {
        if (carried)
            RemoveFontMemResourceEx(carried);
    }
}

const std::wstring& Faces::familyFor(Face face) const
{
    return families_[indexOf(face)];
}

int Faces::emOf(const Font& font, double factor)
{
    return std::max(1, static_cast<int>(std::lround(pixelSizeOf(font.points) * factor)));
}

HFONT Faces::font(const Font& font, double factor)
{
    const int em = emOf(font, factor);
    const auto key = std::tuple{font.face, em, font.bold};
    if (const auto found = fonts_.find(key); found != fonts_.end())
        return found->second;
    LOGFONTW wanted{};
    wanted.lfHeight = -em; // the em, not the cell
    wanted.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    const std::wstring& family = familyFor(font.face);
    // The design's own faces are Japanese (Shift-JIS) faces; the carried ones are matched by name.
    wanted.lfCharSet = family == designFaceName(font.face) ? SHIFTJIS_CHARSET : DEFAULT_CHARSET;
    wanted.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    // Grey-scale smoothing: text blends from its colour into what lies under it, with no coloured fringe.
    wanted.lfQuality = ANTIALIASED_QUALITY;
    wcsncpy(wanted.lfFaceName, family.c_str(), LF_FACESIZE - 1);
    HFONT made = CreateFontIndirectW(&wanted);
    fonts_.emplace(key, made);
    return made;
}

} // namespace tidora::win32
