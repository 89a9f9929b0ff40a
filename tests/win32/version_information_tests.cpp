// The version information the file's properties show, read back from this program's own resources
// (the same object tidora.exe links) as Windows reads it: a block in every language.
#include "core/texts/language.h"
#include "core/texts/program_file_texts.h"
#include "win32/wide_text.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace tidora::win32 {
namespace {

// One entry of the Translation value as VerQueryValueW hands it back: a language identifier, then
// a code page, two WORDs each, with the entries packed one after another.
struct LanguageAndCodePage {
    WORD language;
    WORD codePage;
};

// Each test starts with the version resource of the running executable already read into data_,
// and the helpers below query that copy.
class VersionInformation : public ::testing::Test {
  protected:
    void SetUp() override
    {
        wchar_t path[MAX_PATH];
        // With a null module, GetModuleFileNameW names the test executable itself, and a result of
        // zero means it failed.
        ASSERT_GT(GetModuleFileNameW(nullptr, path, MAX_PATH), 0u);
        DWORD ignored = 0;
        // A size of zero means the file has no version resource, and the fixture stops the test
        // there.
        const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
        ASSERT_GT(size, 0u) << "no version information";
        // Every pointer VerQueryValueW returns points into data_, so data_ must stay unchanged
        // while such a pointer is read.
        data_.resize(size);
        ASSERT_TRUE(GetFileVersionInfoW(path, 0, size, data_.data()));
    }

    std::vector<LanguageAndCodePage> translations()
    {
        void* value = nullptr;
        UINT length = 0;
        // A missing Translation value gives an empty list, which the callers' size checks then
        // reject.
        if (!VerQueryValueW(data_.data(), L"\\VarFileInfo\\Translation", &value, &length))
            return {};
        const auto* first = static_cast<const LanguageAndCodePage*>(value);
        // The length is in bytes, so 12 bytes make three 4-byte entries; they are copied out of
        // data_.
        return {first, first + length / sizeof(LanguageAndCodePage)};
    }

    // A text of one block, "041104B0"; "(none)" where the block has no such text.
    std::string text(const char* block, const char* key)
    {
        char query[64];
        // The block "041104B0" and the key "FileVersion" give
        // \StringFileInfo\041104B0\FileVersion, and snprintf cuts anything past 63 characters.
        std::snprintf(query, sizeof query, "\\StringFileInfo\\%s\\%s", block, key);
        void* value = nullptr;
        UINT length = 0;
        if (!VerQueryValueW(data_.data(), wideOf(query).c_str(), &value, &length))
            return "(none)";
        // The text is converted to UTF-8 so that it can be compared with narrow string literals.
        return utf8Of(static_cast<const wchar_t*>(value));
    }

    std::vector<char> data_;
};

TEST_F(VersionInformation, TheFixedRecordIsTheProjectsVersion)
{
    void* value = nullptr;
    UINT length = 0;
    // The root query "\" gives the fixed VS_FIXEDFILEINFO record, which begins with the signature
    // Windows defines for it.
    ASSERT_TRUE(VerQueryValueW(data_.data(), L"\\", &value, &length));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    char version[32];
    std::snprintf(version, sizeof version, "%u.%u.%u.%u", HIWORD(fixed->dwFileVersionMS),
                  LOWORD(fixed->dwFileVersionMS), HIWORD(fixed->dwFileVersionLS),
                  LOWORD(fixed->dwFileVersionLS));
    EXPECT_STREQ(version, TIDORA_PROJECT_VERSION);
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST_F(VersionInformation, JapaneseFirstThenEveryCatalogueInUnicode)
{
    const std::vector<LanguageAndCodePage> listed = translations();
    // There is one Translation entry for each language that everyLanguage() lists, and the first
    // one is Japanese.
    ASSERT_EQ(listed.size(), everyLanguage().size());
    EXPECT_EQ(listed.front().language, 0x0411);
    bool english = false;
    for (const LanguageAndCodePage& entry : listed) {
        // Every block has to be in code page 1200, and a failure prints its language in hex.
        EXPECT_EQ(entry.codePage, 1200) << std::hex << entry.language;
        english = english || entry.language == 0x0409;
    }
    EXPECT_TRUE(english) << "no block in English (0x0409)";
}

TEST_F(VersionInformation, TheJapaneseBlockIsTheDesigns)
{
    const struct {
        const char* key;
        const char* text;
    } wanted[] = {
        {"CompanyName", ":"},       {"FileDescription", "tidora"},      {"FileVersion", "1.00"},
        {"InternalName", "tidora"}, {"OriginalFilename", "tidora.exe"}, {"ProductName", "tidora"},
        {"ProductVersion", "1.00"},
    };
    for (const auto& entry : wanted)
        EXPECT_EQ(text("041104B0", entry.key), entry.text) << entry.key;
}

TEST_F(VersionInformation, EachBlockSaysWhatItsCatalogueSays)
{
    // The blocks come in the order of everyLanguage(): Japanese, then the catalogues.
    const std::vector<LanguageAndCodePage> listed = translations();
    const std::vector<Language> languages = everyLanguage();
    ASSERT_EQ(listed.size(), languages.size());
    for (std::size_t i = 0; i < languages.size(); ++i) {
        char block[16];
        // Language 0x0411 with code page 1200 (0x04B0) gives "041104B0". Matching by index only
        // works if the entries come in the order of everyLanguage().
        std::snprintf(block, sizeof block, "%04X%04X", listed[i].language, listed[i].codePage);
        // The value under each program-file text's key must equal the i-th language's translation
        // of that text.
        for (const ProgramFileText& entry : programFileTexts)
            EXPECT_EQ(text(block, std::string(entry.key).c_str()), languages[i].translate(entry.text))
                << languages[i].code() << " " << entry.key;
        // What no language changes.
        EXPECT_EQ(text(block, "OriginalFilename"), "tidora.exe") << languages[i].code();
        EXPECT_EQ(text(block, "CompanyName"), ":") << languages[i].code();
    }
}

} // namespace
} // namespace tidora::win32
