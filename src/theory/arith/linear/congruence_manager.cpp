#include "theory/arith/linear/congruence_manager.h"

#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "expr/type_node.h"
#include "proof/eager_proof_generator.h"
#include "proof/proof.h"
#include "proof/proof_node.h"
#include "proof/proof_node_manager.h"
#include "smt/env.h"
#include "theory/arith/arith_poly_norm.h"
#include "theory/arith/arith_proof_utilities.h"
#include "theory/arith/arith_utilities.h"
#include "theory/arith/linear/arith_variables.h"
#include "theory/arith/linear/constraint.h"
#include "theory/ee/equality_engine.h"
#include "theory/ee/proof_eq_engine.h"
#include "util/statistics_registry.h"

namespace tovra::internal::theory::arith::linear {

namespace {

using ProofNodeP = std::shared_ptr<ProofNode>;

}  // namespace

std::vector<Node> andComponents(NodeManager* nm, TNode n)
{
  if (n == nm->mkConst(true))
  {
    return {};
  }
  if (n.getKind() == kind::AND)
  {
    return std::vector<Node>(n.begin(), n.end());
  }
  return {Node(n)};
}

ArithCongruenceManager::Statistics::Statistics(StatisticsRegistry& sr)
    : d_watchedVariables(
        sr.registerInt("theory::arith::congruence::watchedVariables", true)),
      d_watchedVariableIsZero(
          sr.registerInt("theory::arith::congruence::watchedVariableIsZero", true)),
      d_watchedVariableIsNotZero(sr.registerInt(
          "theory::arith::congruence::watchedVariableIsNotZero", true)),
      d_equalsConstantCalls(
          sr.registerInt("theory::arith::congruence::equalsConstantCalls", true)),
      d_propagations(
          sr.registerInt("theory::arith::congruence::propagations", true)),
      d_propagateConstraints(sr.registerInt(
          "theory::arith::congruence::propagateConstraints", true)),
      d_conflicts(sr.registerInt("theory::arith::congruence::conflicts", true))
{
}

ArithCongruenceManager::ArithCongruenceManager(
    Env& env,
    ConstraintDatabase& cd,
    SetupLiteralCallBack setup,
    const ArithVariables& avars,
    RaiseEqualityEngineConflict raiseConflict)
    : EnvObj(env),
      d_inConflict(context()),
      d_raiseConflict(raiseConflict),
      d_keepAlive(context()),
      d_propagatations(context()),
      d_explanationMap(context()),
      d_constraintDatabase(cd),
      d_setupLiteral(setup),
      d_avariables(avars),
      d_ee(nullptr),
      d_pnm(env.isTheoryProofProducing() ? env.getProofNodeManager() : nullptr),
      d_pfGenEe(std::make_unique<EagerProofGenerator>(
          env, context(), "ArithCongruenceManager::pfGenEe")),
      d_pfGenExplain(std::make_unique<EagerProofGenerator>(
          env, userContext(), "ArithCongruenceManager::pfGenExplain")),
      d_pfee(nullptr),
      d_statistics(statisticsRegistry())
{
}

ArithCongruenceManager::~ArithCongruenceManager() {}

void ArithCongruenceManager::finishInit(eq::EqualityEngine* ee)
{
  d_ee = ee;
  d_pfee = ee->getProofEqualityEngine();
}

void ArithCongruenceManager::addWatchedPair(ArithVar s, TNode x, TNode y)
{
  ++d_statistics.d_watchedVariables;
  d_watchedVariables.add(s);
  std::pair<Node, Node> sameType = mkSameType(Node(x), Node(y));
  d_watchedEqualities.set(s, sameType.first.eqNode(sameType.second));
}

Node ArithCongruenceManager::getNextPropagation()
{
  Node prop = d_propagatations.front();
  d_propagatations.dequeue();
  return prop;
}

bool ArithCongruenceManager::canExplain(TNode n) const
{
  return d_explanationMap.find(n) != d_explanationMap.end();
}

Node ArithCongruenceManager::externalToInternal(TNode n) const
{
  uint64_t pos = d_explanationMap.find(n)->second;
  return d_propagatations[pos];
}

void ArithCongruenceManager::pushBack(TNode n)
{
  d_explanationMap.insert(Node(n), d_propagatations.size());
  d_propagatations.enqueue(Node(n));
  ++d_statistics.d_propagations;
}

void ArithCongruenceManager::pushBack(TNode n, TNode r)
{
  uint64_t pos = d_propagatations.size();
  d_explanationMap.insert(Node(r), pos);
  d_explanationMap.insert(Node(n), pos);
  d_propagatations.enqueue(Node(n));
  ++d_statistics.d_propagations;
}

void ArithCongruenceManager::pushBack(TNode n, TNode r, TNode w)
{
  uint64_t pos = d_propagatations.size();
  d_explanationMap.insert(Node(w), pos);
  d_explanationMap.insert(Node(r), pos);
  d_explanationMap.insert(Node(n), pos);
  d_propagatations.enqueue(Node(n));
  ++d_statistics.d_propagations;
}

Node ArithCongruenceManager::explainConstraints(ConstraintCP a,
                                                ConstraintCP b,
                                                ProofNodeP* pfA,
                                                ProofNodeP* pfB)
{
  NodeBuilder nb(nodeManager(), kind::AND);
  ProofNodeP pa = a->externalExplain(nb, ASSERTION_ORDER_SENTINEL);
  if (pfA != nullptr)
  {
    *pfA = pa;
  }
  if (b != NullConstraint)
  {
    ProofNodeP pb = b->externalExplain(nb, ASSERTION_ORDER_SENTINEL);
    if (pfB != nullptr)
    {
      *pfB = pb;
    }
  }
  if (nb.getNumChildren() == 0)
  {
    return nodeManager()->mkConst(true);
  }
  if (nb.getNumChildren() == 1)
  {
    Node only = nb[0];
    nb.clear();
    return only;
  }
  return nb.constructNode();
}

void ArithCongruenceManager::watchedVariableIsZero(ConstraintCP eq)
{
  ++d_statistics.d_watchedVariableIsZero;
  ArithVar s = eq->getVariable();
  ProofNodeP pf;
  Node reason = explainConstraints(eq, NullConstraint, &pf, nullptr);
  if (isProofEnabled())
  {
    pf = ensurePredTransform(d_pnm, pf, d_watchedEqualities.get(s));
  }
  d_keepAlive.push_back(reason);
  assertionToEqualityEngine(true, s, reason, pf);
}

void ArithCongruenceManager::watchedVariableIsZero(ConstraintCP lb,
                                                   ConstraintCP ub)
{
  ++d_statistics.d_watchedVariableIsZero;
  ArithVar s = lb->getVariable();
  ConstraintP eq =
      d_constraintDatabase.getConstraint(s, Equality, lb->getValue());
  ProofNodeP pf1;
  ProofNodeP pf2;
  Node reason = explainConstraints(lb, ub, &pf1, &pf2);
  ProofNodeP pf;
  if (isProofEnabled())
  {
    pf = d_pnm->mkNode(
        ProofRule::ARITH_TRICHOTOMY, {pf1, pf2}, {}, eq->getProofLiteral());
    if (pf == nullptr)
    {
      pf = d_pnm->mkTrustedNode(TrustId::THEORY_INFERENCE_ARITH,
                                {pf1, pf2},
                                {},
                                eq->getProofLiteral());
    }
    pf = ensurePredTransform(d_pnm, pf, d_watchedEqualities.get(s));
  }
  d_keepAlive.push_back(reason);
  assertionToEqualityEngine(true, s, reason, pf);
}

void ArithCongruenceManager::watchedVariableCannotBeZero(ConstraintCP c)
{
  ++d_statistics.d_watchedVariableIsNotZero;
  ArithVar s = c->getVariable();
  Node disEq = d_watchedEqualities.get(s).negate();
  ProofNodeP pf;
  Node reason = explainConstraints(c, NullConstraint, &pf, nullptr);
  if (isProofEnabled())
  {
    if (c->isDisequality())
    {
      pf = ensurePredTransform(d_pnm, pf, disEq);
    }
    else
    {
      Node e = d_watchedEqualities.get(s);
      bool positive = c->isLowerBound()
                      || (c->isEquality() && c->getValue().sgn() > 0);
      NodeManager* nm = nodeManager();
      std::vector<ProofNodeP> premises{d_pnm->mkAssume(e), pf};
      std::vector<Node> coeffs{nm->mkConstInt(Rational(positive ? 1 : -1)),
                               nm->mkConstInt(Rational(positive ? -1 : 1))};
      std::vector<Node> args = getMacroSumUbCoeff(nm, premises, coeffs);
      ProofNodeP sum =
          d_pnm->mkNode(ProofRule::MACRO_ARITH_SCALE_SUM_UB, premises, args);
      if (sum == nullptr)
      {
        pf = d_pnm->mkTrustedNode(TrustId::THEORY_INFERENCE_ARITH, {pf}, {}, disEq);
      }
      else
      {
        ProofNodeP bottom = ensurePredTransform(d_pnm, sum, nm->mkConst(false));
        std::vector<Node> assumptions{e};
        pf = d_pnm->mkScope(bottom, assumptions, false, false);
      }
    }
  }
  d_keepAlive.push_back(reason);
  assertionToEqualityEngine(false, s, reason, pf);
}

void ArithCongruenceManager::equalsConstant(ConstraintCP c)
{
  ++d_statistics.d_equalsConstantCalls;
  Node xAsNode = d_avariables.asNode(c->getVariable());
  Node asRational = nodeManager()->mkConstRealOrInt(
      xAsNode.getType(), c->getValue().getRealPart());
  Node eq = xAsNode.eqNode(asRational);
  d_keepAlive.push_back(eq);
  ProofNodeP pf;
  Node reason = explainConstraints(c, NullConstraint, &pf, nullptr);
  d_keepAlive.push_back(reason);
  assertLitToEqualityEngine(eq, reason, pf);
}

void ArithCongruenceManager::equalsConstant(ConstraintCP lb, ConstraintCP ub)
{
  ++d_statistics.d_equalsConstantCalls;
  ProofNodeP pf1;
  ProofNodeP pf2;
  Node reason = explainConstraints(lb, ub, &pf1, &pf2);
  Node xAsNode = d_avariables.asNode(lb->getVariable());
  Node asRational = nodeManager()->mkConstRealOrInt(
      xAsNode.getType(), lb->getValue().getRealPart());
  Node eq = xAsNode.eqNode(asRational);
  ProofNodeP pf;
  if (isProofEnabled())
  {
    pf = d_pnm->mkNode(ProofRule::ARITH_TRICHOTOMY, {pf1, pf2}, {}, eq);
    if (pf == nullptr)
    {
      pf = d_pnm->mkTrustedNode(
          TrustId::THEORY_INFERENCE_ARITH, {pf1, pf2}, {}, eq);
    }
  }
  d_keepAlive.push_back(eq);
  d_keepAlive.push_back(reason);
  assertLitToEqualityEngine(eq, reason, pf);
}

void ArithCongruenceManager::assertionToEqualityEngine(bool isEquality,
                                                       ArithVar s,
                                                       TNode reason,
                                                       ProofNodeP pf)
{
  Node eq = d_watchedEqualities.get(s);
  Node lit = isEquality ? eq : eq.notNode();
  assertLitToEqualityEngine(lit, reason, pf);
}

void ArithCongruenceManager::assertLitToEqualityEngine(Node lit,
                                                       TNode reason,
                                                       ProofNodeP pf)
{
  bool polarity = lit.getKind() != kind::NOT;
  Node atom = polarity ? lit : lit[0];
  if (!isProofEnabled() || CDProof::isSame(lit, reason))
  {
    d_keepAlive.push_back(atom);
    d_keepAlive.push_back(Node(reason));
    d_ee->assertEquality(atom, polarity, reason);
    return;
  }
  if (!hasProofFor(lit))
  {
    setProofFor(lit, pf);
    d_pfee->assertFact(lit, reason, d_pfGenEe.get());
  }
}

bool ArithCongruenceManager::hasProofFor(TNode f) const
{
  if (d_pfGenEe->hasProofFor(Node(f)))
  {
    return true;
  }
  Node sym = CDProof::getSymmFact(f);
  return !sym.isNull() && d_pfGenEe->hasProofFor(sym);
}

void ArithCongruenceManager::setProofFor(TNode f, ProofNodeP pf) const
{
  Node fact(f);
  d_pfGenEe->mkTrustNode(fact, pf, false);
  Node sym = CDProof::getSymmFact(f);
  if (!sym.isNull())
  {
    ProofNodeP spf = d_pnm->mkNode(ProofRule::SYMM, {pf}, {});
    if (spf != nullptr)
    {
      d_pfGenEe->mkTrustNode(sym, spf, false);
    }
  }
}

TrustNode ArithCongruenceManager::explainInternal(TNode internal)
{
  if (isProofEnabled())
  {
    return d_pfee->explain(Node(internal));
  }
  Node exp = d_ee->mkExplainLit(internal);
  return TrustNode::mkTrustPropExp(internal, exp, nullptr);
}

TrustNode ArithCongruenceManager::explain(TNode external)
{
  Node internal = externalToInternal(external);
  TrustNode trn = explainInternal(internal);
  if (!isProofEnabled() || trn.getProven()[1] == external)
  {
    return trn;
  }
  NodeManager* nm = nodeManager();
  std::vector<Node> assumptions = andComponents(nm, trn.getNode());
  std::vector<ProofNodeP> premises{trn.toProofNode()};
  for (const Node& a : assumptions)
  {
    premises.push_back(
        d_pnm->mkNode(ProofRule::TRUE_INTRO, {d_pnm->mkAssume(a)}, {}));
  }
  Node goal(external);
  ProofNodeP pf =
      d_pnm->mkNode(ProofRule::MACRO_SR_PRED_TRANSFORM, premises, {goal}, goal);
  ProofNodeP scope = d_pnm->mkScope(pf, assumptions, true, false);
  return d_pfGenExplain->mkTrustedPropagation(goal, trn.getNode(), scope);
}

void ArithCongruenceManager::raiseConflict(Node conflict, ProofNodeP pf)
{
  d_inConflict.raise();
  d_raiseConflict.raiseEEConflict(conflict, pf);
}

bool ArithCongruenceManager::propagate(TNode x)
{
  if (inConflict())
  {
    return true;
  }
  Node rewritten = rewrite(x);
  if (rewritten.getKind() == kind::CONST_BOOLEAN)
  {
    pushBack(x);
    if (rewritten.getConst<bool>())
    {
      return true;
    }
    ++d_statistics.d_conflicts;
    TrustNode texp = explainInternal(x);
    Node e = texp.getNode();
    Node conf = e.getKind() == kind::AND ? flattenAnd(e) : e;
    ProofNodeP pf;
    if (isProofEnabled())
    {
      ProofNodeP pf0 = texp.getGenerator()->getProofFor(texp.getProven());
      pf = ensurePredTransform(d_pnm, pf0, conf.negate());
    }
    raiseConflict(conf, pf);
    return false;
  }
  ConstraintP c = d_constraintDatabase.lookup(rewritten);
  if (c == NullConstraint)
  {
    d_setupLiteral(rewritten);
    c = d_constraintDatabase.lookup(rewritten);
  }
  if (c->getNegation()->hasProof())
  {
    ++d_statistics.d_conflicts;
    TrustNode texp = explainInternal(x);
    Node e = texp.getNode();
    NodeManager* nm = nodeManager();
    Node n = Constraint::externalExplainByAssertions(nm, {c->getNegation()});
    Node conf = flattenAnd(nm->mkNode(kind::AND, e, n));
    ProofNodeP pf;
    if (isProofEnabled())
    {
      pf = conflictProofCaseB(texp, n, conf);
    }
    raiseConflict(conf, pf);
    return false;
  }
  bool same = rewritten == Node(x);
  if (!c->hasProof())
  {
    if (same)
    {
      if (c->assertedToTheTheory())
      {
        pushBack(x, c->getWitness());
      }
      else
      {
        pushBack(x);
      }
      c->setEqualityEngineProof();
    }
    else
    {
      if (c->assertedToTheTheory())
      {
        pushBack(x, rewritten, c->getWitness());
      }
      else
      {
        pushBack(x, rewritten);
      }
      c->setEqualityEngineProof();
      if (c->canBePropagated() && !c->assertedToTheTheory())
      {
        ++d_statistics.d_propagateConstraints;
        c->propagate();
      }
    }
  }
  else if (!same)
  {
    pushBack(x);
  }
  return true;
}

ProofNodeP ArithCongruenceManager::conflictProofCaseB(const TrustNode& texp,
                                                     TNode negationExp,
                                                     const Node& conflict)
{
  CDProof cdp(d_env, nullptr, "CDProof", true);
  Node goal = conflict.negate();
  cdp.addProof(texp.toProofNode(), CDPOverwrite::ASSUME_ONLY, false);
  Node implication = texp.getProven();
  Node antecedent = implication[0];
  Node q = implication[1];
  if (antecedent.getKind() == kind::AND)
  {
    std::vector<Node> kids(antecedent.begin(), antecedent.end());
    cdp.addStep(antecedent, ProofRule::AND_INTRO, kids, {});
  }
  cdp.addStep(q, ProofRule::MODUS_PONENS, {antecedent, implication}, {});
  Node n(negationExp);
  bool closed = false;
  for (int attempt = 0; attempt < 2 && !closed; ++attempt)
  {
    Node nn = attempt == 0 ? n : q;
    Node l = attempt == 0 ? q : n;
    if (nn.getKind() != kind::NOT)
    {
      continue;
    }
    Node a = nn[0];
    Rational cl;
    Rational ca;
    if (!PolyNorm::isArithPolyNormRel(l, a, cl, ca))
    {
      continue;
    }
    if (a != l)
    {
      Node prem = PolyNorm::getArithPolyNormRelPremise(l, a, cl, ca);
      Node eq = l.eqNode(a);
      cdp.addStep(prem, ProofRule::ARITH_POLY_NORM, {}, {prem});
      cdp.addStep(eq, ProofRule::ARITH_POLY_NORM_REL, {prem}, {eq});
      cdp.addStep(a, ProofRule::EQ_RESOLVE, {l, eq}, {});
    }
    cdp.addStep(nodeManager()->mkConst(false), ProofRule::CONTRA, {a, nn}, {});
    closed = true;
  }
  if (!closed)
  {
    return nullptr;
  }
  std::vector<Node> leaves = andComponents(nodeManager(), conflict);
  cdp.addStep(goal, ProofRule::SCOPE, {nodeManager()->mkConst(false)}, leaves);
  return cdp.getProofFor(goal);
}

}  // namespace tovra::internal::theory::arith::linear
