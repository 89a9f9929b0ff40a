// Which HP presses open the home page.
#include "core/commands/home_page_opening.h"

namespace tidora {

bool HomePageOpening::opens(double nowMs)
{
    const bool inBurst = lastPress_ && nowMs - *lastPress_ < burstGapMs;
    lastPress_ = nowMs;
    return !inBurst;
}

Notice noticeIn(const Notice& notice, const Language& language)
{
    Notice said = notice;
    said.text = language.translate(notice.text);
    return said;
}

} // namespace tidora
