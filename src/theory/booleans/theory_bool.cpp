#include "theory/booleans/theory_bool.h"

#include "expr/node_manager.h"
#include "smt/env.h"
#include "theory/trust_substitutions.h"

namespace tovra::internal::theory::booleans {

namespace {

bool isVariable(TNode n)
{
  return n.getMetaKind() == kind::metakind::VARIABLE;
}

}  // namespace

TheoryBool::TheoryBool(Env& env, OutputChannel& out, Valuation valuation)
    : Theory(THEORY_BOOL, env, out, valuation),
      d_rewriter(env.getNodeManager()),
      d_checker(env.getNodeManager())
{
}

TheoryBool::~TheoryBool() {}

PreprocessAssertStatus TheoryBool::ppAssert(TrustNode tin,
                                            TrustSubstitutionMap& outSubs)
{
  NodeManager* nm = nodeManager();
  Node f = tin.getNode();
  if (f.getKind() == kind::CONST_BOOLEAN && f.getConst<bool>())
  {
    return PreprocessAssertStatus::SOLVED;
  }
  if (f.getKind() == kind::NOT)
  {
    TNode atom = f[0];
    if (isVariable(atom))
    {
      outSubs.addSubstitutionSolved(atom, nm->mkConst(false), tin);
      return PreprocessAssertStatus::SOLVED;
    }
    if (atom.getKind() == kind::EQUAL && atom[0].getType().isBoolean())
    {
      // A Boolean disequality solves either side as the negated other.
      for (uint32_t i = 0; i < 2; ++i)
      {
        TNode x = atom[i];
        TNode t = atom[1 - i];
        if (isVariable(x) && d_valuation.isLegalElimination(x, t))
        {
          outSubs.addSubstitutionSolved(x, t.notNode(), tin);
          return PreprocessAssertStatus::SOLVED;
        }
      }
    }
  }
  else if (isVariable(f))
  {
    outSubs.addSubstitutionSolved(f, nm->mkConst(true), tin);
    return PreprocessAssertStatus::SOLVED;
  }
  return Theory::ppAssert(tin, outSubs);
}

}  // namespace tovra::internal::theory::booleans
