#include "theory/quantifiers/skolemize.h"

#include <algorithm>

#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/dtype_selector.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "options/options.h"
#include "proof/eager_proof_generator.h"
#include "proof/proof.h"
#include "proof/proof_node_manager.h"
#include "smt/env.h"
#include "theory/quantifiers/quantifiers_attributes.h"
#include "theory/quantifiers/quantifiers_state.h"
#include "theory/quantifiers/term_registry.h"
#include "theory/sort_inference.h"
#include "util/rational.h"

namespace tovra::internal::theory::quantifiers {

Skolemize::Skolemize(Env& env, QuantifiersState& qs, TermRegistry& tr)
    : EnvObj(env),
      d_qstate(qs),
      d_treg(tr),
      d_skolemized(userContext()),
      d_epg(env.isTheoryProofProducing()
                ? std::make_unique<EagerProofGenerator>(
                    env, userContext(), "Skolemize::epg")
                : nullptr)
{
}

Skolemize::~Skolemize() {}

TrustNode Skolemize::process(Node q)
{
  if (d_skolemized.find(q) != d_skolemized.end())
  {
    return TrustNode::null();
  }
  NodeManager* nm = nodeManager();
  const Options& opts = options();
  Node lem;
  ProofGenerator* pg = nullptr;
  if (isProofEnabled() && !opts.quantifiers.dtStcInd
      && !opts.quantifiers.intWfInd)
  {
    std::vector<Node>& sks = d_skolemTerms[q];
    sks = getSkolemConstants(q);
    std::vector<Node> vars(q[0].begin(), q[0].end());
    Node r = q[1].substitute(vars.begin(), vars.end(), sks.begin(), sks.end());
    Node nq = q.notNode();
    Node nr = r.notNode();
    CDProof cdp(d_env, nullptr, "CDProof", true);
    cdp.addStep(nr, ProofRule::SKOLEMIZE, {nq}, {}, false,
                CDPOverwrite::ASSUME_ONLY);
    std::vector<Node> assumps{nq};
    std::shared_ptr<ProofNode> pf = d_env.getProofNodeManager()->mkScope(
        cdp.getProofFor(nr), assumps, true, false, Node::null());
    lem = nm->mkNode(kind::IMPLIES, nq, nr);
    d_epg->setProofFor(lem, pf);
    pg = d_epg.get();
  }
  else
  {
    Node body = getSkolemizedBodyInduction(q);
    lem = nm->mkNode(kind::OR, q, body.notNode());
  }
  d_skolemized.insert(q, lem);
  d_treg.processSkolemization(q, d_skolemTerms[q]);
  return TrustNode::mkTrustLemma(lem, pg);
}

std::vector<Node> Skolemize::getSkolemConstants(const Node& q)
{
  std::vector<Node> sks;
  for (size_t i = 0, n = q[0].getNumChildren(); i < n; ++i)
  {
    sks.push_back(getSkolemConstant(q, i));
  }
  return sks;
}

Node Skolemize::getSkolemConstant(const Node& q, size_t i)
{
  NodeManager* nm = q.getNodeManager();
  return nm->getSkolemManager()->mkSkolemFunction(
      SkolemId::QUANTIFIERS_SKOLEMIZE,
      {q, nm->mkConstInt(Rational(static_cast<int64_t>(i)))});
}

Node Skolemize::getSkolemizedBodyInduction(Node q)
{
  auto it = d_skolemBodies.find(q);
  if (it != d_skolemBodies.end())
  {
    return it->second;
  }
  std::vector<TNode> fvs;
  Node sub;
  std::vector<unsigned> subVars;
  std::vector<Node> sks = d_skolemTerms[q];
  Node ret = mkSkolemizedBodyInduction(
      options(), q, q[1], fvs, sks, sub, subVars);
  d_skolemTerms[q] = sks;
  d_skolemBodies[q] = ret;
  if (!sub.isNull())
  {
    // A later skolemisation of sub reuses these skolems for its variables.
    std::vector<Node>& subSks = d_skolemTerms[sub];
    for (unsigned j : subVars)
    {
      subSks.push_back(sks[j]);
    }
  }
  SortInference* si = d_qstate.getSortInference();
  if (si != nullptr)
  {
    for (size_t i = 0, n = sks.size(); i < n; ++i)
    {
      si->setSkolemVar(q, q[0][i], sks[i]);
    }
  }
  return ret;
}

Node Skolemize::mkSkolemizedBodyInduction(const Options& opts,
                                          Node q,
                                          Node n,
                                          std::vector<TNode>& fvs,
                                          std::vector<Node>& sk,
                                          Node& sub,
                                          std::vector<unsigned>& subVars)
{
  NodeManager* nm = q.getNodeManager();
  std::vector<TypeNode> argTypes;
  for (const TNode& v : fvs)
  {
    argTypes.push_back(v.getType());
  }
  std::vector<Node> canon = getSkolemConstants(q);
  std::vector<Node> indVars;
  std::vector<size_t> indIndices;
  std::vector<Node> vars;
  std::vector<Node> varSks;
  for (size_t i = 0, nv = q[0].getNumChildren(); i < nv; ++i)
  {
    Node v = q[0][i];
    if (i >= sk.size())
    {
      if (fvs.empty())
      {
        sk.push_back(canon[i]);
      }
      else
      {
        TypeNode tn = v.getType();
        Node op = NodeManager::mkDummySkolem(
            "skop", nm->mkFunctionType(argTypes, tn));
        Node t;
        if (tn.getKind() == kind::FUNCTION_TYPE)
        {
          t = op;
          for (const TNode& z : fvs)
          {
            t = nm->mkNode(kind::HO_APPLY, t, z);
          }
        }
        else
        {
          std::vector<Node> children{op};
          children.insert(children.end(), fvs.begin(), fvs.end());
          t = nm->mkNode(kind::APPLY_UF, children);
        }
        sk.push_back(t);
      }
    }
    if (isInductionTerm(opts, v))
    {
      indVars.push_back(v);
      indIndices.push_back(i);
    }
    else
    {
      vars.push_back(v);
      varSks.push_back(sk[i]);
    }
  }
  Node r = vars.empty() ? n
                        : n.substitute(vars.begin(),
                                       vars.end(),
                                       varSks.begin(),
                                       varSks.end());
  Node ret = r;
  if (!indVars.empty())
  {
    Node y = indVars[0];
    TypeNode tn = y.getType();
    Node k = sk[indIndices[0]];
    Node nr = r.substitute(y, k);
    Node h;
    if (opts.quantifiers.dtStcInd && tn.isDatatype())
    {
      // Each constructor: either k is not built by it, or the body holds
      // at every selector of k of k's own type.
      const DType& dt = tn.getDType();
      std::vector<Node> cases;
      for (size_t i = 0, nc = dt.getNumConstructors(); i < nc; ++i)
      {
        std::vector<Node> disj{
            nm->mkNode(kind::APPLY_TESTER, dt[i].getTester(), k).negate()};
        std::vector<Node> selfSel;
        getSelfSel(dt, dt[i], k, tn, selfSel);
        for (const Node& s : selfSel)
        {
          disj.push_back(r.substitute(y, s).negate());
        }
        cases.push_back(disj.size() == 1 ? disj[0]
                                         : nm->mkNode(kind::OR, disj));
      }
      h = cases.size() == 1 ? cases[0] : nm->mkNode(kind::AND, cases);
    }
    else
    {
      // k is non-negative, and the body holds at k - 1 unless k is 0.
      Node c = nm->mkNode(kind::GEQ, k, nm->mkConstInt(Rational(0)));
      Node pred = nm->mkNode(kind::SUB, k, nm->mkConstInt(Rational(1)));
      h = nm->mkNode(
          kind::AND,
          c,
          nm->mkNode(kind::OR, c.notNode(), r.substitute(y, pred).negate()));
    }
    if (indVars.size() > 1)
    {
      std::vector<Node> rest(indVars.begin() + 1, indVars.end());
      Node bvl = nm->mkNode(kind::BOUND_VAR_LIST, rest);
      nr = nm->mkNode(kind::FORALL, bvl, nr);
      sub = nr;
      for (size_t j = 1; j < indIndices.size(); ++j)
      {
        subVars.push_back(static_cast<unsigned>(indIndices[j]));
      }
      h = nm->mkNode(kind::FORALL, bvl, h.negate()).negate();
    }
    ret = nm->mkNode(kind::OR, nr, h);
  }
  uint64_t level;
  if (QuantAttributes::getInstantiationLevel(q, level))
  {
    QuantAttributes::setInstantiationLevelAttr(ret, level);
  }
  return ret;
}

bool Skolemize::isInductionTerm(const Options& opts, Node n)
{
  TypeNode tn = n.getType();
  if (opts.quantifiers.dtStcInd && tn.isDatatype())
  {
    return !tn.getDType().isCodatatype();
  }
  return opts.quantifiers.intWfInd && tn.isInteger();
}

void Skolemize::getSelfSel(const DType& dt,
                           const DTypeConstructor& dc,
                           Node n,
                           TypeNode ntn,
                           std::vector<Node>& selfSel)
{
  TypeNode tspec;
  if (dt.isParametric())
  {
    tspec = dc.getInstantiatedConstructorType(n.getType());
  }
  NodeManager* nm = n.getNodeManager();
  for (size_t j = 0, na = dc.getNumArgs(); j < na; ++j)
  {
    TypeNode tn = dt.isParametric() ? tspec[j] : dc[j].getRangeType();
    if (tn != ntn)
    {
      continue;
    }
    Node ss = nm->mkNode(kind::APPLY_SELECTOR, dc.getSelector(j), n);
    if (std::find(selfSel.begin(), selfSel.end(), ss) == selfSel.end())
    {
      selfSel.push_back(ss);
    }
  }
}

bool Skolemize::getSkolemConstantsInduction(Node q,
                                            std::vector<Node>& skolems)
{
  auto it = d_skolemTerms.find(q);
  if (it == d_skolemTerms.end())
  {
    return false;
  }
  skolems.insert(skolems.end(), it->second.begin(), it->second.end());
  return true;
}

void Skolemize::getSkolemTermVectors(
    std::map<Node, std::vector<Node>>& sks) const
{
  for (const auto& entry : d_skolemized)
  {
    const std::vector<Node>& terms = d_skolemTerms.at(entry.first);
    std::vector<Node>& out = sks[entry.first];
    out.insert(out.end(), terms.begin(), terms.end());
  }
}

bool Skolemize::isProofEnabled() const { return d_epg != nullptr; }

}  // namespace tovra::internal::theory::quantifiers
