// The auto-sized boxes the desktop recorded (auto_sized_boxes.tsv), which every front end is held to.
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace tidora {

struct RecordedBox {
    double width = 0; // the desktop's, design pixels
    double height = 0;
    double browserAllowance = 0; // how far another front end's width may be from it
    double windowsAllowance = 0;
};

// By caption; empty when the file cannot be read.
inline std::map<std::string, RecordedBox> recordedAutoSizedBoxes(const char* path)
{
    std::map<std::string, RecordedBox> boxes;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string caption;
        RecordedBox box;
        if (std::getline(fields, caption, '\t') &&
            fields >> box.width >> box.height >> box.browserAllowance >> box.windowsAllowance)
            boxes[caption] = box;
    }
    return boxes;
}

} // namespace tidora
