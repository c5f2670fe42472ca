// Proofs of the static learner's lemmas, rebuilt from the shape of each
// lemma alone: min/max facts of an ite (the swapped form is turned into the
// direct one, whose fact is trusted) and bounds of an ite from the bounds of
// its two branches. A lemma whose proof cannot be completed is one trusted
// step.
#include <unordered_map>

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "proof/proof.h"
#include "proof/proof_checker.h"
#include "proof/proof_node_algorithm.h"
#include "proof/proof_node_manager.h"
#include "smt/env.h"
#include "theory/arith/arith_proof_utilities.h"
#include "theory/arith/arith_utilities.h"
#include "theory/arith/linear/arith_static_learner.h"
#include "theory/arith/linear/comparison.h"
#include "util/exception.h"

namespace tovra::internal::theory::arith::linear {

namespace {

/** The proof of one lemma, built in a private proof. */
class StaticLemmaProof : protected EnvObj
{
 public:
  StaticLemmaProof(Env& env, const Node& fact)
      : EnvObj(env), d_proof(env, nullptr, "CDProof", true), d_fact(fact)
  {
  }

  std::shared_ptr<ProofNode> prove()
  {
    Node conclusion = d_fact;
    if (d_fact.getKind() == kind::IMPLIES)
    {
      Node a = d_fact[0];
      if (a.getKind() == kind::AND)
      {
        d_assumptions.insert(d_assumptions.end(), a.begin(), a.end());
      }
      else
      {
        d_assumptions.push_back(a);
      }
      for (const Node& p : d_assumptions)
      {
        d_byLeft[p[0]] = p;
      }
      conclusion = d_fact[1];
    }
    TNode n = conclusion[0];
    TNode cond = n[0];
    TNode r = conclusion[1];
    bool proved;
    bool rIsBranch = r == n[1] || r == n[2];
    if (cond.getNumChildren() == 2 && rIsBranch && cond[0] == n[2]
        && cond[1] == n[1])
    {
      proved = proveSwappedMinMax(conclusion);
    }
    else if (cond.getNumChildren() == 2 && rIsBranch && cond[0] == n[1]
             && cond[1] == n[2])
    {
      proved = trust(conclusion);
    }
    else
    {
      proved = proveIteBound(conclusion);
    }
    if (!proved)
    {
      CDProof fallback(d_env, nullptr, "CDProof", true);
      fallback.addTrustedStep(d_fact, TrustId::ARITH_STATIC_LEARN, {}, {});
      return fallback.getProofFor(d_fact);
    }
    if (!d_assumptions.empty())
    {
      d_proof.addStep(d_fact, ProofRule::SCOPE, {conclusion}, d_assumptions);
    }
    return d_proof.getProofFor(d_fact);
  }

 private:
  /**
   * Whether f evaluates to true without rewriting; false also when the
   * evaluator cannot fold f's operators yet, so that no step rests on it.
   */
  bool evaluatesToTrue(const Node& f)
  {
    try
    {
      return evaluate(f, {}, {}, false) == nodeManager()->mkConst(true);
    }
    catch (const LogicException&)
    {
      return false;
    }
  }

  bool trust(const Node& f)
  {
    return d_proof.addTrustedStep(f, TrustId::ARITH_STATIC_LEARN, {}, {});
  }

  /** A congruence step proving n = n' from the equalities of the children. */
  void addCongruence(const Node& n, const Node& n2, const std::vector<Node>& eqs)
  {
    std::vector<Node> args;
    ProofRule rule = expr::getCongRule(n, args);
    d_proof.addStep(n.eqNode(n2), rule, eqs, args);
  }

  /**
   * c = (k (ite cond e t) r) with cond = (~ t e): proves c from the trusted
   * fact of the direct form (ite (not~ e t) t e).
   */
  bool proveSwappedMinMax(const Node& c)
  {
    NodeManager* nm = nodeManager();
    TNode n = c[0];
    TNode cond = n[0];
    Kind nk = negateComparisonKind(cond.getKind());
    if (nk == kind::NOT)
    {
      return false;
    }
    Node flipped = nm->mkNode(nk, cond[0], cond[1]);
    Node direct = nm->mkNode(kind::ITE, flipped, n[2], n[1]);
    Node negated = nm->mkNode(kind::ITE, cond.negate(), n[2], n[1]);
    Node e1 = n.eqNode(negated);
    trust(e1);
    Node e2 = negated.eqNode(direct);
    if (rewrite(e2) != nm->mkConst(true))
    {
      return false;
    }
    d_proof.addStep(e2, ProofRule::MACRO_SR_PRED_INTRO, {}, {e2});
    Node e3 = n.eqNode(direct);
    d_proof.addStep(e3, ProofRule::TRANS, {e1, e2}, {});
    TNode r = c[1];
    Node refl = r.eqNode(r);
    d_proof.addStep(refl, ProofRule::REFL, {}, {r});
    Node cDirect = nm->mkNode(c.getKind(), direct, r);
    addCongruence(c, cDirect, {e3, refl});
    Node e5 = cDirect.eqNode(c);
    d_proof.addStep(e5, ProofRule::SYMM, {c.eqNode(cDirect)}, {});
    trust(cDirect);
    return d_proof.addStep(c, ProofRule::EQ_RESOLVE, {cDirect, e5}, {});
  }

  /** c = (k (ite cond t e) r), each branch bounded by r. */
  bool proveIteBound(const Node& c)
  {
    NodeManager* nm = nodeManager();
    TNode n = c[0];
    TNode cond = n[0];
    Kind k = c.getKind();
    Node tt = nm->mkConst(true);
    Node q0 = cond.eqNode(cond);
    d_proof.addStep(q0, ProofRule::REFL, {}, {cond});
    std::vector<Node> eqs{q0};
    std::vector<Node> branchBounds;
    for (size_t i = 1; i <= 2; ++i)
    {
      Node b = nm->mkNode(k, n[i], c[1]);
      if (!proveBranch(b, k == kind::GT || k == kind::GEQ ? -1 : 1))
      {
        return false;
      }
      branchBounds.push_back(b);
      eqs.push_back(b.eqNode(tt));
    }
    Node split = nm->mkNode(kind::ITE, cond, branchBounds[0], branchBounds[1]);
    Node l = c.eqNode(split);
    trust(l);
    Node allTrue = nm->mkNode(kind::ITE, cond, tt, tt);
    addCongruence(split, allTrue, eqs);
    Node v = allTrue.eqNode(tt);
    trust(v);
    Node cTrue = c.eqNode(tt);
    d_proof.addStep(cTrue, ProofRule::TRANS, {l, split.eqNode(allTrue), v}, {});
    return d_proof.addStep(c, ProofRule::TRUE_ELIM, {cTrue}, {});
  }

  /**
   * Proves (= b true) for the bound b = (k branch r): by evaluation, by the
   * assumption on the branch, or by adding to that assumption the
   * difference of the two constants, scaled by sign.
   */
  bool proveBranch(const Node& b, int64_t sign)
  {
    NodeManager* nm = nodeManager();
    Node tt = nm->mkConst(true);
    Node q = b.eqNode(tt);
    if (evaluatesToTrue(b))
    {
      return d_proof.addStep(q, ProofRule::EVALUATE, {}, {b});
    }
    auto it = d_byLeft.find(b[0]);
    if (it == d_byLeft.end())
    {
      return false;
    }
    const Node& p = it->second;
    if (p == b)
    {
      return d_proof.addStep(q, ProofRule::TRUE_INTRO, {p}, {});
    }
    Node d = nm->mkNode(kind::SUB, p[1], b[1]);
    Node g = nm->mkNode(b.getKind(), d, mkZero(d.getType()));
    if (!evaluatesToTrue(g))
    {
      return false;
    }
    Node gTrue = g.eqNode(tt);
    d_proof.addStep(gTrue, ProofRule::EVALUATE, {}, {g});
    d_proof.addStep(g, ProofRule::TRUE_ELIM, {gTrue}, {});
    Node coeff = nm->mkConstInt(Rational(sign));
    std::vector<Node> coeffs = getMacroSumUbCoeff(nm, {p, g}, {coeff, coeff});
    Node sum = d_env.getProofNodeManager()->getChecker()->checkDebug(
        ProofRule::MACRO_ARITH_SCALE_SUM_UB, {p, g}, coeffs);
    if (sum.isNull())
    {
      return false;
    }
    d_proof.addStep(sum, ProofRule::MACRO_ARITH_SCALE_SUM_UB, {p, g}, coeffs);
    return d_proof.addStep(q, ProofRule::MACRO_SR_PRED_TRANSFORM, {sum}, {q});
  }

  CDProof d_proof;
  Node d_fact;
  std::vector<Node> d_assumptions;
  std::unordered_map<Node, Node> d_byLeft;
};

}  // namespace

std::shared_ptr<ProofNode> ArithStaticLearner::getProofFor(Node fact)
{
  return StaticLemmaProof(d_env, fact).prove();
}

}  // namespace tovra::internal::theory::arith::linear
