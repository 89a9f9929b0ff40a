// The command line, read before Qt starts: the core's answer printed, Qt's own options let through.
#include "qt/command_line.h"

#include "core/command_line.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace tidora {

CommandLineOutcome answerOwnOptions(int argc, char* argv[], Language playersLanguage)
{
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    const CommandLineAnswer answer =
        answerCommandLine(arguments, Toolkit::qt, TIDORA_VERSION, playersLanguage);
    switch (answer.kind) {
    case CommandLineAnswer::Kind::play:
        return {std::nullopt, answer.language};
    case CommandLineAnswer::Kind::refused:
        std::fputs(answer.text.c_str(), stderr);
        return {answer.exitStatus, answer.language};
    case CommandLineAnswer::Kind::help:
    case CommandLineAnswer::Kind::version:
        break;
    }
    // An answer that could not be written is a failure, as for any command-line tool.
    std::fputs(answer.text.c_str(), stdout);
    const bool written = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
    return {written ? answer.exitStatus : EXIT_FAILURE, answer.language};
}

} // namespace tidora
