// Where a label's caption wraps: Japanese text may break between most characters, Latin words stay whole.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tidora::win32 {

struct CaptionLine {
    std::wstring text;
    double width = 0; // as measured
};

// Splits a caption into lines no wider than the width, each as long as it can be; measure(text)
// gives a text's advance. A run that cannot wrap where the rules allow wraps where it overflows.
[[nodiscard]] std::vector<CaptionLine> wrapLines(const std::wstring& caption, double width,
                                                 const std::function<double(const std::wstring&)>& measure);

// Whether a line may end between these two characters.
[[nodiscard]] bool canWrapBetween(wchar_t before, wchar_t after);

} // namespace tidora::win32
