#pragma once

// The rewarded-advertisement service. There is no advertisement network in this game: the
// provider behind this interface is local. It serves the rewarded units from nowhere, and a show
// opens a full-screen panel plainly labelled as a local test advertisement, with a countdown and
// a close button. It keeps the real service's shape (initialise, load and show per unit, reports
// to listeners, consent metadata) so that the game's code is the code a real one would need, and
// `--ads=fill|nofill|fail|slow` chooses how it behaves so tests can drive every path.

#include <concepts>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/frame.h"
#include "platform/objects.h"

namespace platform {

/// How the local provider answers (the `--ads` flag).
enum class AdsMode {
    Fill,    ///< every load fills, every show plays
    NoFill,  ///< every load fails with NoFill
    Fail,    ///< loads fill, every show fails
    Slow,    ///< as Fill, but initialisation and loads take AdsTiming::slowSeconds
};
std::optional<AdsMode> AdsModeFromName(std::string_view name);
std::string_view AdsModeName(AdsMode mode);

enum class AdsInitializationError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
enum class AdsLoadError {
    Unknown,
    InitializeFailed,
    InternalError,
    InvalidArgument,
    NoFill,
    Timeout
};
enum class AdsShowError {
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,
    InternalError,
    Unknown,
};
enum class AdsShowCompletionState { Skipped, Completed, Unknown };

std::string_view ToString(AdsInitializationError error);
std::string_view ToString(AdsLoadError error);
std::string_view ToString(AdsShowError error);
std::string_view ToString(AdsShowCompletionState state);

/// Receives the outcome of `Advertisement::Initialize`.
class IAdsInitializationListener {
public:
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(AdsInitializationError error, std::string_view message) = 0;

protected:
    ~IAdsInitializationListener() = default;
};

/// Receives the outcome of `Advertisement::Load`.
class IAdsLoadListener {
public:
    virtual void OnAdsAdLoaded(std::string_view adUnitId) = 0;
    virtual void OnAdsFailedToLoad(std::string_view adUnitId, AdsLoadError error,
                                   std::string_view message) = 0;

protected:
    ~IAdsLoadListener() = default;
};

/// Receives what happens to a show: a failure, or a start and then a completion.
class IAdsShowListener {
public:
    virtual void OnAdsShowFailure(std::string_view adUnitId, AdsShowError error,
                                  std::string_view message) = 0;
    virtual void OnAdsShowStart(std::string_view adUnitId) = 0;
    virtual void OnAdsShowClick(std::string_view adUnitId) = 0;
    virtual void OnAdsShowComplete(std::string_view adUnitId, AdsShowCompletionState state) = 0;

protected:
    ~IAdsShowListener() = default;
};

/// The provider's timings, in seconds of real time.
struct AdsTiming {
    /// How long a test advertisement plays before closing it earns the reward.
    float adSeconds = 5.0f;
    /// Delay of initialisation and load reports under AdsMode::Slow.
    float slowSeconds = 2.5f;
};

/// The service. Every report reaches its listener on the game thread, on a frame after the call
/// that caused it (never from inside the call), through `AdsStage`. Listeners are components,
/// held by handle: a report for a listener destroyed meanwhile (a scene change) is dropped.
///
/// Each rewarded unit holds at most one loaded advertisement, shared by everyone who uses the
/// unit: a load fills it, a show uses it up, and readiness is asked of the unit.
class Advertisement {
public:
    static constexpr std::string_view kRewardedAndroid = "Rewarded_Android";
    static constexpr std::string_view kRewardedIOS = "Rewarded_iOS";

    static bool isInitialized();
    /// The local provider runs everywhere.
    static bool isSupported() { return true; }

    template <class T>
    requires std::derived_from<T, Component> && std::derived_from<T, IAdsInitializationListener>
    static void Initialize(std::string_view gameId, bool testMode, T& listener) {
        InitializeFor(gameId, testMode, Handle<Component>(&listener));
    }
    template <class T>
    requires std::derived_from<T, Component> && std::derived_from<T, IAdsLoadListener>
    static void Load(std::string_view adUnitId, T& listener) {
        LoadFor(adUnitId, Handle<Component>(&listener));
    }
    template <class T>
    requires std::derived_from<T, Component> && std::derived_from<T, IAdsShowListener>
    static void Show(std::string_view adUnitId, T& listener) {
        ShowFor(adUnitId, Handle<Component>(&listener));
    }

    /// A loaded advertisement waits in this unit.
    static bool IsReady(std::string_view adUnitId);
    /// The test advertisement panel is open.
    static bool isShowing();

    /// Consent and privacy metadata ("gdpr", "consent" -> "true"), recorded for the service.
    static void SetMetaData(std::string_view category, std::string_view key,
                            std::string_view value);
    static std::optional<std::string> MetaData(std::string_view category, std::string_view key);
    /// Everything recorded, keyed "category.key".
    static const std::map<std::string, std::string>& AllMetaData();

    /// The game id and test flag given to Initialize ("" and false before).
    static const std::string& gameId();
    static bool testMode();

    static void SetMode(AdsMode mode);
    static AdsMode mode();
    static void SetTiming(AdsTiming timing);
    static AdsTiming timing();

    /// Delivers the reports that are due. AdsStage calls it at the start of every frame.
    static void DeliverDueReports();
    /// Closes the test panel as its close button does: completed once the countdown has run
    /// out, skipped before. Nothing happens when no panel is open.
    static void CloseShowingAd();

    /// Forgets everything: units, reports, metadata, mode, timing (tests).
    static void Reset();

private:
    static void InitializeFor(std::string_view gameId, bool testMode, Handle<Component> listener);
    static void LoadFor(std::string_view adUnitId, Handle<Component> listener);
    static void ShowFor(std::string_view adUnitId, Handle<Component> listener);
};

/// Delivers the service's reports at the start of each frame (the Input slot), before any
/// component's Update reads the outcome.
class AdsStage final : public FrameStage {
public:
    AdsStage() : FrameStage(FrameSlot::Input) {}
    void Run() override { Advertisement::DeliverDueReports(); }
};

}  // namespace platform
