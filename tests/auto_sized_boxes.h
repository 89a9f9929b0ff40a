// The boxes the desktop gives its auto-sized labels, as recorded in auto_sized_boxes.tsv: every front end's
// own are held against them.
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

namespace tidora {

// Caption to width and height in design pixels; empty when the file cannot be read.
inline std::map<std::string, std::pair<double, double>> recordedAutoSizedBoxes(const char* path)
{
    std::map<std::string, std::pair<double, double>> boxes;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string caption;
        double width = 0;
        double height = 0;
        if (std::getline(fields, caption, '\t') && fields >> width >> height)
            boxes[caption] = {width, height};
    }
    return boxes;
}

} // namespace tidora
