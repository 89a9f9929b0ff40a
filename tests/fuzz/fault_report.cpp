// The one place a broken rule is reported.
#include "fault_report.h"

#include <cstdio>
#include <cstdlib>

namespace tidora::fuzz {

FaultContext& faultContext()
{
    // One context is shared by the whole process; fuzz code fills it in before each call, so fault
    // can name that call.
    static FaultContext context;
    return context;
}

void fault(const std::string& what)
{
    const FaultContext& context = faultContext();
    std::fprintf(stderr, "\nsession fault: %s\n  input: %s\n  call %zu: %s%s\n", what.c_str(),
                 context.input.c_str(), context.callNumber,
                 context.reentered ? "(made from a callback) " : "", describe(context.call).c_str());
    // The stream is flushed because abort ends the process without flushing stdio buffers, and the
    // message has to be written out first.
    std::fflush(stderr);
    std::abort();
}

} // namespace tidora::fuzz
