/*
 * Times rival runs against each other round by round and sums up their figures. Add hands out the
 * index by which Median and Ratio find a contestant, and Run appends one CTimes per contestant and
 * round, so entry i of every list belongs to round i. Run has to come first with at least one
 * round, because both summaries read the middle of a list that must not be empty.
 */
#include "Contest.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace quarnel::bench {

namespace {

// Sorts its own copy, so the caller's round order survives. An even count averages the middle
// pair: 1, 2, 4, 9 gives 3.
double MedianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int CContest::Add(std::function<void()> prepare, std::function<CTimes()> run) {
    m_contestants.push_back({std::move(prepare), std::move(run), {}});
    return static_cast<int>(m_contestants.size()) - 1;
}

void CContest::Run(int rounds) {
    const std::size_t count = m_contestants.size();
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t place = 0; place < count; ++place) {
            // With three contestants, round 1 visits places 1, 2, 0.
            CContestant& contestant =
                m_contestants[(place + static_cast<std::size_t>(round)) % count];
            contestant.prepare();
            contestant.times.push_back(contestant.run());
        }
        std::fprintf(stderr, ".");
        std::fflush(stderr);
    }
    std::fprintf(stderr, "\n");
}

CTimes CContest::Median(int contestant) const {
    const std::vector<CTimes>& times = m_contestants.at(static_cast<std::size_t>(contestant)).times;
    std::vector<double> wall;
    std::vector<double> user;
    std::vector<double> system;
    for (const CTimes& time : times) {
        wall.push_back(time.wall);
        user.push_back(time.user);
        system.push_back(time.system);
    }
    return {MedianOf(wall), MedianOf(user), MedianOf(system)};
}

CRatio CContest::Ratio(int contestant, int reference) const {
    const std::vector<CTimes>& a = m_contestants.at(static_cast<std::size_t>(contestant)).times;
    const std::vector<CTimes>& b = m_contestants.at(static_cast<std::size_t>(reference)).times;
    std::vector<double> ratios;
    for (std::size_t round = 0; round < std::min(a.size(), b.size()); ++round) {
        ratios.push_back(a[round].wall / b[round].wall);
    }
    const auto [least, most] = std::minmax_element(ratios.begin(), ratios.end());
    return {MedianOf(ratios), *least, *most};
}

}  // namespace quarnel::bench
