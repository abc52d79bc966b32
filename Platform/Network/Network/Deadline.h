#pragma once
// Deadline: a point on the monotonic clock that every blocking network call honours, so a
// stalled printer can never hold the caller longer than it asked for.

#include <chrono>
#include <climits>

class Deadline
{
public:
    using Clock = std::chrono::steady_clock;

    static Deadline after(std::chrono::milliseconds span) { return Deadline(Clock::now() + span); }
    // The sooner of two deadlines.
    static Deadline earlier(const Deadline& a, const Deadline& b) { return a.at_ < b.at_ ? a : b; }

    bool expired() const { return Clock::now() >= at_; }
    // Milliseconds left, for poll(): 0 once expired, never more than INT_MAX.
    int remainingMs() const
    {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(at_ - Clock::now());
        if (left.count() <= 0)
            return 0;
        return left.count() > INT_MAX ? INT_MAX : static_cast<int>(left.count());
    }
    Clock::time_point at() const { return at_; }

private:
    explicit Deadline(Clock::time_point at) : at_(at) {}
    Clock::time_point at_;
};
