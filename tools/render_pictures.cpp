// Build-time tool: draws the pictures the start screen shows, and the window icon, into a C++ table.
#include "core/design.h"
#include "core/form.h"
#include "core/screen_units.h"
#include "qt/picture_files.h"
#include "qt/stretched_picture.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace tidora;

// One picture to draw, given as the resource it comes from and the exact device-pixel size to draw
// it at. Both are written into the generated table.
struct Job {
    std::string resource;
    QSize size; // device pixels
};

// What the window draws before its first frame is painted: each picture on the start screen at
// each prerendered ratio, sized as the window sizes it (its box in whole logical pixels, then
// scaled by the ratio), and the window icon.
std::vector<Job> startJobs()
{
    std::vector<Job> jobs;
    const Form form = designForm();
    for (const ControlRef ref : paintList(form)) {
        const GraphicView view = graphicOf(form, ref);
        const auto* const* picture = std::get_if<const PictureBox*>(&view);
        if (!picture)
            continue;
        const Box& box = (*picture)->box;
        // The twips become logical pixels that are rounded before the ratio is applied. 100.4
        // becomes 100, and at ratio 2 that gives 200.
        const double width = std::lround(designPixels.pixels(box.width));
        const double height = std::lround(designPixels.pixels(box.height));
        for (const int ratio : prerenderedRatios) {
            jobs.push_back(
                {pictureResource((*picture)->picture), QSize(static_cast<int>(std::lround(width * ratio)),
                                                             static_cast<int>(std::lround(height * ratio)))});
        }
    }
    // The icon is drawn square, once at each window-icon size.
    for (const int size : windowIconSizes)
        jobs.push_back({std::string(iconResource), QSize(size, size)});
    return jobs;
}

QString fileOf(const QString& assets, std::string_view resource)
{
    // When there is no '/', rfind returns npos and npos + 1 wraps to 0, so the whole name is kept.
    // Files are looked up directly inside the assets folder.
    const std::string_view name = resource.substr(resource.rfind('/') + 1);
    return assets + QLatin1Char('/') + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// The message and its detail go to stderr, and EXIT_FAILURE is returned so that main can pass it
// straight on.
int fail(const char* message, const QString& detail)
{
    std::fprintf(stderr, "render_pictures: %s%s\n", message, qPrintable(detail));
    return EXIT_FAILURE;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3)
        return fail("usage: render_pictures <assets folder> <output.cpp>", {});
    // The svg image-format plugin is found on the application's library path, as in the game.
    QCoreApplication app(argc, argv);
    const QString assets = QString::fromLocal8Bit(argv[1]);

    // The pixel arrays go into out while the table rows gather in table, because the arrays must
    // be defined before the table that names them.
    std::string out = "// Generated at build time by tools/render_pictures.cpp from the game's SVG files.\n"
                      "#include \"qt/prerendered_pictures.h\"\n\n#include <array>\n\nnamespace tidora {\n"
                      "namespace {\n\n";
    std::string table;
    const std::vector<Job> jobs = startJobs();
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const Job& job = jobs[i];
        const QString file = fileOf(assets, job.resource);
        const QImage image = renderStretched(file, job.size);
        // The tool stops before anything is written, so a picture that cannot be drawn leaves no
        // partial output file.
        if (image.isNull())
            return fail("cannot draw ", file);
        out += "constexpr std::uint32_t picture" + std::to_string(i) + "[] = {";
        for (int y = 0; y < image.height(); ++y) {
            // Each row is read as 32-bit QRgb words and written in hex.
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                char word[16];
                // A line break comes before every eighth word. "\n0x%08x," takes 12 characters
                // plus its terminator, which fits in 16.
                std::snprintf(word, sizeof word, "%s0x%08x,", x % 8 ? "" : "\n", row[x]);
                out += word;
            }
        }
        out += "\n};\n\n";
        // Each row gives the resource, its width and height in device pixels, and the array that
        // job i wrote.
        table += "    {\"" + job.resource + "\", " + std::to_string(job.size.width()) + ", " +
                 std::to_string(job.size.height()) + ", picture" + std::to_string(i) + "},\n";
    }
    out += "constexpr std::array<PrerenderedPicture, " + std::to_string(jobs.size()) + "> table{{\n" + table +
           "}};\n\n} // namespace\n\nstd::span<const PrerenderedPicture> prerenderedPictures()\n{\n"
           "    return table;\n}\n\n} // namespace tidora\n";

    QFile output(QString::fromLocal8Bit(argv[2]));
    // The file is truncated before writing, and writing fewer bytes than the text holds counts as
    // a failure.
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        output.write(out.data(), static_cast<qint64>(out.size())) != static_cast<qint64>(out.size()))
        return fail("cannot write ", output.fileName());
    return EXIT_SUCCESS;
}
