// HP's address on the desktop: the build tree's page beside the program, else the installed one.
#include "qt/shipped_pages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tidora {
namespace {

// A prefix with the program's folder games/ and the installed pages under share/tidora, as the
// package lays them out.
class PrefixFixture {
  public:
    // games/ is created at once, so the program folder exists even in cases where no page is
    // written.
    PrefixFixture() { QDir(root.path()).mkpath(QStringLiteral("games")); }

    QString programFolder() const { return root.filePath(QStringLiteral("games")); }
    QString builtPage() const { return root.filePath(QStringLiteral("games/home/index.html")); }
    // Seen from the program folder, the installed page sits at ../share/tidora/home/index.html.
    QString installedPage() const { return root.filePath(QStringLiteral("share/tidora/home/index.html")); }

    // Creates any missing parent folders, then writes a minimal HTML file. A failed open aborts
    // only this function, through ASSERT.
    static void write(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<!DOCTYPE html>");
    }

    // Removed together with its contents when the fixture is destroyed, so each case starts from
    // an empty prefix.
    QTemporaryDir root;
};

TEST(ShippedPages, TheHomePageIsFoundWhereTheGameIsRunFrom)
{
    enum class Found { built, installed, nothing };
    struct Case {
        const char* name;
        bool built;
        bool installed;
        Found expected;
    };
    const Case cases[] = {
        {"build tree only", true, false, Found::built},
        {"installed only", false, true, Found::installed},
        {"both: the build tree's first", true, true, Found::built},
        {"neither: nothing to open", false, false, Found::nothing},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh prefix, so pages written by one case never leak into the next.
        PrefixFixture prefix;
        ASSERT_TRUE(prefix.root.isValid());
        if (c.built)
            PrefixFixture::write(prefix.builtPage());
        if (c.installed)
            PrefixFixture::write(prefix.installedPage());

        // The page is given relative to the program folder, as the game asks for it.
        const std::optional<QUrl> url = browserAddress("home/index.html", prefix.programFolder());
        if (c.expected == Found::nothing) {
            EXPECT_EQ(url, std::nullopt) << c.name;
            continue;
        }
        ASSERT_TRUE(url) << c.name;
        const QString page = c.expected == Found::built ? prefix.builtPage() : prefix.installedPage();
        EXPECT_EQ(url->scheme(), QStringLiteral("file")) << c.name;
        // The browser is handed a plain absolute path, with no ".." left in it.
        EXPECT_EQ(url->toLocalFile(), QFileInfo(page).canonicalFilePath()) << c.name;
        EXPECT_FALSE(url->toLocalFile().contains(QStringLiteral(".."))) << c.name;
    }
}

TEST(ShippedPages, AFolderNamedLikeThePageIsNoPage)
{
    PrefixFixture prefix;
    // Creates a directory at exactly the page's path, which must not count as a page.
    QDir().mkpath(prefix.builtPage());
    EXPECT_EQ(browserAddress("home/index.html", prefix.programFolder()), std::nullopt);
}

TEST(ShippedPages, WebAddressesPassUnchanged)
{
    PrefixFixture prefix;
    // Addresses with a web scheme must come back with their text unchanged, whatever files lie in
    // the program folder.
    for (const std::string address : {"https://example.com/", "http://127.0.0.1:8080/home/index.html"}) {
        const std::optional<QUrl> url = browserAddress(address, prefix.programFolder());
        ASSERT_TRUE(url) << address;
        EXPECT_EQ(url->toString().toStdString(), address);
    }
}

} // namespace
} // namespace tidora
