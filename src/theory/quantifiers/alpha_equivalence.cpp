#include "theory/quantifiers/alpha_equivalence.h"

#include <algorithm>

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "proof/eager_proof_generator.h"
#include "proof/proof.h"
#include "smt/env.h"
#include "theory/builtin/proof_checker.h"

namespace tovra::internal::theory::quantifiers {

AlphaEquivalenceTypeNode::AlphaEquivalenceTypeNode(context::Context* c)
    : d_quant(c)
{
}

Node AlphaEquivalenceTypeNode::registerNode(
    context::Context* c,
    Node q,
    Node t,
    const std::vector<TypeNode>& typs,
    std::map<TypeNode, size_t>& typCount)
{
  AlphaEquivalenceTypeNode* aetn = this;
  for (const TypeNode& tn : typs)
  {
    std::unique_ptr<AlphaEquivalenceTypeNode>& child =
        aetn->d_children[{tn, typCount[tn]}];
    if (child == nullptr)
    {
      child = std::make_unique<AlphaEquivalenceTypeNode>(c);
    }
    aetn = child.get();
  }
  auto it = aetn->d_quant.find(t);
  if (it != aetn->d_quant.end() && !(*it).second.isNull())
  {
    return (*it).second;
  }
  aetn->d_quant[t] = q;
  return q;
}

AlphaEquivalenceDb::AlphaEquivalenceDb(context::Context* c,
                                       expr::TermCanonize* tc,
                                       bool sortCommChildren)
    : d_context(c),
      d_root(c),
      d_tc(tc),
      d_sortCommutativeOpChildren(sortCommChildren)
{
}

Node AlphaEquivalenceDb::addTerm(Node q)
{
  Node t = d_tc->getCanonicalTerm(q[1], d_sortCommutativeOpChildren, true);
  return addTermToTypeTrie(t, q);
}

Node AlphaEquivalenceDb::addTermWithSubstitution(Node q,
                                                 std::vector<Node>& vars,
                                                 std::vector<Node>& subs)
{
  std::map<TNode, Node> visited;
  Node t = d_tc->getCanonicalTerm(
      q[1], visited, d_sortCommutativeOpChildren, true);
  std::map<Node, TNode>& bm = d_bvmap[q];
  for (const auto& [sub, canon] : visited)
  {
    if (sub.getKind() == kind::BOUND_VARIABLE)
    {
      bm[canon] = sub;
    }
  }
  Node r = addTermToTypeTrie(t, q);
  if (r == q)
  {
    return r;
  }
  // Pair the variables of r and q through their canonical variables.
  const std::map<Node, TNode>& rm = d_bvmap[r];
  for (const auto& [canon, y] : rm)
  {
    auto it = bm.find(canon);
    if (it == bm.end())
    {
      vars.clear();
      subs.clear();
      break;
    }
    vars.push_back(y);
    subs.push_back(it->second);
  }
  return r;
}

Node AlphaEquivalenceDb::addTermToTypeTrie(Node t, Node q)
{
  std::map<TypeNode, size_t> typCount;
  std::vector<TypeNode> typs;
  for (const Node& v : q[0])
  {
    TypeNode tn = v.getType();
    if (typCount[tn]++ == 0)
    {
      typs.push_back(tn);
    }
  }
  std::sort(typs.begin(), typs.end(), sortTypeOrder{d_tc});
  return d_root.registerNode(d_context, q, t, typs, typCount);
}

AlphaEquivalence::AlphaEquivalence(Env& env)
    : EnvObj(env),
      d_termCanon(),
      d_aedb(userContext(), &d_termCanon, true),
      d_pfAlpha(env.isTheoryProofProducing()
                    ? std::make_unique<EagerProofGenerator>(
                        env, nullptr, "EagerProofGenerator")
                    : nullptr)
{
}

AlphaEquivalence::~AlphaEquivalence() {}

TrustNode AlphaEquivalence::reduceQuantifier(Node q)
{
  std::vector<Node> vars;
  std::vector<Node> subs;
  Node r = isProofEnabled() ? d_aedb.addTermWithSubstitution(q, vars, subs)
                            : d_aedb.addTerm(q);
  if (r == q)
  {
    return TrustNode::null();
  }
  Node lem = r.eqNode(q);
  if (q.getNumChildren() == 3)
  {
    verbose(1) << "Ignoring annotated quantified formula based on alpha "
                  "equivalence: "
               << q << std::endl;
  }
  if (!isProofEnabled() || vars.empty())
  {
    return TrustNode::mkTrustLemma(lem, nullptr);
  }
  CDProof cdp(d_env, nullptr, "CDProof", true);
  if (!proveEquivalence(cdp, r, q, vars, subs))
  {
    return TrustNode::mkTrustLemma(lem, nullptr);
  }
  d_pfAlpha->setProofFor(lem, cdp.getProofFor(lem));
  return TrustNode::mkTrustLemma(lem, d_pfAlpha.get());
}

bool AlphaEquivalence::isProofEnabled() const { return d_pfAlpha != nullptr; }

bool AlphaEquivalence::proveEquivalence(CDProof& cdp,
                                        Node r,
                                        Node q,
                                        std::vector<Node>& vars,
                                        std::vector<Node>& subs)
{
  NodeManager* nm = nodeManager();
  Node goal = r.eqNode(q);
  // Annotations are compared in the rule form of the rewrite rules.
  if (q.getNumChildren() == 3)
  {
    Node qe = builtin::BuiltinProofRuleChecker::getEncodeEqIntro(nm, q);
    if (qe != q)
    {
      cdp.addStep(q.eqNode(qe), ProofRule::ENCODE_EQ_INTRO, {}, {q});
      cdp.addStep(qe.eqNode(q), ProofRule::SYMM, {q.eqNode(qe)}, {});
      cdp.addStep(goal, ProofRule::TRANS, {r.eqNode(qe), qe.eqNode(q)}, {});
      goal = r.eqNode(qe);
      q = qe;
    }
  }
  if (r.getNumChildren() == 3)
  {
    Node re = builtin::BuiltinProofRuleChecker::getEncodeEqIntro(nm, r);
    if (re != r)
    {
      cdp.addStep(r.eqNode(re), ProofRule::ENCODE_EQ_INTRO, {}, {r});
      cdp.addStep(goal, ProofRule::TRANS, {r.eqNode(re), re.eqNode(q)}, {});
      goal = re.eqNode(q);
      r = re;
    }
  }
  std::vector<Node> chain;
  // Rename apart first when a substitute already occurs in r.
  if (expr::hasSubterm(r, subs))
  {
    std::vector<Node> fresh;
    for (const Node& s : subs)
    {
      fresh.push_back(NodeManager::mkBoundVar(s.getType()));
    }
    Node e = addAlphaEquivStep(cdp, r, vars, fresh);
    chain.push_back(e);
    r = e[1];
    vars = fresh;
  }
  Node e = addAlphaEquivStep(cdp, r, vars, subs);
  chain.push_back(e);
  Node u = e[1];
  if (u[0] != q[0])
  {
    std::vector<Node> children{q[0], u[1]};
    if (u.getNumChildren() == 3)
    {
      children.push_back(u[2]);
    }
    Node uq = nm->mkNode(kind::FORALL, children);
    Node eq = u.eqNode(uq);
    if (cdp.addStep(eq, ProofRule::QUANT_VAR_REORDERING, {}, {eq}))
    {
      chain.push_back(eq);
      u = uq;
    }
  }
  if (u != q)
  {
    // What is left (the order of commutative children) is shown by the
    // extended rewriter, which is not built in this configuration: the
    // lemma goes without a proof.
    return false;
  }
  if (chain.size() >= 2)
  {
    cdp.addStep(goal, ProofRule::TRANS, chain, {});
  }
  return true;
}

Node AlphaEquivalence::addAlphaEquivStep(CDProof& cdp,
                                         const Node& f,
                                         const std::vector<Node>& vars,
                                         const std::vector<Node>& subs)
{
  NodeManager* nm = nodeManager();
  Node g = f.substitute(vars.begin(), vars.end(), subs.begin(), subs.end());
  Node eq = f.eqNode(g);
  cdp.addStep(eq,
              ProofRule::ALPHA_EQUIV,
              {},
              {f, nm->mkNode(kind::SEXPR, vars), nm->mkNode(kind::SEXPR, subs)});
  return eq;
}

}  // namespace tovra::internal::theory::quantifiers
