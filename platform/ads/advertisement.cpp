/*
 * Plays the part of an advertisement service inside the process. Calls check or change one shared
 * state and queue a report, and DeliverDueReports runs the due reports on a later frame. The
 * working order is initialise, load, show, close, and the first two take effect only when their
 * reports are delivered. A delivered load marks its unit ready and a show clears that mark. The
 * state has no locking, so calls belong on the game thread.
 */
#include "platform/ads.h"

#include <functional>
#include <utility>
#include <vector>

#include "platform/ads/test_ad_panel.h"
#include "platform/time.h"

namespace platform {
namespace {

/// A report waiting for its frame: due once a later frame has started and, for slow answers,
/// once enough real time has passed.
struct Report {
    int queuedFrame = 0;
    float dueTime = 0.0f;
    // May change the provider's state as well as call the listener.
    std::function<void()> deliver;
};

// The open show. Its panel handle can go empty while this record remains, which DeliverDueReports
// looks for.
struct ShowInProgress {
    std::string adUnitId;
    Handle<Component> listener;
    Handle<TestAdPanel> panel;
};

// The member defaults are the state after a reset, because Reset assigns a fresh object.
struct ProviderState {
    AdsMode mode = AdsMode::Fill;
    AdsTiming timing;
    bool initialized = false;
    std::string gameId;
    bool testMode = false;
    /// A loaded advertisement per unit; the map knows exactly the units the provider serves.
    std::map<std::string, bool, std::less<>> ready{
        {std::string(Advertisement::kRewardedAndroid), false},
        {std::string(Advertisement::kRewardedIOS), false}};
    std::vector<Report> reports;
    std::map<std::string, std::string> metadata;
    std::optional<ShowInProgress> showing;
};

// Built on first use, so it doesn't depend on the initialisation order of other globals. Reset
// overwrites the same object, so references to it stay valid.
ProviderState& State() {
    static ProviderState state;
    return state;
}

// Answers the provider would take time over; the others come on the next frame.
float DelayFor(bool slowInSlowMode) {
    // With slowSeconds at 2.5, a true argument gives 2.5 in Slow mode and 0 in the others; false
    // always gives 0.
    return slowInSlowMode && State().mode == AdsMode::Slow ? State().timing.slowSeconds : 0.0f;
}

// Queues a report that matters only to its listener. The handle is resolved at delivery, and the
// dynamic_cast crosses from Component to the listener interface, giving null for a missing target.
template <class Listener, class Call>
void Queue(Handle<Component> target, float delaySeconds, Call call) {
    State().reports.push_back(Report{
        .queuedFrame = Time::frameCount(),
        .dueTime = Time::unscaledTime() + delaySeconds,
        .deliver =
            [target, call = std::move(call)] {
                // The listener's scene may be gone by now: its report goes nowhere.
                if (auto* listener = dynamic_cast<Listener*>(target.Get()))
                    call(*listener);
            },
    });
}

// Takes its strings by value and moves them into the closure, because the report outlives the
// caller's arguments.
void QueueShowFailure(Handle<Component> listener, std::string unit, AdsShowError error,
                      std::string message) {
    Queue<IAdsShowListener>(listener, 0.0f,
                            [unit = std::move(unit), error, message = std::move(message)](
                                IAdsShowListener& l) { l.OnAdsShowFailure(unit, error, message); });
}

}  // namespace

// Tries each mode against AdsModeName, so the spellings live in one place. A new mode must be
// added to this list too. The match is exact: "Fill" gives nullopt.
std::optional<AdsMode> AdsModeFromName(std::string_view name) {
    for (AdsMode mode : {AdsMode::Fill, AdsMode::NoFill, AdsMode::Fail, AdsMode::Slow}) {
        if (AdsModeName(mode) == name)
            return mode;
    }
    return std::nullopt;
}

std::string_view AdsModeName(AdsMode mode) {
    switch (mode) {
        case AdsMode::Fill:
            return "fill";
        case AdsMode::NoFill:
            return "nofill";
        case AdsMode::Fail:
            return "fail";
        case AdsMode::Slow:
            return "slow";
    }
    // Reached only by a value outside the enumerators.
    return "fill";
}

// The views returned here and by the overloads below point at string literals, so they stay valid
// for the whole run.
std::string_view ToString(AdsInitializationError error) {
    switch (error) {
        case AdsInitializationError::Unknown:
            return "UNKNOWN";
        case AdsInitializationError::InternalError:
            return "INTERNAL_ERROR";
        case AdsInitializationError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case AdsInitializationError::AdBlockerDetected:
            return "AD_BLOCKER_DETECTED";
    }
    return "UNKNOWN";
}

std::string_view ToString(AdsLoadError error) {
    switch (error) {
        case AdsLoadError::Unknown:
            return "UNKNOWN";
        case AdsLoadError::InitializeFailed:
            return "INITIALIZE_FAILED";
        case AdsLoadError::InternalError:
            return "INTERNAL_ERROR";
        case AdsLoadError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case AdsLoadError::NoFill:
            return "NO_FILL";
        case AdsLoadError::Timeout:
            return "TIMEOUT";
    }
    return "UNKNOWN";
}

std::string_view ToString(AdsShowError error) {
    switch (error) {
        case AdsShowError::NotInitialized:
            return "NOT_INITIALIZED";
        case AdsShowError::NotReady:
            return "NOT_READY";
        case AdsShowError::VideoPlayerError:
            return "VIDEO_PLAYER_ERROR";
        case AdsShowError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case AdsShowError::NoConnection:
            return "NO_CONNECTION";
        case AdsShowError::AlreadyShowing:
            return "ALREADY_SHOWING";
        case AdsShowError::InternalError:
            return "INTERNAL_ERROR";
        case AdsShowError::Unknown:
            return "UNKNOWN";
    }
    return "UNKNOWN";
}

std::string_view ToString(AdsShowCompletionState state) {
    switch (state) {
        case AdsShowCompletionState::Skipped:
            return "SKIPPED";
        case AdsShowCompletionState::Completed:
            return "COMPLETED";
        case AdsShowCompletionState::Unknown:
            return "UNKNOWN";
    }
    return "UNKNOWN";
}

// Still false in the frame that calls Initialize, since the queued report sets the flag.
bool Advertisement::isInitialized() {
    return State().initialized;
}

void Advertisement::InitializeFor(std::string_view gameId, bool testMode,
                                  Handle<Component> listener) {
    // Recorded before the id is checked, so a refused call also replaces the earlier values. It
    // leaves the initialized flag as it was.
    State().gameId = std::string(gameId);
    State().testMode = testMode;
    if (gameId.empty()) {
        Queue<IAdsInitializationListener>(listener, 0.0f, [](IAdsInitializationListener& l) {
            l.OnInitializationFailed(AdsInitializationError::InvalidArgument, "empty game id");
        });
        return;
    }
    // Pushed directly instead of through Queue, whose closure does nothing once the listener is
    // gone. Here the state must change regardless.
    State().reports.push_back(Report{
        .queuedFrame = Time::frameCount(),
        .dueTime = Time::unscaledTime() + DelayFor(true),
        .deliver =
            [listener] {
                // The service is up whether or not the one who asked is still there.
                State().initialized = true;
                if (auto* l = dynamic_cast<IAdsInitializationListener*>(listener.Get()))
                    l->OnInitializationComplete();
            },
    });
}

void Advertisement::LoadFor(std::string_view adUnitId, Handle<Component> listener) {
    // An owned copy, because the closures below run after the caller's view may have expired.
    std::string unit(adUnitId);
    if (!State().initialized) {
        Queue<IAdsLoadListener>(listener, 0.0f, [unit](IAdsLoadListener& l) {
            l.OnAdsFailedToLoad(unit, AdsLoadError::InitializeFailed,
                                "the advertisement service is not initialized");
        });
        return;
    }
    // Unknown units must be turned away here: the ready[unit] assignment below would otherwise
    // insert them as served units.
    if (!State().ready.contains(unit)) {
        Queue<IAdsLoadListener>(listener, 0.0f, [unit](IAdsLoadListener& l) {
            l.OnAdsFailedToLoad(unit, AdsLoadError::InvalidArgument,
                                "the local test provider has no unit '" + unit + "'");
        });
        return;
    }
    // The mode is read at the call, so a load already queued as a success still fills if the mode
    // changes before delivery.
    if (State().mode == AdsMode::NoFill) {
        Queue<IAdsLoadListener>(listener, 0.0f, [unit](IAdsLoadListener& l) {
            l.OnAdsFailedToLoad(unit, AdsLoadError::NoFill,
                                "the local test provider fills no load (--ads=nofill)");
        });
        return;
    }
    // In Slow mode with the default timing, a load asked for at 10.0 seconds is due at 12.5.
    State().reports.push_back(Report{
        .queuedFrame = Time::frameCount(),
        .dueTime = Time::unscaledTime() + DelayFor(true),
        .deliver =
            [unit, listener] {
                // One advertisement waits in the unit however many loads asked for it.
                State().ready[unit] = true;
                if (auto* l = dynamic_cast<IAdsLoadListener*>(listener.Get()))
                    l->OnAdsAdLoaded(unit);
            },
    });
}

// The refusals come before the ready flag is touched, so a refused show leaves a loaded
// advertisement in place for the next try.
void Advertisement::ShowFor(std::string_view adUnitId, Handle<Component> listener) {
    std::string unit(adUnitId);
    ProviderState& state = State();
    if (!state.initialized) {
        QueueShowFailure(listener, unit, AdsShowError::NotInitialized,
                         "the advertisement service is not initialized");
        return;
    }
    const auto slot = state.ready.find(unit);
    if (slot == state.ready.end()) {
        QueueShowFailure(listener, unit, AdsShowError::InvalidArgument,
                         "the local test provider has no unit '" + unit + "'");
        return;
    }
    // Tested before readiness: the open show has already emptied its unit, so a second request for
    // it would otherwise be answered with NotReady.
    if (isShowing()) {
        QueueShowFailure(listener, unit, AdsShowError::AlreadyShowing,
                         "another advertisement is showing");
        return;
    }
    if (!slot->second) {
        QueueShowFailure(listener, unit, AdsShowError::NotReady,
                         "no advertisement is loaded for unit '" + unit + "'");
        return;
    }
    // A show uses the loaded advertisement up, whether it plays or fails.
    slot->second = false;
    // Placed after the flag is cleared, so a failed show needs a new load before the next attempt.
    if (state.mode == AdsMode::Fail) {
        QueueShowFailure(listener, unit, AdsShowError::InternalError,
                         "the local test provider fails every show (--ads=fail)");
        return;
    }
    // The panel opens during this call, while the listener hears of the start on a later frame.
    TestAdPanel& panel = TestAdPanel::Open(unit, state.timing.adSeconds);
    state.showing = ShowInProgress{.adUnitId = unit, .listener = listener, .panel = panel};
    // Queued before any completion can be. Delivery keeps queue order, so the start comes first
    // even if the panel closes in this same frame.
    Queue<IAdsShowListener>(listener, 0.0f,
                            [unit](IAdsShowListener& l) { l.OnAdsShowStart(unit); });
}

bool Advertisement::IsReady(std::string_view adUnitId) {
    // The map's std::less<> comparator allows a lookup by string_view without building a string.
    // An unknown unit reads as not ready.
    const auto slot = State().ready.find(adUnitId);
    return slot != State().ready.end() && slot->second;
}

bool Advertisement::isShowing() {
    // Looks at the record, not the panel, so a show whose panel vanished counts until
    // DeliverDueReports ends it.
    return State().showing.has_value();
}

void Advertisement::CloseShowingAd() {
    ProviderState& state = State();
    if (!state.showing)
        return;
    // Taken out of the state first: isShowing() is false from here on, though the completion
    // report is still to come.
    ShowInProgress show = std::move(*state.showing);
    state.showing.reset();
    // Must be read before the panel is destroyed. A panel that is already gone counts as
    // unfinished, so the outcome is Skipped.
    const bool completed = show.panel && show.panel->finished();
    if (show.panel)
        Destroy(show.panel->gameObject());
    const auto outcome =
        completed ? AdsShowCompletionState::Completed : AdsShowCompletionState::Skipped;
    Queue<IAdsShowListener>(show.listener, 0.0f,
                            [unit = show.adUnitId, outcome](IAdsShowListener& l) {
                                l.OnAdsShowComplete(unit, outcome);
                            });
}

void Advertisement::SetMetaData(std::string_view category, std::string_view key,
                                std::string_view value) {
    // A later value for the same category and key replaces the earlier one.
    State().metadata[std::string(category) + "." + std::string(key)] = std::string(value);
}

std::optional<std::string> Advertisement::MetaData(std::string_view category,
                                                   std::string_view key) {
    // Builds the key as SetMetaData does, and the two must stay alike. Using find avoids inserting
    // an empty entry for an unknown key.
    const auto found = State().metadata.find(std::string(category) + "." + std::string(key));
    if (found == State().metadata.end())
        return std::nullopt;
    return found->second;
}

const std::map<std::string, std::string>& Advertisement::AllMetaData() {
    // A reference to the live map: later SetMetaData calls show through it, and Reset empties it.
    return State().metadata;
}

const std::string& Advertisement::gameId() {
    return State().gameId;
}

bool Advertisement::testMode() {
    return State().testMode;
}

void Advertisement::SetMode(AdsMode mode) {
    // Affects later calls only; reports already queued keep the outcome and delay they were given.
    State().mode = mode;
}

AdsMode Advertisement::mode() {
    return State().mode;
}

void Advertisement::SetTiming(AdsTiming timing) {
    // Due times already worked out for queued reports do not move.
    State().timing = timing;
}

AdsTiming Advertisement::timing() {
    return State().timing;
}

// Runs in three steps: end a show whose panel is gone, split the queue into due and waiting, then
// deliver. The Skipped report queued by the first step carries the current frame number, so it
// goes out on a later frame.
void Advertisement::DeliverDueReports() {
    ProviderState& state = State();
    // A panel that vanished without its close button (a runtime reset) ends its show unearned.
    if (state.showing && !state.showing->panel)
        CloseShowingAd();

    const int frame = Time::frameCount();
    const float now = Time::unscaledTime();
    std::vector<Report> due;
    std::vector<Report> waiting;
    for (Report& report : state.reports) {
        // Both conditions must hold. A report queued in frame 10 with no delay goes out in frame
        // 11; one due at 12.5 seconds waits through further frames until the clock reaches that.
        // The strict comparison keeps a report out of the frame that queued it.
        const bool isDue = report.queuedFrame < frame && report.dueTime <= now;
        (isDue ? due : waiting).push_back(std::move(report));
    }
    // Stored before anything is delivered. Listeners may append to state.reports, and assigning
    // afterwards would lose those new reports. Both lists keep their original order.
    state.reports = std::move(waiting);
    // A listener may call the service again; what it queues waits for a later frame.
    for (Report& report : due)
        report.deliver();
}

void Advertisement::Reset() {
    // Destroyed while the handle is still known, because the assignment below forgets it and
    // CloseShowingAd could no longer reach the panel.
    if (State().showing && State().showing->panel)
        Destroy(State().showing->panel->gameObject());
    // Pending reports are dropped undelivered, so their listeners hear nothing. Both units return
    // empty and the service must be initialised again.
    State() = ProviderState{};
}

}  // namespace platform
