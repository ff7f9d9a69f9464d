/*
 * Sums up the runs of missing hours that ForEachRun gives in time order, either for a whole column
 * or for each of a row of spans, and counts the hours read in the same spans. The spans must begin
 * in ascending order, as the place in them only moves forward with the runs.
 */
#include "summary/missing_runs.h"

#include <algorithm>

#include "summary/hour_bits.h"

RunsFigures RunsOf(const PeriodFigures& figures, const ColumnFigures& column, std::uint64_t hours) {
  RunsFigures found;
  ForEachRun(figures, column, [&](const MissingRun& run) {
    ++found.runs;
    if (run.length >= hours) ++found.longRuns;
    // A full list takes only a run longer than its last one: an equal run comes later in time and
    // gives way.
    if (found.longest.size() == kLongestRuns && run.length <= found.longest.back().length) return;
    // After the runs as long or longer: of equal ones, the earlier first.
    auto place = std::find_if(found.longest.begin(), found.longest.end(),
                              [&](const MissingRun& kept) { return kept.length < run.length; });
    found.longest.insert(place, run);
    if (found.longest.size() > kLongestRuns) found.longest.pop_back();
  });
  return found;
}

std::vector<SpanMissing> MissingInSpans(const PeriodFigures& figures, const ColumnFigures& column,
                                        const std::vector<std::uint64_t>& starts,
                                        std::uint64_t longHours) {
  std::vector<SpanMissing> spans(starts.size());
  if (starts.empty()) return spans;
  std::size_t span = 0;  // the span of the run's hour, from the last run's on
  ForEachRun(figures, column, [&](const MissingRun& run) {
    const bool longRun = run.length >= longHours;
    const std::uint64_t end = run.first + run.length;
    // Cuts the run at the borders of the spans. With starts 0 and 10, a run of 4 hours from 8 adds
    // 2 to both spans, and each part is judged by the length of the whole run.
    for (std::uint64_t at = std::max(run.first, starts.front()); at < end;) {
      while (span + 1 < starts.size() && starts[span + 1] <= at) ++span;
      const std::uint64_t to = span + 1 < starts.size() ? std::min(end, starts[span + 1]) : end;
      spans[span].missing += to - at;
      spans[span].longRun = spans[span].longRun || longRun;
      at = to;
    }
  });
  return spans;
}

std::vector<std::uint64_t> NotedInSpans(const PeriodFigures& figures,
                                        const std::vector<std::uint64_t>& starts) {
  std::vector<std::uint64_t> noted(starts.size());
  for (std::size_t span = 0; span < starts.size(); ++span) {
    const std::uint64_t to = span + 1 < starts.size() ? starts[span + 1] : figures.period.count;
    noted[span] = CountBits(figures.noted.data(), starts[span], to);
  }
  return noted;
}
