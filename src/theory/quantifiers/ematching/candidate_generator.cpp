#include "theory/quantifiers/ematching/candidate_generator.h"

#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "theory/datatypes/datatypes_rewriter.h"
#include "theory/datatypes/theory_datatypes_utils.h"
#include "theory/ee/equality_engine.h"
#include "theory/quantifiers/first_order_model.h"
#include "theory/quantifiers/quantifiers_state.h"
#include "theory/quantifiers/term_database.h"
#include "theory/quantifiers/term_registry.h"
#include "theory/quantifiers/term_util.h"

namespace tovra::internal::theory::quantifiers::inst {

CandidateGenerator::CandidateGenerator(Env& env,
                                       QuantifiersState& qs,
                                       TermRegistry& tr)
    : EnvObj(env), d_quantState(qs), d_termRegistry(tr)
{
}

bool CandidateGenerator::isLegalCandidate(const Node& n)
{
  return d_termRegistry.getTermDatabase()->isTermActive(n);
}

CandidateGeneratorQE::CandidateGeneratorQE(Env& env,
                                           QuantifiersState& qs,
                                           TermRegistry& tr,
                                           Node pat)
    : CandidateGenerator(env, qs, tr),
      d_operator(tr.getTermDatabase()->getMatchOperator(pat))
{
}

void CandidateGeneratorQE::reset(Node eqc) { resetForOperator(eqc, d_operator); }

void CandidateGeneratorQE::resetForOperator(Node eqc, Node op)
{
  TermDb* tdb = d_termRegistry.getTermDatabase();
  d_termIndex = 0;
  d_classTerm = eqc;
  d_operator = op;
  d_termList = tdb->getGroundTermList(op);
  if (eqc.isNull())
  {
    d_mode = CAND_MODE_TERM_LIST;
    return;
  }
  if (d_excludedEqcs.find(eqc) != d_excludedEqcs.end())
  {
    d_mode = CAND_MODE_NONE;
    return;
  }
  eq::EqualityEngine* ee = d_quantState.getEqualityEngine();
  if (!ee->hasTerm(eqc))
  {
    d_mode = CAND_MODE_SELF;
    return;
  }
  if (tdb->getTermArgTrie(eqc, op) != nullptr)
  {
    d_eqcIter = eq::EqClassIterator(ee->getRepresentative(eqc), ee);
    d_mode = CAND_MODE_CLASS;
    return;
  }
  d_mode = CAND_MODE_NONE;
}

bool CandidateGeneratorQE::isLegalOpCandidate(const Node& n)
{
  return d_termRegistry.getTermDatabase()->getMatchOperator(n) == d_operator
         && isLegalCandidate(n);
}

Node CandidateGeneratorQE::getNextCandidate()
{
  return getNextCandidateInternal();
}

Node CandidateGeneratorQE::getNextCandidateInternal()
{
  switch (d_mode)
  {
    case CAND_MODE_TERM_LIST:
    {
      if (d_termList == nullptr)
      {
        d_mode = CAND_MODE_NONE;
        return Node::null();
      }
      TermDb* tdb = d_termRegistry.getTermDatabase();
      while (d_termIndex < d_termList->d_list.size())
      {
        Node n = d_termList->d_list[d_termIndex];
        d_termIndex++;
        if (isLegalCandidate(n) && tdb->hasTermCurrent(n, true)
            && (d_excludedEqcs.empty()
                || d_excludedEqcs.find(d_quantState.getRepresentative(n))
                       == d_excludedEqcs.end()))
        {
          return n;
        }
      }
      return Node::null();
    }
    case CAND_MODE_SELF:
    {
      if (!d_classTerm.isNull())
      {
        Node n = d_classTerm;
        d_classTerm = Node::null();
        if (isLegalOpCandidate(n))
        {
          return n;
        }
      }
      return Node::null();
    }
    case CAND_MODE_CLASS:
    {
      while (!d_eqcIter.isFinished())
      {
        Node n = *d_eqcIter;
        ++d_eqcIter;
        if (isLegalOpCandidate(n))
        {
          return n;
        }
      }
      return Node::null();
    }
    default: return Node::null();
  }
}

CandidateGeneratorQELitDeq::CandidateGeneratorQELitDeq(Env& env,
                                                       QuantifiersState& qs,
                                                       TermRegistry& tr,
                                                       Node mpat)
    : CandidateGenerator(env, qs, tr),
      d_matchTerm(mpat),
      d_argType(mpat[0].getType())
{
}

void CandidateGeneratorQELitDeq::reset(Node eqc)
{
  eq::EqualityEngine* ee = d_quantState.getEqualityEngine();
  Node f = nodeManager()->mkConst(false);
  d_falseClassIter = eq::EqClassIterator(ee->getRepresentative(f), ee);
}

Node CandidateGeneratorQELitDeq::getNextCandidate()
{
  while (!d_falseClassIter.isFinished())
  {
    Node n = *d_falseClassIter;
    ++d_falseClassIter;
    if (n.getKind() == d_matchTerm.getKind() && n[0].getType() == d_argType
        && isLegalCandidate(n))
    {
      return n;
    }
  }
  return Node::null();
}

CandidateGeneratorQEAll::CandidateGeneratorQEAll(Env& env,
                                                 QuantifiersState& qs,
                                                 TermRegistry& tr,
                                                 Node mpat)
    : CandidateGenerator(env, qs, tr),
      d_matchTerm(mpat),
      d_matchType(mpat.getType()),
      d_quant(TermUtil::getInstConstAttr(mpat)),
      d_varIndex(TermUtil::getInstVarNum(mpat))
{
}

void CandidateGeneratorQEAll::reset(Node eqc)
{
  d_classesIter = eq::EqClassesIterator(d_quantState.getEqualityEngine());
  d_noCandidateYet = true;
}

Node CandidateGeneratorQEAll::getNextCandidate()
{
  TermDb* tdb = d_termRegistry.getTermDatabase();
  while (!d_classesIter.isFinished())
  {
    Node r = *d_classesIter;
    ++d_classesIter;
    if (r.getType() != d_matchType)
    {
      continue;
    }
    Node n = tdb->getEligibleTermInEqc(r);
    if (n.isNull())
    {
      continue;
    }
    if (options().quantifiers.instMaxLevel != -1)
    {
      n = d_termRegistry.getModel()->getInternalRepresentative(
          n, d_quant, d_varIndex);
      if (!n.isNull() && !tdb->isTermEligibleForInstantiation(n, d_quant))
      {
        n = Node::null();
      }
      if (n.isNull())
      {
        continue;
      }
    }
    d_noCandidateYet = false;
    return n;
  }
  if (d_noCandidateYet)
  {
    d_noCandidateYet = false;
    return d_termRegistry.getTermForType(d_matchType);
  }
  return Node::null();
}

CandidateGeneratorConsExpand::CandidateGeneratorConsExpand(Env& env,
                                                           QuantifiersState& qs,
                                                           TermRegistry& tr,
                                                           Node mpat)
    : CandidateGeneratorQE(env, qs, tr, mpat), d_termType(mpat.getType())
{
}

void CandidateGeneratorConsExpand::reset(Node eqc)
{
  d_termIndex = 0;
  if (eqc.isNull())
  {
    if (options().quantifiers.consExpTriggers)
    {
      d_termList = d_termRegistry.getTermDatabase()->getGroundTermList(d_operator);
      d_mode = CAND_MODE_TERM_LIST;
    }
    else
    {
      d_mode = CAND_MODE_NONE;
    }
    return;
  }
  d_classTerm = eqc;
  d_mode = CAND_MODE_SELF;
}

bool CandidateGeneratorConsExpand::isLegalOpCandidate(const Node& n)
{
  return isLegalCandidate(n);
}

Node CandidateGeneratorConsExpand::getNextCandidate()
{
  Node curr = getNextCandidateInternal();
  if (curr.isNull())
  {
    return curr;
  }
  if (NodeManager::hasOperator(curr.getKind())
      && curr.getOperator() == d_operator)
  {
    return curr;
  }
  return datatypes::utils::getInstCons(
      curr, d_termType.getDType(), 0, options().datatypes.dtShareSel);
}

CandidateGeneratorSelector::CandidateGeneratorSelector(Env& env,
                                                       QuantifiersState& qs,
                                                       TermRegistry& tr,
                                                       Node mpat)
    : CandidateGeneratorQE(env, qs, tr, mpat)
{
  Node mpatExp = datatypes::DatatypesRewriter::expandApplySelector(
      mpat, options().datatypes.dtShareSel);
  d_expandedOp = tr.getTermDatabase()->getMatchOperator(mpatExp);
}

void CandidateGeneratorSelector::reset(Node eqc)
{
  resetForOperator(eqc, d_expandedOp);
}

Node CandidateGeneratorSelector::getNextCandidate()
{
  return getNextCandidateInternal();
}

}  // namespace tovra::internal::theory::quantifiers::inst
