// Line breaking for captions, the same rules as the browser's and close to the desktop's.
#include "win32/line_breaking.h"

#include <string_view>

namespace tidora::win32 {

namespace {

// Characters a line may not start with, and those it may not end with.
constexpr std::wstring_view noLineStart =
    L"、。，．・：；？！ー…‥）」』】〕〉》’”ゝゞヽヾぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ!),.:;?]}";
constexpr std::wstring_view noLineEnd = L"（「『【〔〈《‘“([{";

bool isLatinWordCharacter(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9');
}

} // namespace

bool canWrapBetween(wchar_t before, wchar_t after)
{
    if (noLineStart.find(after) != std::wstring_view::npos ||
        noLineEnd.find(before) != std::wstring_view::npos)
        return false;
    return !(isLatinWordCharacter(before) && isLatinWordCharacter(after));
}

std::vector<CaptionLine> wrapLines(const std::wstring& caption, double width,
                                   const std::function<double(const std::wstring&)>& measure)
{
    std::vector<CaptionLine> lines;
    std::size_t start = 0;
    while (start < caption.size()) {
        // The longest run from start that fits (one character at least), found by halving:
        // widths grow with every character added.
        std::size_t end = start + 1;
        std::size_t over = caption.size() + 1;
        while (over - end > 1) {
            const std::size_t middle = (end + over) / 2;
            if (measure(caption.substr(start, middle - start)) <= width)
                end = middle;
            else
                over = middle;
        }
        if (end < caption.size()) {
            std::size_t at = end;
            while (at > start && !canWrapBetween(caption[at - 1], caption[at]))
                --at;
            if (at > start)
                end = at;
        }
        std::wstring text = caption.substr(start, end - start);
        const double advance = measure(text);
        lines.push_back({std::move(text), advance});
        start = end;
    }
    return lines;
}

} // namespace tidora::win32
