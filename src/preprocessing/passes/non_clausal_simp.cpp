#include "preprocessing/passes/non_clausal_simp.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "context/cdhashset.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "preprocessing/assertion_pipeline.h"
#include "preprocessing/preprocessing_pass_context.h"
#include "smt/env.h"
#include "theory/booleans/circuit_propagator.h"
#include "theory/substitutions.h"
#include "theory/theory.h"
#include "theory/engine/theory_engine.h"
#include "theory/trust_substitutions.h"
#include "util/statistics_registry.h"

namespace tovra::internal::preprocessing::passes {

namespace {

/**
 * (= f t) for a function symbol f stated pointwise, as
 * (forall ((y T) ...) (= (f y ...) (t y ...))): first-order logics have no
 * equalities of functions.
 */
Node mkPointwiseEquality(NodeManager* nm, Node f, Node t)
{
  std::vector<Node> vars;
  for (const TypeNode& tn : f.getType().getArgTypes())
  {
    vars.push_back(NodeManager::mkBoundVar(tn));
  }
  std::vector<Node> app{f};
  app.insert(app.end(), vars.begin(), vars.end());
  Node lhs = nm->mkNode(kind::APPLY_UF, app);
  Node rhs;
  if (t.getKind() == kind::LAMBDA)
  {
    rhs = t[1].substitute(t[0].begin(), t[0].end(), vars.begin(), vars.end());
  }
  else
  {
    app[0] = t;
    rhs = nm->mkNode(kind::APPLY_UF, app);
  }
  return nm->mkNode(
      kind::FORALL, nm->mkNode(kind::BOUND_VAR_LIST, vars), lhs.eqNode(rhs));
}

}  // namespace

NonClausalSimp::Statistics::Statistics(StatisticsRegistry& reg)
    : d_numConstantProps(reg.registerInt(
        "preprocessing::passes::NonClausalSimp::NumConstantProps", true))
{
}

NonClausalSimp::NonClausalSimp(PreprocessingPassContext* preprocContext)
    : PreprocessingPass(preprocContext, "non-clausal-simp"),
      d_statistics(statisticsRegistry())
{
}

Node NonClausalSimp::processLearnedLit(Node lit,
                                       theory::TrustSubstitutionMap* subs,
                                       theory::TrustSubstitutionMap* cp)
{
  theory::Rewriter* rr = d_env.getRewriter();
  if (subs != nullptr)
  {
    TrustNode tlit = subs->applyTrusted(lit, rr);
    if (!tlit.isNull())
    {
      lit = tlit.getNode();
    }
  }
  if (cp != nullptr)
  {
    for (TrustNode tlit = cp->applyTrusted(lit, rr); !tlit.isNull();
         tlit = cp->applyTrusted(lit, rr))
    {
      lit = tlit.getNode();
      ++d_statistics.d_numConstantProps;
    }
  }
  return lit;
}

PreprocessingPassResult NonClausalSimp::applyInternal(
    AssertionPipeline* assertions)
{
  d_preprocContext->spendResource(Resource::PreprocessStep);
  NodeManager* nm = nodeManager();
  theory::booleans::CircuitPropagator* propagator =
      d_preprocContext->getCircuitPropagator();
  propagator->initialize();
  // Skolem definitions are not propagated: solving one, e.g. (= p k) for the
  // purification k of a Boolean term, would eliminate the definition and
  // leave k in terms only, where the SAT solver never fixes its value.
  const AssertionPipeline::SkolemMap& skolemDefs = assertions->getSkolemMap();
  for (size_t i = 0, size = assertions->size(); i < size; ++i)
  {
    if (!assertions->isSubstsIndex(i) && skolemDefs.count(i) == 0)
    {
      propagator->assertTrue((*assertions)[i]);
    }
  }
  TrustNode conflict = propagator->propagate();
  if (!conflict.isNull())
  {
    assertions->pushBackTrusted(
        conflict, TrustId::UNKNOWN_PREPROCESS_LEMMA, false);
    return PreprocessingPassResult::CONFLICT;
  }

  // Substitutions solved by the theories; they become top-level ones.
  theory::TrustSubstitutionMap newSubs(d_env,
                                       userContext(),
                                       "NonClausalSimp::newSubs",
                                       TrustId::UNKNOWN_PREPROCESS_LEMMA,
                                       MethodId::SB_DEFAULT);
  // Terms equal to constants; applied here and re-added as assertions.
  theory::TrustSubstitutionMap cprop(d_env,
                                     userContext(),
                                     "NonClausalSimp::cprop",
                                     TrustId::UNKNOWN_PREPROCESS_LEMMA,
                                     MethodId::SB_DEFAULT);
  std::vector<std::pair<Node, Node>> constantProps;

  TheoryEngine* te = d_preprocContext->getTheoryEngine();
  std::vector<TrustNode>& learnedLits = propagator->getLearnedLiterals();
  size_t j = 0;
  for (size_t i = 0, size = learnedLits.size(); i < size; ++i)
  {
    Node lit = processLearnedLit(learnedLits[i].getNode(), &newSubs, &cprop);
    if (lit.isConst())
    {
      if (lit.getConst<bool>())
      {
        continue;
      }
      assertions->push_back(
          lit, false, nullptr, TrustId::UNKNOWN_PREPROCESS_LEMMA, false);
      return PreprocessingPassResult::CONFLICT;
    }
    TrustNode tlit = TrustNode::mkTrustLemma(lit, nullptr);
    if (te->solve(tlit, newSubs) == theory::PreprocessAssertStatus::SOLVED)
    {
      continue;
    }
    Node x;
    Node v;
    if (lit.getKind() == kind::EQUAL && (lit[0].isConst() || lit[1].isConst()))
    {
      bool firstConst = lit[0].isConst();
      x = firstConst ? lit[1] : lit[0];
      v = firstConst ? lit[0] : lit[1];
    }
    else if (options().smt.simplificationBcp)
    {
      bool negated = lit.getKind() == kind::NOT;
      x = negated ? lit[0] : lit;
      v = nm->mkConst(!negated);
    }
    if (x.isNull())
    {
      learnedLits[j++] = learnedLits[i];
    }
    else
    {
      cprop.addSubstitutionSolved(x, v, tlit);
      constantProps.emplace_back(x, v);
    }
    d_preprocContext->notifyLearnedLiteral(lit);
  }
  learnedLits.resize(j);

  theory::Rewriter* rr = d_env.getRewriter();
  std::unordered_set<Node> simplified;
  for (size_t i = 0, size = assertions->size(); i < size; ++i)
  {
    Node a = (*assertions)[i];
    TrustNode ta = newSubs.applyTrusted(a, rr);
    if (!ta.isNull())
    {
      assertions->replaceTrusted(i, ta, TrustId::UNKNOWN_PREPROCESS);
      a = ta.getNode();
    }
    for (ta = cprop.applyTrusted(a, rr); !ta.isNull();
         ta = cprop.applyTrusted(a, rr))
    {
      assertions->replaceTrusted(i, ta, TrustId::UNKNOWN_PREPROCESS);
      a = ta.getNode();
      ++d_statistics.d_numConstantProps;
    }
    simplified.insert(a);
    if (assertions->isInConflict())
    {
      return PreprocessingPassResult::CONFLICT;
    }
  }

  // The theories' substitutions in a fixed order: by the id of the term
  // they replace.
  std::vector<std::pair<Node, Node>> solved;
  for (const auto& [x, t] : newSubs.get().getSubstitutions())
  {
    solved.emplace_back(x, t);
  }
  std::sort(solved.begin(), solved.end());
  if (assertions->storeSubstsInAsserts())
  {
    const context::CDHashSet<Node>& syms =
        d_preprocContext->getSymsInAssertions();
    for (const auto& [x, t] : solved)
    {
      if (syms.contains(x))
      {
        TrustNode tx = newSubs.applyTrusted(x, rr);
        Node eq = tx.getProven();
        ProofGenerator* pg = tx.getGenerator();
        // A function defined by a quantified formula ("macros-quant").
        if (x.getType().isFunction() && !logicInfo().isHigherOrder())
        {
          eq = mkPointwiseEquality(nm, eq[0], eq[1]);
          pg = nullptr;
        }
        assertions->addSubstitutionNode(
            eq, pg, TrustId::UNKNOWN_PREPROCESS_LEMMA);
      }
    }
  }

  std::vector<Node> learnedToAdd;
  for (const TrustNode& l : learnedLits)
  {
    Node lit = processLearnedLit(l.getNode(), &newSubs, &cprop);
    if (simplified.insert(lit).second)
    {
      learnedToAdd.push_back(lit);
    }
  }
  learnedLits.clear();
  for (const auto& [x, v] : constantProps)
  {
    Node lit = processLearnedLit(x.eqNode(v), &newSubs, nullptr);
    if (simplified.insert(lit).second)
    {
      learnedToAdd.push_back(lit);
    }
  }

  d_preprocContext->addSubstitutions(newSubs);
  for (const Node& lit : learnedToAdd)
  {
    assertions->push_back(
        lit, false, nullptr, TrustId::UNKNOWN_PREPROCESS_LEMMA, false);
  }
  return PreprocessingPassResult::NO_CONFLICT;
}

void traceBackToAssertions(theory::booleans::CircuitPropagator* cp,
                           const std::vector<Node>& nodes,
                           std::vector<TNode>& assertions)
{
  const theory::booleans::CircuitPropagator::BackEdgesMap& backEdges =
      cp->getBackEdges();
  // Depth first with an explicit stack; children are pushed in reverse so
  // that they come out in list order.
  std::vector<Node> toVisit(nodes.rbegin(), nodes.rend());
  while (!toVisit.empty())
  {
    Node n = toVisit.back();
    toVisit.pop_back();
    auto it = backEdges.find(n);
    // A formula without parents was asserted itself.
    if (it == backEdges.end() || it->second.empty())
    {
      assertions.push_back(n);
      continue;
    }
    toVisit.insert(toVisit.end(), it->second.rbegin(), it->second.rend());
  }
}

}  // namespace tovra::internal::preprocessing::passes
