// Reading the player's language from Windows' settings.
#include "win32/players_language.h"

#include "core/texts/language_choice.h"
#include "win32/wide_text.h"

#include <windows.h>

#include <cwchar>

namespace tidora::win32 {

std::vector<std::string> preferredInterfaceLanguages()
{
    // The list is asked for twice: its size, then the list itself (a list of NUL-ended tags ended
    // by an empty one).
    ULONG count = 0;
    ULONG length = 0;
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &length) || length == 0)
        return {};
    std::wstring list(length, L'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, list.data(), &length))
        return {};
    std::vector<std::string> tags;
    for (const wchar_t* tag = list.c_str(); *tag != L'\0'; tag += std::wcslen(tag) + 1)
        tags.push_back(utf8Of(tag));
    return tags;
}

Language playersLanguage()
{
    return chooseLanguage(preferredInterfaceLanguages());
}

} // namespace tidora::win32
