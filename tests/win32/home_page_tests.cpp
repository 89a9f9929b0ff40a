// The HP button's address: web addresses go to the shell as they are, relative ones into the game's folder.
#include "win32/home_page.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace tidora::win32 {
namespace {

TEST(HomePage, ShellTargets)
{
    const std::wstring folder = L"C:\\Games\\tidora";
    const struct {
        const char* address;
        const wchar_t* target;
    } cases[] = {
        {"http://tidora.example.org/", L"http://tidora.example.org/"},
        {"https://tidora.example.org/home/", L"https://tidora.example.org/home/"},
        {"home/index.html", L"C:\\Games\\tidora\\home\\index.html"},
        {"/home/index.html", L"C:\\Games\\tidora\\home\\index.html"},
        // A drive letter is no scheme.
        {"C:/elsewhere/index.html", L"C:\\Games\\tidora\\C:\\elsewhere\\index.html"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shellTargetOf(c.address, folder), c.target) << c.address;
}

TEST(HomePage, TheProgramFolderHoldsThisProgram)
{
    const std::wstring folder = programFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), L'\\');
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    EXPECT_EQ(std::wstring(path).rfind(folder + L"\\", 0), 0u);
}

} // namespace
} // namespace tidora::win32
