// The rules every session call must keep, checked after each call on a session that a plain front
// end drives: the fuzz target and the corpus replay both run through here.
#pragma once

#include "recording_front_end.h"
#include "session_calls.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tidora::fuzz {

// What a run reached, so that a corpus can show it reaches every ending.
struct Tally {
    long sessionCalls = 0;  // calls into the session under test, those from callbacks included
    long deferredCalls = 0; // of those, the calls made from inside a callback
    long newGames = 0;
    long wins = 0;
    long losses = 0;
    long safePicks = 0;
};

class SessionInvariants {
  public:
    SessionInvariants(const Session& session, RecordingFrontEnd& frontEnd, Tally& tally);

    // Called around every call made on the session; the front end's effects are cleared before.
    void before(const SessionCall& call);
    void after(const SessionCall& call, bool keyTaken);

  private:
    enum class Outcome { inPlay, won, lost };

    struct Snapshot {
        bool window = false;
        Form form;
        std::vector<ControlRef> painted;
        std::optional<Box> ring;
        bool panelFocused = false;
        int focusedHole = 0;
        Arrangement arrangement = Arrangement::design;
    };

    [[nodiscard]] Snapshot snapshot() const;
    [[nodiscard]] std::optional<int> clickExpected(const SessionCall& call);
    void checkWindowEffects(const SessionCall& call);
    void checkArrangement(const SessionCall& call) const;
    void checkTimers() const;
    void checkPaintList() const;
    void checkFocus() const;
    void checkRepaints();
    void checkFreshGame();
    void checkGame(const SessionCall& call);

    const Session& session_;
    RecordingFrontEnd& frontEnd_;
    Tally& tally_;

    Snapshot before_;
    std::optional<int> expectedClick_;

    // The game in the window, as the rules say it must go.
    Outcome outcome_ = Outcome::inPlay;
    std::string trap_;
    int safePicks_ = 0;
    std::array<bool, bagCount> repaired_{};
    // The hole each pointer went down on, oldest first, as the contract describes it.
    std::vector<std::pair<PointerId, int>> presses_;
};

} // namespace tidora::fuzz
