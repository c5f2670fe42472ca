#include "theory/quantifiers/quantifiers_rewriter.h"

#include <algorithm>
#include <ostream>
#include <unordered_set>

#include "expr/attribute.h"
#include "expr/bound_var_manager.h"
#include "expr/elim_shadow_node_converter.h"
#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "expr/quantifiers_attributes.h"
#include "options/options.h"
#include "proof/conv_proof_generator.h"
#include "theory/booleans/theory_bool_rewriter.h"
#include "theory/quantifiers/quantifiers_attributes.h"
#include "theory/rewriter.h"
#include "theory/uf/theory_uf_rewriter.h"

namespace tovra::internal::theory::quantifiers {

using options::CondVarSplitQuantMode;
using options::IteLiftQuantMode;
using options::MiniscopeQuantMode;
using options::PrenexQuantMode;
using options::UserPatMode;

namespace {

/** The processed form of a term under one if-then-else lifting mode. */
template <IteLiftQuantMode mode>
struct ProcessTermsAttributeId
{
};
template <IteLiftQuantMode mode>
using ProcessTermsAttribute =
    expr::Attribute<ProcessTermsAttributeId<mode>, Node>;

Node getProcessTermsCache(TNode n, IteLiftQuantMode mode)
{
  switch (mode)
  {
    case IteLiftQuantMode::None:
      return n.getAttribute(ProcessTermsAttribute<IteLiftQuantMode::None>());
    case IteLiftQuantMode::Simple:
      return n.getAttribute(ProcessTermsAttribute<IteLiftQuantMode::Simple>());
    default: break;
  }
  return n.getAttribute(ProcessTermsAttribute<IteLiftQuantMode::All>());
}

void setProcessTermsCache(TNode n, IteLiftQuantMode mode, TNode r)
{
  NodeManager* nm = n.getNodeManager();
  switch (mode)
  {
    case IteLiftQuantMode::None:
      nm->setAttribute(n, ProcessTermsAttribute<IteLiftQuantMode::None>(), r);
      return;
    case IteLiftQuantMode::Simple:
      nm->setAttribute(n, ProcessTermsAttribute<IteLiftQuantMode::Simple>(), r);
      return;
    default: break;
  }
  nm->setAttribute(n, ProcessTermsAttribute<IteLiftQuantMode::All>(), r);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, RewriteStep s)
{
  switch (s)
  {
    case RewriteStep::COMPUTE_ELIM_SHADOW: return out << "COMPUTE_ELIM_SHADOW";
    case RewriteStep::COMPUTE_ELIM_SYMBOLS:
      return out << "COMPUTE_ELIM_SYMBOLS";
    case RewriteStep::COMPUTE_MINISCOPING: return out << "COMPUTE_MINISCOPING";
    case RewriteStep::COMPUTE_AGGRESSIVE_MINISCOPING:
      return out << "COMPUTE_AGGRESSIVE_MINISCOPING";
    case RewriteStep::COMPUTE_PROCESS_TERMS:
      return out << "COMPUTE_PROCESS_TERMS";
    case RewriteStep::COMPUTE_PRENEX: return out << "COMPUTE_PRENEX";
    case RewriteStep::COMPUTE_VAR_ELIMINATION:
      return out << "COMPUTE_VAR_ELIMINATION";
    case RewriteStep::COMPUTE_DT_VAR_EXPAND:
      return out << "COMPUTE_DT_VAR_EXPAND";
    case RewriteStep::COMPUTE_COND_SPLIT: return out << "COMPUTE_COND_SPLIT";
    case RewriteStep::COMPUTE_EXT_REWRITE: return out << "COMPUTE_EXT_REWRITE";
    default: break;
  }
  return out << "UnknownRewriteStep";
}

QuantifiersRewriter::QuantifiersRewriter(NodeManager* nm,
                                         Rewriter* r,
                                         const Options& opts)
    : TheoryRewriter(nm), d_rewriter(r), d_opts(opts)
{
  // The order is the order in which proof reconstruction tries them.
  for (ProofRewriteRule id : {ProofRewriteRule::EXISTS_ELIM,
                              ProofRewriteRule::QUANT_UNUSED_VARS,
                              ProofRewriteRule::MACRO_QUANT_ELIM_SHADOW,
                              ProofRewriteRule::MACRO_QUANT_MERGE_PRENEX,
                              ProofRewriteRule::MACRO_QUANT_PRENEX,
                              ProofRewriteRule::MACRO_QUANT_MINISCOPE,
                              ProofRewriteRule::MACRO_QUANT_PARTITION_CONNECTED_FV,
                              ProofRewriteRule::MACRO_QUANT_VAR_ELIM_EQ,
                              ProofRewriteRule::MACRO_QUANT_VAR_ELIM_INEQ,
                              ProofRewriteRule::MACRO_QUANT_DT_VAR_EXPAND,
                              ProofRewriteRule::MACRO_QUANT_REWRITE_BODY})
  {
    registerProofRewriteRule(id, TheoryRewriteCtx::PRE_DSL);
  }
}

/* Shared operations. */

bool QuantifiersRewriter::isLiteral(Node n)
{
  switch (n.getKind())
  {
    case kind::NOT:
      return n[0].getKind() != kind::NOT && isLiteral(n[0]);
    case kind::EQUAL: return !n[0].getType().isBoolean();
    case kind::AND:
    case kind::IMPLIES:
    case kind::OR:
    case kind::XOR:
    case kind::ITE: return false;
    default: return true;
  }
}

QuantifiersRewriter::ArgCollector::ArgCollector(const std::vector<Node>& args)
{
  d_index.reserve(args.size());
  for (size_t i = 0, n = args.size(); i < n; ++i)
  {
    // A repeated variable keeps its first position.
    d_index.emplace(args[i], i);
  }
}

void QuantifiersRewriter::ArgCollector::walk(TNode n, std::vector<Node>& found)
{
  // Every term on the stack is a subterm or operator of n, kept alive by n.
  d_stack.clear();
  d_stack.push_back(n);
  while (!d_stack.empty())
  {
    TNode cur = d_stack.back();
    d_stack.pop_back();
    // A term without any bound variable has none of the list (cached).
    if (!expr::hasBoundVar(cur))
    {
      continue;
    }
    uint64_t& stamp = d_visited[cur];
    if (stamp == d_walk)
    {
      continue;
    }
    stamp = d_walk;
    if (cur.getKind() == kind::BOUND_VARIABLE)
    {
      if (d_index.find(cur) != d_index.end())
      {
        found.push_back(cur);
      }
      continue;
    }
    // Only the operator of a parameterised term can hold a variable.
    if (cur.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      d_stack.push_back(cur.getOperator());
    }
    for (size_t i = cur.getNumChildren(); i > 0; --i)
    {
      d_stack.push_back(cur[i - 1]);
    }
  }
}

void QuantifiersRewriter::ArgCollector::collect(TNode n,
                                                std::vector<Node>& found)
{
  startWalk();
  d_found.clear();
  walk(n, d_found);
  sortByIndex(d_found);
  found.insert(found.end(), d_found.begin(), d_found.end());
}

void QuantifiersRewriter::ArgCollector::sortByIndex(
    std::vector<Node>& vars) const
{
  std::sort(vars.begin(), vars.end(), [this](const Node& a, const Node& b) {
    return d_index.at(a) < d_index.at(b);
  });
}

void QuantifiersRewriter::computeArgs(const std::vector<Node>& args,
                                      std::map<Node, bool>& activeMap,
                                      Node n,
                                      std::map<Node, bool>& visited)
{
  if (visited.find(n) != visited.end())
  {
    return;
  }
  ArgCollector ac(args);
  std::vector<Node> found;
  ac.collect(n, found);
  for (const Node& v : found)
  {
    activeMap[v] = true;
  }
  visited[n] = true;
}

void QuantifiersRewriter::computeArgVec(const std::vector<Node>& args,
                                        std::vector<Node>& activeArgs,
                                        Node n)
{
  ArgCollector ac(args);
  ac.collect(n, activeArgs);
}

void QuantifiersRewriter::computeArgVec2(const std::vector<Node>& args,
                                         std::vector<Node>& activeArgs,
                                         Node n,
                                         Node ipl)
{
  ArgCollector ac(args);
  ac.startWalk();
  std::vector<Node> found;
  ac.walk(n, found);
  bool addsToPool = false;
  if (!ipl.isNull())
  {
    for (const Node& a : ipl)
    {
      Kind k = a.getKind();
      addsToPool = addsToPool || k == kind::INST_ADD_TO_POOL
                   || k == kind::SKOLEM_ADD_TO_POOL;
    }
  }
  // Variables used only in patterns count only next to used ones, or
  // when the patterns add to a pool.
  if (!ipl.isNull() && (!found.empty() || addsToPool))
  {
    ac.walk(ipl, found);
  }
  if (found.empty())
  {
    return;
  }
  std::unordered_set<TNode> active(found.begin(), found.end());
  for (const Node& v : args)
  {
    if (active.find(v) != active.end())
    {
      activeArgs.push_back(v);
    }
  }
}

Node QuantifiersRewriter::mkForAll(const std::vector<Node>& args,
                                   Node body,
                                   QAttributes& qa) const
{
  if (args.empty())
  {
    return body;
  }
  NodeManager* nm = nodeManager();
  std::vector<Node> children{nm->mkNode(kind::BOUND_VAR_LIST, args), body};
  if (!qa.d_ipl.isNull())
  {
    children.push_back(qa.d_ipl);
  }
  return nm->mkNode(kind::FORALL, children);
}

Node QuantifiersRewriter::mkForall(const std::vector<Node>& args,
                                   Node body,
                                   bool marked) const
{
  std::vector<Node> iplc;
  return mkForall(args, body, iplc, marked);
}

Node QuantifiersRewriter::mkForall(const std::vector<Node>& args,
                                   Node body,
                                   std::vector<Node>& iplc,
                                   bool marked) const
{
  if (args.empty())
  {
    return body;
  }
  NodeManager* nm = nodeManager();
  std::vector<Node> children{nm->mkNode(kind::BOUND_VAR_LIST, args), body};
  if (marked)
  {
    Node avar = NodeManager::mkDummySkolem("id", nm->booleanType());
    nm->setAttribute(avar, QuantIdNumAttribute(), uint64_t{0});
    iplc.push_back(nm->mkNode(kind::INST_ATTRIBUTE, avar));
  }
  if (!iplc.empty())
  {
    children.push_back(nm->mkNode(kind::INST_PATTERN_LIST, iplc));
  }
  return nm->mkNode(kind::FORALL, children);
}

bool QuantifiersRewriter::isStandard(QAttributes& qa, const Options& opts)
{
  bool strict =
      qa.d_hasPattern && opts.quantifiers.userPat == UserPatMode::Strict;
  return !strict && qa.isStandard();
}

bool QuantifiersRewriter::isStandard(const Node& q, const Options& opts)
{
  QAttributes qa;
  QuantAttributes::computeQuantAttributes(q, qa);
  return isStandard(qa, opts);
}

bool QuantifiersRewriter::doMiniscopeConj(const Options& opts)
{
  MiniscopeQuantMode m = opts.quantifiers.miniscopeQuant;
  return m == MiniscopeQuantMode::Conj || m == MiniscopeQuantMode::ConjAndFv
         || m == MiniscopeQuantMode::Agg;
}

bool QuantifiersRewriter::doMiniscopeFv(const Options& opts)
{
  MiniscopeQuantMode m = opts.quantifiers.miniscopeQuant;
  return m == MiniscopeQuantMode::Fv || m == MiniscopeQuantMode::ConjAndFv
         || m == MiniscopeQuantMode::Agg;
}

Node QuantifiersRewriter::mkCachedBoundVar(BoundVarId id,
                                           const Node& cacheVal,
                                           const TypeNode& tn) const
{
  return nodeManager()->getBoundVarManager()->mkBoundVar(id, cacheVal, tn);
}

/* The rewriter protocol and the driver. */

RewriteResponse QuantifiersRewriter::preRewrite(TNode n)
{
  Kind k = n.getKind();
  if (k == kind::FORALL || k == kind::EXISTS)
  {
    Node r = mergePrenex(n, true, true);
    if (r != n)
    {
      return RewriteResponse(RewriteStatus::AGAIN_FULL, r);
    }
  }
  return RewriteResponse(RewriteStatus::DONE, n);
}

RewriteResponse QuantifiersRewriter::postRewrite(TNode n)
{
  Kind k = n.getKind();
  if (k == kind::EXISTS)
  {
    NodeManager* nm = nodeManager();
    std::vector<Node> children(n.begin(), n.end());
    // Always a new NOT, also over a negation: the rules justify it so.
    children[1] = nm->mkNode(kind::NOT, children[1]);
    Node fa = nm->mkNode(kind::FORALL, children);
    return RewriteResponse(RewriteStatus::AGAIN_FULL, fa.negate());
  }
  if (k != kind::FORALL)
  {
    return RewriteResponse(RewriteStatus::DONE, n);
  }
  Node q = n;
  Node r = mergePrenex(q, true, true);
  if (r != q)
  {
    return RewriteResponse(RewriteStatus::AGAIN_FULL, r);
  }
  if (q[1].isConst() && q.getNumChildren() == 2)
  {
    return RewriteResponse(RewriteStatus::DONE, q[1]);
  }
  QAttributes qa;
  QuantAttributes::computeQuantAttributes(q, qa);
  for (uint32_t i = 0; i < static_cast<uint32_t>(RewriteStep::COMPUTE_LAST);
       ++i)
  {
    RewriteStep step = static_cast<RewriteStep>(i);
    if (!doOperation(q, step, qa))
    {
      continue;
    }
    r = computeOperation(q, step, qa);
    if (r != q)
    {
      // One step per call: the result is rewritten again from the start.
      return RewriteResponse(RewriteStatus::AGAIN_FULL, r);
    }
  }
  return RewriteResponse(RewriteStatus::DONE, q);
}

bool QuantifiersRewriter::doOperation(Node q,
                                      RewriteStep step,
                                      QAttributes& qa) const
{
  const auto& qo = d_opts.quantifiers;
  bool strict = qa.d_hasPattern && qo.userPat == UserPatMode::Strict;
  bool standard = qa.isStandard() && !strict;
  bool patternsAllowed = qo.miniscopeQuantUser || !qa.d_hasPattern;
  switch (step)
  {
    case RewriteStep::COMPUTE_ELIM_SHADOW:
    case RewriteStep::COMPUTE_ELIM_SYMBOLS:
    case RewriteStep::COMPUTE_PROCESS_TERMS: return true;
    case RewriteStep::COMPUTE_MINISCOPING:
      if (!expr::hasBoundVar(q[1]))
      {
        return qa.isStandard();
      }
      return standard && patternsAllowed;
    case RewriteStep::COMPUTE_AGGRESSIVE_MINISCOPING:
      if (!expr::hasBoundVar(q[1]))
      {
        return qa.isStandard();
      }
      return standard && patternsAllowed
             && qo.miniscopeQuant == MiniscopeQuantMode::Agg;
    case RewriteStep::COMPUTE_PRENEX:
      return (qo.prenexQuantUser || !qa.d_hasPattern) && !qa.d_hasPool
             && qo.prenexQuant != PrenexQuantMode::None
             && qo.miniscopeQuant != MiniscopeQuantMode::Agg && standard;
    case RewriteStep::COMPUTE_VAR_ELIMINATION:
      return qo.varElimQuant && standard;
    case RewriteStep::COMPUTE_DT_VAR_EXPAND:
      return qo.dtVarExpQuant && standard;
    case RewriteStep::COMPUTE_COND_SPLIT:
      return (qo.iteDttSplitQuant
              || qo.condVarSplitQuant != CondVarSplitQuantMode::Off)
             && !strict;
    case RewriteStep::COMPUTE_EXT_REWRITE: return qo.extRewriteQuant;
    default: break;
  }
  return false;
}

Node QuantifiersRewriter::computeOperation(Node q,
                                           RewriteStep step,
                                           QAttributes& qa)
{
  const auto& qo = d_opts.quantifiers;
  NodeManager* nm = nodeManager();
  switch (step)
  {
    case RewriteStep::COMPUTE_ELIM_SHADOW:
    {
      Node r = rewriteViaRule(ProofRewriteRule::MACRO_QUANT_ELIM_SHADOW, q);
      return r.isNull() ? q : r;
    }
    case RewriteStep::COMPUTE_MINISCOPING:
    {
      if (qo.prenexQuant == PrenexQuantMode::Norm && !qa.d_qid_num.isNull())
      {
        return q;
      }
      return computeMiniscoping(
          q, qa, doMiniscopeConj(d_opts), doMiniscopeFv(d_opts));
    }
    case RewriteStep::COMPUTE_AGGRESSIVE_MINISCOPING:
    {
      std::vector<Node> args(q[0].begin(), q[0].end());
      return computeAggressiveMiniscoping(args, q[1]);
    }
    case RewriteStep::COMPUTE_DT_VAR_EXPAND:
    {
      size_t index;
      return computeDtVarExpand(nm, q, index);
    }
    case RewriteStep::COMPUTE_EXT_REWRITE:
      return computeExtendedRewrite(q, qa);
    default: break;
  }
  // The other steps transform the variables and the body, then rebuild.
  std::vector<Node> args(q[0].begin(), q[0].end());
  Node body = q[1];
  switch (step)
  {
    case RewriteStep::COMPUTE_ELIM_SYMBOLS:
      body = booleans::TheoryBoolRewriter::computeNnfNorm(nm, body);
      break;
    case RewriteStep::COMPUTE_PROCESS_TERMS:
      body = computeProcessTerms(q, args, body, qa, nullptr);
      break;
    case RewriteStep::COMPUTE_PRENEX:
    {
      if (qo.prenexQuant == PrenexQuantMode::Norm)
      {
        return q;
      }
      std::vector<Node> uvars;
      std::vector<Node> evars;
      body = computePrenex(q, body, uvars, evars, true, false);
      args.insert(args.end(), uvars.begin(), uvars.end());
      break;
    }
    case RewriteStep::COMPUTE_VAR_ELIMINATION:
      body = computeVarElimination(body, args, qa);
      break;
    case RewriteStep::COMPUTE_COND_SPLIT:
      body = computeCondSplit(body, args, qa);
      break;
    default: break;
  }
  if (body == q[1] && args.size() == q[0].getNumChildren())
  {
    return q;
  }
  if (args.empty())
  {
    return body;
  }
  std::vector<Node> children{nm->mkNode(kind::BOUND_VAR_LIST, args), body};
  // A step that keeps the number of variables keeps the patterns.
  if (!qa.d_ipl.isNull() && args.size() == q[0].getNumChildren())
  {
    children.push_back(qa.d_ipl);
  }
  return nm->mkNode(kind::FORALL, children);
}

/* Body processing. */

Node QuantifiersRewriter::computeRewriteBody(const Node& q,
                                             TConvProofGenerator* pg) const
{
  QAttributes qa;
  QuantAttributes::computeQuantAttributes(q, qa);
  std::vector<Node> args(q[0].begin(), q[0].end());
  Node body = computeProcessTerms(q, args, q[1], qa, pg);
  if (body == q[1])
  {
    return q;
  }
  std::vector<Node> children(q.begin(), q.end());
  children[1] = body;
  return nodeManager()->mkNode(kind::FORALL, children);
}

Node QuantifiersRewriter::computeProcessTerms(const Node& q,
                                              const std::vector<Node>& args,
                                              Node body,
                                              QAttributes& qa,
                                              TConvProofGenerator* pg) const
{
  IteLiftQuantMode mode = qa.isStandard() ? d_opts.quantifiers.iteLiftQuant
                                          : IteLiftQuantMode::None;
  std::unordered_map<Node, Node> cache;
  return computeProcessTerms2(q, args, body, cache, mode, pg);
}

Node QuantifiersRewriter::computeProcessTerms2(const Node& q,
                                               const std::vector<Node>& args,
                                               Node body,
                                               std::unordered_map<Node, Node>& cache,
                                               IteLiftQuantMode mode,
                                               TConvProofGenerator* pg) const
{
  NodeManager* nm = nodeManager();
  // Post-order over the body with an explicit stack; cache holds results.
  // Without proofs, results are also kept on the terms, so that a body
  // that changed in a few places is processed in those places only.
  std::vector<std::pair<Node, bool>> stack{{body, false}};
  while (!stack.empty())
  {
    auto [cur, expanded] = stack.back();
    if (cache.find(cur) != cache.end())
    {
      stack.pop_back();
      continue;
    }
    if (pg == nullptr)
    {
      Node cached = getProcessTermsCache(cur, mode);
      if (!cached.isNull())
      {
        cache[cur] = cached;
        stack.pop_back();
        continue;
      }
    }
    if (!expanded && cur.getNumChildren() > 0)
    {
      stack.back().second = true;
      for (size_t i = cur.getNumChildren(); i > 0; --i)
      {
        if (cache.find(cur[i - 1]) == cache.end())
        {
          stack.emplace_back(cur[i - 1], false);
        }
      }
      continue;
    }
    stack.pop_back();
    Node r = cur;
    if (cur.getNumChildren() > 0)
    {
      std::vector<Node> children;
      if (cur.getMetaKind() == kind::metakind::PARAMETERIZED)
      {
        children.push_back(cur.getOperator());
      }
      bool changed = false;
      for (const Node& c : cur)
      {
        const Node& cr = cache[c];
        changed = changed || cr != c;
        children.push_back(cr);
      }
      if (changed)
      {
        r = nm->mkNode(cur.getKind(), children);
      }
    }
    Node rr = processTerm(r, mode);
    if (pg != nullptr && rr != r)
    {
      pg->addRewriteStep(r,
                         rr,
                         nullptr,
                         false,
                         TrustId::MACRO_THEORY_REWRITE_RCONS_SIMPLE,
                         false,
                         0);
    }
    if (pg == nullptr)
    {
      setProcessTermsCache(cur, mode, rr);
    }
    cache[cur] = rr;
  }
  return cache[body];
}

Node QuantifiersRewriter::processTerm(Node r, IteLiftQuantMode mode) const
{
  NodeManager* nm = nodeManager();
  Kind k = r.getKind();
  if (mode != IteLiftQuantMode::None && k == kind::EQUAL)
  {
    for (size_t i = 0; i < 2; ++i)
    {
      Node ite = r[i];
      Node o = r[1 - i];
      if (ite.getKind() != kind::ITE || o.getKind() == kind::ITE)
      {
        continue;
      }
      bool lift = mode == IteLiftQuantMode::All;
      for (size_t j = 1; j <= 2 && !lift; ++j)
      {
        lift = ite[j] == o || (ite[j].isConst() && o.isConst());
      }
      if (lift)
      {
        return nm->mkNode(kind::ITE,
                          ite[0],
                          nm->mkNode(kind::EQUAL, o, ite[1]),
                          nm->mkNode(kind::EQUAL, o, ite[2]));
      }
    }
    return r;
  }
  if (k == kind::SELECT && r[0].getKind() == kind::STORE)
  {
    Node index = r[1];
    std::vector<Node> conds;
    std::vector<Node> vals;
    Node a = r[0];
    while (a.getKind() == kind::STORE)
    {
      conds.push_back(nm->mkNode(kind::EQUAL, index, a[1]));
      vals.push_back(a[2]);
      a = a[0];
    }
    Node ret = nm->mkNode(kind::SELECT, a, index);
    // The outermost store is tested first, so it is wrapped last.
    for (size_t j = conds.size(); j > 0; --j)
    {
      ret = nm->mkNode(kind::ITE, conds[j - 1], vals[j - 1], ret);
    }
    return ret;
  }
  if (k == kind::HO_APPLY && !r.getType().isFunction())
  {
    Node ret = uf::TheoryUfRewriter::getApplyUfForHoApply(r);
    if (!ret.isNull())
    {
      return ret;
    }
  }
  return r;
}

Node QuantifiersRewriter::computeExtendedRewrite(TNode q,
                                                 const QAttributes& qa) const
{
  if (!qa.d_fundef.isNull() || d_rewriter == nullptr)
  {
    return q;
  }
  Node body = d_rewriter->extendedRewrite(q[1], true);
  if (body == q[1])
  {
    return q;
  }
  std::vector<Node> children(q.begin(), q.end());
  children[1] = body;
  return nodeManager()->mkNode(kind::FORALL, children);
}

}  // namespace tovra::internal::theory::quantifiers
