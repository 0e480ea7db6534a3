#pragma once

#include <string_view>

namespace onboarding {

/// The gate of one onboarding phase. A condition listens to the game while it is subscribed
/// and becomes met once; being met is kept in memory only (the phase table outlives scenes, not
/// the process). Main thread only.
class PhaseCondition {
public:
    PhaseCondition() = default;
    virtual ~PhaseCondition() = default;
    PhaseCondition(const PhaseCondition&) = delete;
    PhaseCondition& operator=(const PhaseCondition&) = delete;

    /// True once the condition has been met; false when created and after Reset.
    bool IsMet() const { return isMet_; }

    /// Starts listening. Subscribing again replaces the earlier subscription (never two).
    virtual void Subscribe() = 0;
    /// Stops listening; does nothing when not subscribed.
    virtual void Unsubscribe() = 0;
    /// Checks the condition against what it has counted so far.
    virtual void Evaluate() = 0;
    /// The phase this condition gates has been completed (saved): drops any progress kept
    /// outside memory.
    virtual void OnPhaseCompleted() {}
    /// Unsubscribes and forgets the met state and any in-memory progress, as a restart of the
    /// application would. For tests and tools, which share the process-wide phase table.
    virtual void Reset();

protected:
    /// Sets the condition met, logs "<class name> met!" and unsubscribes.
    void MarkAsMet();
    /// The class name used in the log.
    virtual std::string_view ClassName() const = 0;

private:
    bool isMet_ = false;
};

}  // namespace onboarding
