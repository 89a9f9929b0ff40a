// Finds a shipped page beside the program or among the installed ones.
#include "qt/shipped_pages.h"

#include <QDir>
#include <QFileInfo>

#include <array>

namespace tidora {

std::optional<QUrl> browserAddress(std::string_view address, const QString& programFolder)
{
    // In strict mode a malformed address is refused outright and gives no result.
    const QUrl url(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())),
                   QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    if (!url.isRelative())
        return url;
    const QDir program(programFolder);
    const std::array folders{program, QDir(program.filePath(QString::fromLatin1(installedPagesFromProgram)))};
    for (const QDir& folder : folders) {
        // The URL's path is looked up relative to each folder in turn. The canonical path resolves
        // the "../" of the installed folder, and the fragment is carried over to the file address.
        const QFileInfo page(folder.filePath(url.path()));
        if (page.isFile()) {
            QUrl found = QUrl::fromLocalFile(page.canonicalFilePath());
            found.setFragment(url.fragment());
            return found;
        }
    }
    return std::nullopt;
}

} // namespace tidora
