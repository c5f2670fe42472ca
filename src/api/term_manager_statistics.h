// The statistics of the terms a term manager makes: how many constants and
// variables of each sort and how many terms of each kind.
#ifndef TOVRA__API__TERM_MANAGER_STATISTICS_H
#define TOVRA__API__TERM_MANAGER_STATISTICS_H

#include "expr/kind.h"
#include "tovra/tovra_kind.h"
#include "util/statistics_stats.h"

namespace tovra {

struct TermManagerStatistics
{
  /** "tovra::CONSTANT", by the type constant of the sort. */
  internal::HistogramStat<internal::TypeConstant> d_consts;
  /** "tovra::VARIABLE", by the type constant of the sort. */
  internal::HistogramStat<internal::TypeConstant> d_vars;
  /** "tovra::TERM", by public kind. */
  internal::HistogramStat<Kind> d_terms;
};

}  // namespace tovra

#endif
