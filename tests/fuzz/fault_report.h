// How the fuzzer reports a broken rule: a clear message naming the call, then abort, so that
// libFuzzer keeps the input that led there.
#pragma once

#include "session_calls.h"

#include <string>

namespace tidora::fuzz {

// Where a run stands, for the message: the input, the call being made and what part of it.
struct FaultContext {
    std::string input = "(fuzzer input)";
    std::size_t callNumber = 0;
    SessionCall call;
    bool reentered = false;
};

FaultContext& faultContext();

[[noreturn]] void fault(const std::string& what);

} // namespace tidora::fuzz
