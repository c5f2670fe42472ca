#include "theory/booleans/proof_circuit_propagator.h"

#include <algorithm>

#include "expr/node_manager.h"
#include "proof/proof_node.h"
#include "proof/proof_node_manager.h"
#include "util/rational.h"

namespace tovra::internal::theory::booleans {

namespace {

/** The pivot, its polarity and the assumption resolving lit away. */
struct Pivot
{
  Node d_pivot;
  bool d_polarity;
  Node d_assumption;
};

/** No (not (not M)) is built: a negative literal resolves on M. */
Pivot pivotFor(const Node& lit, bool polarity)
{
  if (!polarity)
  {
    return {lit, false, lit};
  }
  if (lit.getKind() == kind::NOT)
  {
    return {lit[0], false, lit[0]};
  }
  return {lit, true, lit.notNode()};
}

}  // namespace

ProofCircuitPropagator::ProofCircuitPropagator(NodeManager* nm,
                                               ProofNodeManager* pnm)
    : d_nm(nm), d_pnm(pnm)
{
}

ProofCircuitPropagator::Proof ProofCircuitPropagator::assume(Node f)
{
  return d_pnm->mkAssume(f);
}

ProofCircuitPropagator::Proof ProofCircuitPropagator::mkProof(
    ProofRule rule, const std::vector<Proof>& premises, const std::vector<Node>& args)
{
  return d_pnm->mkNode(rule, premises, args);
}

ProofCircuitPropagator::Proof ProofCircuitPropagator::mkNot(const Proof& a)
{
  Node f = a->getResult();
  if (f.getKind() == kind::NOT && f[0].getKind() == kind::NOT)
  {
    return mkProof(ProofRule::NOT_NOT_ELIM, {a});
  }
  return a;
}

ProofCircuitPropagator::Proof ProofCircuitPropagator::mkResolution(
    const Proof& c, const Node& lit, bool polarity)
{
  Pivot p = pivotFor(lit, polarity);
  return mkProof(ProofRule::RESOLUTION,
                 {c, assume(p.d_assumption)},
                 {d_nm->mkConst(p.d_polarity), p.d_pivot});
}

ProofCircuitPropagator::Proof ProofCircuitPropagator::mkCResolution(
    const Proof& c, const std::vector<Node>& lits, bool polarity)
{
  return mkCResolution(c, lits, std::vector<bool>(lits.size(), polarity));
}

ProofCircuitPropagator::Proof ProofCircuitPropagator::mkCResolution(
    const Proof& c,
    const std::vector<Node>& lits,
    const std::vector<bool>& polarities)
{
  std::vector<Proof> premises{c};
  std::vector<Node> pols;
  std::vector<Node> pivots;
  for (size_t i = 0, n = lits.size(); i < n; ++i)
  {
    Pivot p = pivotFor(lits[i], polarities[i]);
    premises.push_back(assume(p.d_assumption));
    pols.push_back(d_nm->mkConst(p.d_polarity));
    pivots.push_back(p.d_pivot);
  }
  return mkProof(ProofRule::CHAIN_RESOLUTION,
                 premises,
                 {d_nm->mkNode(kind::SEXPR, pols), d_nm->mkNode(kind::SEXPR, pivots)});
}

ProofCircuitPropagator::Proof ProofCircuitPropagator::conflict(const Proof& a,
                                                               const Proof& b)
{
  if (b->getResult() == a->getResult().notNode())
  {
    return mkProof(ProofRule::CONTRA, {a, b});
  }
  return mkProof(ProofRule::CONTRA, {b, a});
}

std::vector<Node> ProofCircuitPropagator::childrenExcept(
    TNode parent, TNode::iterator holdout)
{
  std::vector<Node> ret;
  for (TNode::iterator it = parent.begin(), end = parent.end(); it != end; ++it)
  {
    if (it != holdout)
    {
      ret.push_back(*it);
    }
  }
  return ret;
}

ProofCircuitPropagator::Proof ProofCircuitPropagator::andFalse(
    Node parent, TNode::iterator holdout)
{
  if (disabled())
  {
    return nullptr;
  }
  return mkNot(mkCResolution(
      mkProof(ProofRule::NOT_AND, {assume(parent.notNode())}),
      childrenExcept(parent, holdout),
      false));
}

ProofCircuitPropagator::Proof ProofCircuitPropagator::orTrue(
    Node parent, TNode::iterator holdout)
{
  if (disabled())
  {
    return nullptr;
  }
  return mkCResolution(assume(parent), childrenExcept(parent, holdout), true);
}

ProofCircuitPropagator::Proof ProofCircuitPropagator::Not(bool negate,
                                                          Node parent)
{
  if (disabled())
  {
    return nullptr;
  }
  return mkNot(assume(negate ? parent[0] : parent));
}

ProofCircuitPropagator::Proof ProofCircuitPropagator::impliesXFromY(
    Node parent)
{
  if (disabled())
  {
    return nullptr;
  }
  return mkNot(mkResolution(
      mkProof(ProofRule::IMPLIES_ELIM, {assume(parent)}), parent[1], true));
}

ProofCircuitPropagator::Proof ProofCircuitPropagator::impliesYFromX(
    Node parent)
{
  if (disabled())
  {
    return nullptr;
  }
  return mkResolution(
      mkProof(ProofRule::IMPLIES_ELIM, {assume(parent)}), parent[0], false);
}

ProofCircuitPropagator::Proof ProofCircuitPropagator::eqXFromY(bool y,
                                                               Node parent)
{
  if (disabled())
  {
    return nullptr;
  }
  if (y)
  {
    return mkProof(
        ProofRule::EQ_RESOLVE,
        {assume(parent[1]), mkProof(ProofRule::SYMM, {assume(parent)})});
  }
  return mkNot(mkResolution(
      mkProof(ProofRule::EQUIV_ELIM1, {assume(parent)}), parent[1], true));
}

ProofCircuitPropagator::Proof ProofCircuitPropagator::eqYFromX(bool x,
                                                               Node parent)
{
  if (disabled())
  {
    return nullptr;
  }
  if (x)
  {
    return mkProof(ProofRule::EQ_RESOLVE, {assume(parent[0]), assume(parent)});
  }
  return mkNot(mkResolution(
      mkProof(ProofRule::EQUIV_ELIM2, {assume(parent)}), parent[0], true));
}

ProofCircuitPropagator::Proof ProofCircuitPropagator::neqXFromY(bool y,
                                                                Node parent)
{
  if (disabled())
  {
    return nullptr;
  }
  ProofRule rule = y ? ProofRule::NOT_EQUIV_ELIM2 : ProofRule::NOT_EQUIV_ELIM1;
  return mkNot(mkResolution(
      mkProof(rule, {assume(parent.notNode())}), parent[1], !y));
}

ProofCircuitPropagator::Proof ProofCircuitPropagator::neqYFromX(bool x,
                                                                Node parent)
{
  if (disabled())
  {
    return nullptr;
  }
  ProofRule rule = x ? ProofRule::NOT_EQUIV_ELIM2 : ProofRule::NOT_EQUIV_ELIM1;
  return mkNot(mkResolution(
      mkProof(rule, {assume(parent.notNode())}), parent[0], !x));
}

ProofCircuitPropagator::Proof ProofCircuitPropagator::xorXFromY(bool negated,
                                                                bool y,
                                                                Node parent)
{
  if (disabled())
  {
    return nullptr;
  }
  ProofRule rule;
  if (y)
  {
    rule = negated ? ProofRule::NOT_XOR_ELIM1 : ProofRule::XOR_ELIM2;
  }
  else
  {
    rule = negated ? ProofRule::NOT_XOR_ELIM2 : ProofRule::XOR_ELIM1;
  }
  Proof premise = assume(negated ? parent.notNode() : parent);
  return mkNot(mkResolution(mkProof(rule, {premise}), parent[1], !y));
}

ProofCircuitPropagator::Proof ProofCircuitPropagator::xorYFromX(bool negated,
                                                                bool x,
                                                                Node parent)
{
  if (disabled())
  {
    return nullptr;
  }
  ProofRule rule;
  if (x)
  {
    rule = negated ? ProofRule::NOT_XOR_ELIM2 : ProofRule::XOR_ELIM2;
  }
  else
  {
    rule = negated ? ProofRule::NOT_XOR_ELIM1 : ProofRule::XOR_ELIM1;
  }
  Proof premise = assume(negated ? parent.notNode() : parent);
  return mkNot(mkResolution(mkProof(rule, {premise}), parent[0], !x));
}

ProofCircuitPropagatorBackward::ProofCircuitPropagatorBackward(
    NodeManager* nm, ProofNodeManager* pnm, TNode parent, bool parentAssignment)
    : ProofCircuitPropagator(nm, pnm),
      d_parent(parent),
      d_parentAssignment(parentAssignment)
{
}

ProofCircuitPropagator::Proof ProofCircuitPropagatorBackward::andTrue(
    TNode::iterator i)
{
  if (disabled())
  {
    return nullptr;
  }
  Node pos = d_nm->mkConstInt(Rational(static_cast<int64_t>(i - d_parent.begin())));
  return mkProof(ProofRule::AND_ELIM, {assume(d_parent)}, {pos});
}

ProofCircuitPropagator::Proof ProofCircuitPropagatorBackward::orFalse(
    TNode::iterator i)
{
  if (disabled())
  {
    return nullptr;
  }
  Node pos = d_nm->mkConstInt(Rational(static_cast<int64_t>(i - d_parent.begin())));
  return mkNot(mkProof(
      ProofRule::NOT_OR_ELIM, {assume(d_parent.notNode())}, {pos}));
}

ProofCircuitPropagator::Proof ProofCircuitPropagatorBackward::iteC(bool c)
{
  if (disabled())
  {
    return nullptr;
  }
  if (d_parentAssignment)
  {
    ProofRule rule = c ? ProofRule::ITE_ELIM1 : ProofRule::ITE_ELIM2;
    return mkResolution(mkProof(rule, {assume(d_parent)}), d_parent[0], !c);
  }
  ProofRule rule = c ? ProofRule::NOT_ITE_ELIM1 : ProofRule::NOT_ITE_ELIM2;
  return mkNot(mkResolution(
      mkProof(rule, {assume(d_parent.notNode())}), d_parent[0], !c));
}

ProofCircuitPropagator::Proof ProofCircuitPropagatorBackward::iteIsCase(
    uint32_t c)
{
  if (disabled())
  {
    return nullptr;
  }
  bool thenCase = c == 0;
  Node branch = d_parent[thenCase ? 1 : 2];
  if (d_parentAssignment)
  {
    ProofRule rule = thenCase ? ProofRule::ITE_ELIM1 : ProofRule::ITE_ELIM2;
    return mkResolution(mkProof(rule, {assume(d_parent)}), branch, true);
  }
  ProofRule rule = thenCase ? ProofRule::NOT_ITE_ELIM1 : ProofRule::NOT_ITE_ELIM2;
  return mkResolution(
      mkProof(rule, {assume(d_parent.notNode())}), branch, false);
}

ProofCircuitPropagator::Proof ProofCircuitPropagatorBackward::impliesNegX()
{
  if (disabled())
  {
    return nullptr;
  }
  return mkNot(
      mkProof(ProofRule::NOT_IMPLIES_ELIM1, {assume(d_parent.notNode())}));
}

ProofCircuitPropagator::Proof ProofCircuitPropagatorBackward::impliesNegY()
{
  if (disabled())
  {
    return nullptr;
  }
  return mkNot(
      mkProof(ProofRule::NOT_IMPLIES_ELIM2, {assume(d_parent.notNode())}));
}

ProofCircuitPropagatorForward::ProofCircuitPropagatorForward(
    NodeManager* nm, ProofNodeManager* pnm, Node child, Node parent)
    : ProofCircuitPropagator(nm, pnm), d_child(child), d_parent(parent)
{
}

Node ProofCircuitPropagatorForward::childIndex() const
{
  auto it = std::find(d_parent.begin(), d_parent.end(), d_child);
  return d_nm->mkConstInt(
      Rational(static_cast<int64_t>(it - d_parent.begin())));
}

ProofCircuitPropagator::Proof ProofCircuitPropagatorForward::andAllTrue()
{
  if (disabled())
  {
    return nullptr;
  }
  std::vector<Proof> premises;
  for (const Node& c : d_parent)
  {
    premises.push_back(assume(c));
  }
  return mkProof(ProofRule::AND_INTRO, premises);
}

ProofCircuitPropagator::Proof ProofCircuitPropagatorForward::andOneFalse()
{
  if (disabled())
  {
    return nullptr;
  }
  return mkResolution(
      mkProof(ProofRule::CNF_AND_POS, {}, {d_parent, childIndex()}),
      d_child,
      true);
}

ProofCircuitPropagator::Proof ProofCircuitPropagatorForward::orOneTrue()
{
  if (disabled())
  {
    return nullptr;
  }
  return mkNot(mkResolution(
      mkProof(ProofRule::CNF_OR_NEG, {}, {d_parent, childIndex()}),
      d_child,
      false));
}

ProofCircuitPropagator::Proof ProofCircuitPropagatorForward::orFalse()
{
  if (disabled())
  {
    return nullptr;
  }
  return mkCResolution(mkProof(ProofRule::CNF_OR_POS, {}, {d_parent}),
                       std::vector<Node>(d_parent.begin(), d_parent.end()),
                       true);
}

ProofCircuitPropagator::Proof ProofCircuitPropagatorForward::iteEvalThen(
    bool t)
{
  if (disabled())
  {
    return nullptr;
  }
  ProofRule rule = t ? ProofRule::CNF_ITE_NEG1 : ProofRule::CNF_ITE_POS1;
  return mkCResolution(mkProof(rule, {}, {d_parent}),
                       {d_parent[0], d_parent[1]},
                       std::vector<bool>{false, !t});
}

ProofCircuitPropagator::Proof ProofCircuitPropagatorForward::iteEvalElse(
    bool e)
{
  if (disabled())
  {
    return nullptr;
  }
  ProofRule rule = e ? ProofRule::CNF_ITE_NEG2 : ProofRule::CNF_ITE_POS2;
  return mkCResolution(mkProof(rule, {}, {d_parent}),
                       {d_parent[0], d_parent[2]},
                       std::vector<bool>{true, !e});
}

ProofCircuitPropagator::Proof ProofCircuitPropagatorForward::eqEval(bool x,
                                                                    bool y)
{
  if (disabled())
  {
    return nullptr;
  }
  ProofRule rule;
  if (x == y)
  {
    rule = x ? ProofRule::CNF_EQUIV_NEG2 : ProofRule::CNF_EQUIV_NEG1;
  }
  else
  {
    rule = x ? ProofRule::CNF_EQUIV_POS1 : ProofRule::CNF_EQUIV_POS2;
  }
  return mkCResolution(mkProof(rule, {}, {d_parent}),
                       {d_parent[0], d_parent[1]},
                       std::vector<bool>{!x, !y});
}

ProofCircuitPropagator::Proof ProofCircuitPropagatorForward::impliesEval(
    bool x, bool y)
{
  if (disabled())
  {
    return nullptr;
  }
  if (!x)
  {
    return mkResolution(
        mkProof(ProofRule::CNF_IMPLIES_NEG1, {}, {d_parent}), d_parent[0], true);
  }
  if (y)
  {
    return mkResolution(mkProof(ProofRule::CNF_IMPLIES_NEG2, {}, {d_parent}),
                        d_parent[1],
                        false);
  }
  return mkCResolution(mkProof(ProofRule::CNF_IMPLIES_POS, {}, {d_parent}),
                       {d_parent[0], d_parent[1]},
                       std::vector<bool>{false, true});
}

ProofCircuitPropagator::Proof ProofCircuitPropagatorForward::xorEval(bool x,
                                                                     bool y)
{
  if (disabled())
  {
    return nullptr;
  }
  ProofRule rule;
  if (x == y)
  {
    rule = x ? ProofRule::CNF_XOR_POS2 : ProofRule::CNF_XOR_POS1;
  }
  else
  {
    rule = x ? ProofRule::CNF_XOR_NEG1 : ProofRule::CNF_XOR_NEG2;
  }
  return mkCResolution(mkProof(rule, {}, {d_parent}),
                       {d_parent[0], d_parent[1]},
                       std::vector<bool>{!x, !y});
}

}  // namespace tovra::internal::theory::booleans
