#include "theory/datatypes/infer_proof_cons.h"

#include <map>
#include <vector>

#include "expr/node_manager.h"
#include "proof/proof.h"
#include "proof/proof_checker.h"
#include "proof/proof_node_algorithm.h"
#include "proof/proof_node_manager.h"
#include "proof/trust_id.h"
#include "smt/env.h"
#include "theory/datatypes/inference.h"
#include "theory/datatypes/theory_datatypes_utils.h"
#include "theory/rewriter.h"
#include "util/fatal_stream.h"
#include "util/rational.h"

namespace tovra::internal::theory::datatypes {

InferProofCons::InferProofCons(Env& env, context::Context* c)
    : EnvObj(env), d_lazyFactMap(c == nullptr ? &d_context : c)
{
}

InferProofCons::~InferProofCons() {}

void InferProofCons::notifyFact(const std::shared_ptr<DatatypesInference>& di)
{
  Node fact = di->getConclusion();
  if (d_lazyFactMap.find(fact) != d_lazyFactMap.end())
  {
    return;
  }
  Node symFact = CDProof::getSymmFact(fact);
  if (!symFact.isNull() && d_lazyFactMap.find(symFact) != d_lazyFactMap.end())
  {
    return;
  }
  d_lazyFactMap.insert(fact, di);
}

std::shared_ptr<ProofNode> InferProofCons::getProofFor(Node fact)
{
  CDProof pf(d_env);
  auto it = d_lazyFactMap.find(fact);
  if (it == d_lazyFactMap.end())
  {
    Node symFact = CDProof::getSymmFact(fact);
    if (!symFact.isNull())
    {
      it = d_lazyFactMap.find(symFact);
    }
  }
  AlwaysAssert(it != d_lazyFactMap.end());
  std::shared_ptr<DatatypesInference> di = (*it).second;
  convert(di->getId(), di->getConclusion(), di->getExplanation(), &pf);
  return pf.getProofFor(fact);
}

std::string InferProofCons::identify() const
{
  return "datatypes::InferProofCons";
}

Node InferProofCons::checkStep(ProofRule r,
                               const std::vector<Node>& premises,
                               const std::vector<Node>& args,
                               Node expected)
{
  return d_env.getProofNodeManager()->getChecker()->checkDebug(
      r, premises, args, expected, "");
}

void InferProofCons::convert(InferenceId id, TNode conc, TNode exp, CDProof* cdp)
{
  NodeManager* nm = nodeManager();
  std::vector<Node> premises;
  if (!exp.isNull() && !exp.isConst())
  {
    if (exp.getKind() == kind::AND)
    {
      premises.insert(premises.end(), exp.begin(), exp.end());
    }
    else
    {
      premises.push_back(exp);
    }
  }
  bool success = false;
  switch (id)
  {
    case InferenceId::DATATYPES_PURIFY:
      cdp->addStep(conc, ProofRule::MACRO_SR_PRED_INTRO, {}, {conc});
      success = true;
      break;
    case InferenceId::DATATYPES_UNIF:
    {
      if (conc.getKind() != kind::EQUAL || exp.getKind() != kind::EQUAL
          || exp[0].getKind() != kind::APPLY_CONSTRUCTOR
          || exp[1].getKind() != kind::APPLY_CONSTRUCTOR)
      {
        break;
      }
      for (size_t i = 0, n = exp[0].getNumChildren(); i < n; ++i)
      {
        bool same = exp[0][i] == conc[0] && exp[1][i] == conc[1];
        bool swapped = exp[0][i] == conc[1] && exp[1][i] == conc[0];
        if (same || swapped)
        {
          Node u = same ? Node(conc) : conc[1].eqNode(conc[0]);
          addDtUnif(cdp, u, exp, nm->mkConstInt(Rational(static_cast<int64_t>(i))));
          success = true;
          break;
        }
      }
      break;
    }
    case InferenceId::DATATYPES_INST:
      success = convertInstantiation(conc, premises, cdp);
      break;
    case InferenceId::DATATYPES_SPLIT:
    {
      Node a = conc.getKind() == kind::OR ? Node(conc[0]) : Node(conc);
      if (a.getNumChildren() > 0)
      {
        cdp->addStep(conc, ProofRule::DT_SPLIT, {}, {a[0]});
        success = true;
      }
      break;
    }
    case InferenceId::DATATYPES_LABEL_EXH:
      success = convertLabelExhaustion(conc, premises, cdp);
      break;
    case InferenceId::DATATYPES_COLLAPSE_SEL:
      success = convertCollapseSelector(conc, exp, cdp);
      break;
    case InferenceId::DATATYPES_CLASH_CONFLICT:
      cdp->addStep(conc, ProofRule::MACRO_SR_PRED_ELIM, {exp}, {});
      success = true;
      break;
    case InferenceId::DATATYPES_TESTER_CONFLICT:
      cdp->addStep(nm->mkConst(false), ProofRule::MACRO_SR_PRED_ELIM, premises, {});
      success = true;
      break;
    case InferenceId::DATATYPES_TESTER_MERGE_CONFLICT:
      success = convertTesterMerge(premises, cdp);
      break;
    case InferenceId::DATATYPES_CYCLE:
      success = convertCycle(premises, cdp);
      break;
    default: break;
  }
  if (!success)
  {
    cdp->addTrustedStep(conc, TrustId::THEORY_INFERENCE_DATATYPES, premises, {});
  }
}

void InferProofCons::addDtUnif(CDProof* cdp,
                               const Node& u,
                               const Node& exp,
                               const Node& n)
{
  Node consEq = d_env.getRewriter()->rewriteViaRule(ProofRewriteRule::DT_CONS_EQ, exp);
  cdp->addTheoryRewriteStep(exp.eqNode(consEq), ProofRewriteRule::DT_CONS_EQ);
  cdp->addStep(consEq, ProofRule::EQ_RESOLVE, {exp, exp.eqNode(consEq)}, {});
  if (consEq.getKind() == kind::AND)
  {
    cdp->addStep(u, ProofRule::AND_ELIM, {consEq}, {n});
    return;
  }
  AlwaysAssert(consEq == u);
}

bool InferProofCons::convertInstantiation(TNode conc,
                                          const std::vector<Node>& premises,
                                          CDProof* cdp)
{
  if (premises.empty())
  {
    Node res = checkStep(ProofRule::MACRO_SR_PRED_INTRO, {}, {conc}, conc);
    if (res != conc)
    {
      return false;
    }
    cdp->addStep(conc, ProofRule::MACRO_SR_PRED_INTRO, {}, {conc});
    return true;
  }
  if (premises.size() != 1 || utils::isTester(premises[0]) < 0)
  {
    return false;
  }
  Node t = premises[0];
  tryRewriteRule(t, conc, ProofRewriteRule::DT_INST, cdp);
  cdp->addStep(conc, ProofRule::EQ_RESOLVE, {t, t.eqNode(conc)}, {});
  return true;
}

bool InferProofCons::convertLabelExhaustion(TNode conc,
                                            const std::vector<Node>& premises,
                                            CDProof* cdp)
{
  NodeManager* nm = nodeManager();
  std::map<Node, Node> negTesters;
  // The first position is filled with each negated tester in turn.
  std::vector<Node> eqs{Node::null()};
  for (const Node& p : premises)
  {
    if (p.getKind() == kind::NOT && p[0].getKind() == kind::APPLY_TESTER)
    {
      negTesters[p[0].getOperator()] = p;
    }
    else if (p.getKind() == kind::EQUAL)
    {
      eqs.push_back(p);
    }
  }
  if (conc.getKind() != kind::APPLY_TESTER)
  {
    return false;
  }
  Node x = conc[0];
  Node split = checkStep(ProofRule::DT_SPLIT, {}, {x});
  if (split.isNull() || split.getKind() != kind::OR)
  {
    return false;
  }
  cdp->addStep(split, ProofRule::DT_SPLIT, {}, {x});
  std::vector<Node> resPremises{split};
  std::vector<Node> pols;
  std::vector<Node> pivots;
  for (const Node& d : split)
  {
    if (d == conc)
    {
      continue;
    }
    Node nd = d.notNode();
    resPremises.push_back(nd);
    pols.push_back(nm->mkConst(true));
    pivots.push_back(d);
    auto it = negTesters.find(d.getOperator());
    if (it == negTesters.end())
    {
      return false;
    }
    if (it->second != nd)
    {
      eqs[0] = it->second;
      if (checkStep(ProofRule::MACRO_SR_PRED_TRANSFORM, eqs, {nd}) != nd)
      {
        return false;
      }
      cdp->addStep(nd, ProofRule::MACRO_SR_PRED_TRANSFORM, eqs, {nd});
    }
  }
  std::vector<Node> args{nm->mkNode(kind::SEXPR, pols),
                         nm->mkNode(kind::SEXPR, pivots)};
  Node res = checkStep(ProofRule::CHAIN_RESOLUTION, resPremises, args);
  if (!res.isNull())
  {
    cdp->addStep(res, ProofRule::CHAIN_RESOLUTION, resPremises, args);
  }
  return res == conc;
}

bool InferProofCons::convertCollapseSelector(TNode conc, TNode exp, CDProof* cdp)
{
  NodeManager* nm = nodeManager();
  Node k = conc;
  if (conc.getKind() != kind::EQUAL)
  {
    bool pol = conc.getKind() != kind::NOT;
    Node atom = pol ? Node(conc) : Node(conc[0]);
    k = atom.eqNode(nm->mkConst(pol));
  }
  if (k[0].getKind() != kind::APPLY_SELECTOR || exp.getKind() != kind::EQUAL)
  {
    return false;
  }
  Node sel = k[0].getOperator();
  Node s0 = nm->mkNode(kind::APPLY_SELECTOR, sel, exp[0]);
  Node s1 = nm->mkNode(kind::APPLY_SELECTOR, sel, exp[1]);
  std::vector<Node> cargs;
  ProofRule cr = expr::getCongRule(s0, cargs);
  Node eq01 = s0.eqNode(s1);
  cdp->addStep(eq01, cr, {exp}, cargs);
  tryRewriteRule(s1, k[1], ProofRewriteRule::DT_COLLAPSE_SELECTOR, cdp);
  cdp->addStep(s0.eqNode(k[1]), ProofRule::TRANS, {eq01, s1.eqNode(k[1])}, {});
  if (conc.getKind() != kind::EQUAL)
  {
    cdp->addStep(conc,
                 conc.getKind() == kind::NOT ? ProofRule::FALSE_ELIM
                                             : ProofRule::TRUE_ELIM,
                 {k},
                 {});
  }
  return true;
}

bool InferProofCons::convertTesterMerge(const std::vector<Node>& premises,
                                        CDProof* cdp)
{
  NodeManager* nm = nodeManager();
  if (premises.size() < 2)
  {
    return false;
  }
  Node t1 = premises[0];
  bool pol = premises[1].getKind() != kind::NOT;
  Node t2 = pol ? premises[1] : premises[1][0];
  if (t1.getKind() != kind::APPLY_TESTER || t2.getKind() != kind::APPLY_TESTER)
  {
    return false;
  }
  Node t2c = nm->mkNode(kind::APPLY_TESTER, t2.getOperator(), t1[0]);
  Node t2cl = pol ? t2c : t2c.notNode();
  if (t2cl != premises[1])
  {
    std::vector<Node> tpremises{premises[1]};
    if (premises.size() == 3)
    {
      tpremises.push_back(premises[2]);
    }
    cdp->addStep(t2cl, ProofRule::MACRO_SR_PRED_TRANSFORM, tpremises, {t2cl});
  }
  Node falsen = nm->mkConst(false);
  if (!pol)
  {
    cdp->addStep(falsen, ProofRule::CONTRA, {t1, t2cl}, {});
    return true;
  }
  std::vector<Node> eqs;
  for (const Node& t : {t1, t2cl})
  {
    Node z = d_env.getRewriter()->rewriteViaRule(ProofRewriteRule::DT_INST, t);
    if (z.isNull())
    {
      return false;
    }
    cdp->addTheoryRewriteStep(t.eqNode(z), ProofRewriteRule::DT_INST);
    cdp->addStep(z, ProofRule::EQ_RESOLVE, {t, t.eqNode(z)}, {});
    if (t == t1)
    {
      Node zs = z[1].eqNode(z[0]);
      cdp->addStep(zs, ProofRule::SYMM, {z}, {});
      z = zs;
    }
    eqs.push_back(z);
  }
  Node d = eqs[0][0].eqNode(eqs[1][1]);
  cdp->addStep(d, ProofRule::TRANS, eqs, {});
  tryRewriteRule(d, falsen, ProofRewriteRule::MACRO_DT_CONS_EQ, cdp);
  cdp->addStep(falsen, ProofRule::EQ_RESOLVE, {d, d.eqNode(falsen)}, {});
  return true;
}

bool InferProofCons::convertCycle(const std::vector<Node>& premises, CDProof* cdp)
{
  if (premises.empty() || premises.back().getKind() != kind::EQUAL)
  {
    return false;
  }
  Node e = premises.back();
  std::vector<Node> m(premises.begin(), premises.end() - 1);
  Node y;
  if (m.empty())
  {
    y = e[1].eqNode(e[1]);
  }
  else
  {
    y = checkStep(ProofRule::SUBS, m, {e[1]});
    if (y.isNull())
    {
      return false;
    }
    cdp->addStep(y, ProofRule::SUBS, m, {e[1]});
  }
  Node h = e[0].eqNode(y[1]);
  Node z = d_env.getRewriter()->rewriteViaRule(ProofRewriteRule::DT_CYCLE, h);
  if (z.isNull())
  {
    return false;
  }
  cdp->addTheoryRewriteStep(h.eqNode(z), ProofRewriteRule::DT_CYCLE);
  cdp->addStep(z, ProofRule::EQ_RESOLVE, {h, h.eqNode(z)}, {});
  if (h != e)
  {
    cdp->addStep(h, ProofRule::TRANS, {e, y}, {});
  }
  return true;
}

void InferProofCons::tryRewriteRule(TNode a,
                                    TNode b,
                                    ProofRewriteRule r,
                                    CDProof* cdp)
{
  Node q = a.eqNode(b);
  Node ar = d_env.getRewriter()->rewriteViaRule(r, a);
  if (ar == b)
  {
    cdp->addTheoryRewriteStep(q, r);
  }
  else
  {
    cdp->addTrustedStep(q, TrustId::THEORY_INFERENCE_DATATYPES, {}, {});
  }
}

}  // namespace tovra::internal::theory::datatypes
