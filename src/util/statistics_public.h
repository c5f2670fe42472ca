// The statistics that every registry of a solver or term manager has.
#ifndef TOVRA__UTIL__STATISTICS_PUBLIC_H
#define TOVRA__UTIL__STATISTICS_PUBLIC_H

namespace tovra::internal {

class StatisticsRegistry;

/**
 * Registers the public statistics, none of them internal: the histograms
 * of constants, variables and terms made, the input file name, the total
 * time, and the inference histograms of every theory.
 */
void registerPublicStatistics(StatisticsRegistry& reg);

}  // namespace tovra::internal

#endif
