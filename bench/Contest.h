#pragma once

#include <functional>
#include <vector>

namespace quarnel::bench {

// What one timed run cost: wall time, and the processor time the system accounted for it.
struct CTimes {
    double wall = 0;
    double user = 0;
    double system = 0;
};

// The median of per-round ratios, and their spread as a sign of the machine's noise.
struct CRatio {
    double median = 0;
    double least = 0;
    double most = 0;
};

// Runs its contestants in rounds: each round runs every contestant once, its untimed
// preparation first, in an order turned by one place each round (A B, then B A), so that a
// machine whose speed drifts, or a disk still busy with an earlier run, weighs on all alike.
// A comparison is the median of the ratios within each round, not a ratio of medians.
class CContest {
public:
    // Returns the index of the contestant, for Median and Ratio.
    int Add(std::function<void()> prepare, std::function<CTimes()> run);

    void Run(int rounds);

    CTimes Median(int contestant) const;
    CRatio Ratio(int contestant, int reference) const;

private:
    struct CContestant {
        std::function<void()> prepare;
        std::function<CTimes()> run;
        std::vector<CTimes> times;
    };

    std::vector<CContestant> m_contestants;
};

}  // namespace quarnel::bench
