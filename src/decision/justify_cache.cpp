#include "decision/justify_cache.h"

#include "expr/node_algorithm.h"
#include "prop/cnf_stream.h"
#include "prop/sat_solver.h"

namespace tovra::internal::decision {

prop::SatValue invertValue(prop::SatValue v)
{
  switch (v)
  {
    case prop::SAT_VALUE_TRUE: return prop::SAT_VALUE_FALSE;
    case prop::SAT_VALUE_FALSE: return prop::SAT_VALUE_TRUE;
    default: return prop::SAT_VALUE_UNKNOWN;
  }
}

JustifyCache::JustifyCache(context::Context* c,
                           prop::CDCLTSatSolver* ss,
                           prop::CnfStream* cs)
    : d_justified(c), d_satSolver(ss), d_cnfStream(cs)
{
}

prop::SatValue JustifyCache::lookupValue(TNode n)
{
  bool pol = n.getKind() != kind::NOT;
  TNode atom = pol ? n : n[0];
  auto it = d_justified.find(atom);
  if (it != d_justified.end())
  {
    return pol ? it->second : invertValue(it->second);
  }
  if (expr::isTheoryAtom(atom))
  {
    prop::SatLiteral lit = d_cnfStream->getLiteral(atom);
    prop::SatValue val = d_satSolver->value(lit);
    if (val != prop::SAT_VALUE_UNKNOWN)
    {
      d_justified.insert(atom, val);
      return pol ? val : invertValue(val);
    }
  }
  return prop::SAT_VALUE_UNKNOWN;
}

bool JustifyCache::hasValue(TNode n) const { return d_justified.contains(n); }

void JustifyCache::setValue(const Node& n, prop::SatValue value)
{
  d_justified.insert(n, value);
}

}  // namespace tovra::internal::decision
