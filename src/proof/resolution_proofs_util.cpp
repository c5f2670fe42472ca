#include "proof/resolution_proofs_util.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <unordered_set>
#include <utility>

#include "expr/node_manager.h"
#include "proof/proof.h"
#include "proof/proof_checker.h"
#include "proof/proof_node_manager.h"

namespace tovra::internal::proof {

namespace {

bool isTrue(const Node& pol)
{
  return pol.getKind() == kind::CONST_BOOLEAN && pol.getConst<bool>();
}

/** Whether n is the NOT term over x. */
bool isNotOf(const Node& n, const Node& x)
{
  return n.getKind() == kind::NOT && n[0] == x;
}

/** Whether lit is a disjunct of the OR term c. */
bool hasDisjunct(const Node& c, const Node& lit)
{
  return std::find(c.begin(), c.end(), lit) != c.end();
}

/**
 * Whether a link with polarity pol and pivot v eliminates lit from the
 * clause derived so far; strict leaves out the case of a pivot that is the
 * negation of lit under a negative polarity.
 */
bool eliminates(const Node& pol, const Node& v, const Node& lit, bool strict)
{
  if (isTrue(pol))
  {
    return v == lit;
  }
  return isNotOf(lit, v) || (!strict && isNotOf(v, lit));
}

/** One CHAIN_RESOLUTION or FACTORING step to add. */
struct Step
{
  Node d_conclusion;
  ProofRule d_rule;
  std::vector<Node> d_premises;
  std::vector<Node> d_args;
};

}  // namespace

std::ostream& operator<<(std::ostream& out, CrowdingLitInfo info)
{
  out << "{" << info.d_lastIncludingPremise << ", "
      << info.d_eliminatingPremise << ", ";
  if (info.d_movable)
  {
    return out << "true, " << info.d_moveLimit << "}";
  }
  return out << "false}";
}

Node eliminateCrowdingLits(NodeManager* nm,
                           bool reorderPremises,
                           const std::vector<Node>& clauseLits,
                           const std::vector<Node>& targetClauseLits,
                           const std::vector<Node>& children,
                           const std::vector<Node>& args,
                           CDProof* cdp,
                           ProofNodeManager* pnm)
{
  std::vector<Node> premises(children);
  std::vector<Node> largs(args);
  size_t n = premises.size();
  if (n == 0 || largs.size() != 2 * n - 1)
  {
    return Node::null();
  }
  auto isTarget = [&targetClauseLits](const Node& lit) {
    return std::find(targetClauseLits.begin(), targetClauseLits.end(), lit)
           != targetClauseLits.end();
  };
  // Collecting the crowding literals, their last inclusions and their
  // eliminators.
  std::unordered_set<Node> collected;
  std::vector<std::pair<Node, uint64_t>> inclusions;
  std::vector<uint64_t> eliminators;
  std::map<Node, CrowdingLitInfo> infos;
  for (const Node& lit : clauseLits)
  {
    if (collected.count(lit) > 0 || isTarget(lit))
    {
      continue;
    }
    collected.insert(lit);
    size_t last = n;
    for (size_t q = n - 1; q-- > 0;)
    {
      const Node& p = premises[q];
      if (p.getKind() == kind::OR && p != largs[2 * q]
          && !isNotOf(p, largs[2 * q]) && hasDisjunct(p, lit))
      {
        last = q;
        break;
      }
    }
    // A literal that no premise introduces, or that no later link
    // eliminates: the chain is not one this elimination can split.
    if (last == n)
    {
      return Node::null();
    }
    size_t elim = last + 1;
    while (elim < n
           && !eliminates(largs[2 * elim - 1], largs[2 * elim], lit, false))
    {
      ++elim;
    }
    if (elim == n)
    {
      return Node::null();
    }
    eliminators.push_back(elim);
    inclusions.emplace_back(lit, last);
    CrowdingLitInfo& info = infos[lit];
    info.d_lastIncludingPremise = last;
    info.d_eliminatingPremise = elim;
  }
  std::stable_sort(inclusions.begin(),
                   inclusions.end(),
                   [](const std::pair<Node, uint64_t>& a,
                      const std::pair<Node, uint64_t>& b) {
                     return a.second < b.second;
                   });
  std::sort(eliminators.begin(), eliminators.end());
  if (reorderPremises && !collected.empty())
  {
    // Which eliminators may move later in the chain, and how far.
    for (const std::pair<Node, uint64_t>& inc : inclusions)
    {
      CrowdingLitInfo& info = infos[inc.first];
      uint64_t e = info.d_eliminatingPremise;
      const Node& ep = premises[e];
      if (ep.getKind() != kind::OR || isNotOf(inc.first, ep)
          || ep.getNumChildren() == 1)
      {
        info.d_movable = true;
        info.d_moveLimit = n;
        continue;
      }
      if (e > n - 2)
      {
        continue;
      }
      uint64_t limit = n;
      size_t foreign = 0;
      for (const Node& dl : ep)
      {
        if (foreign > 1 || limit < e + 2)
        {
          break;
        }
        if (collected.count(dl) > 0)
        {
          limit = std::min(limit, infos[dl].d_lastIncludingPremise);
        }
        else if (!isTarget(dl))
        {
          ++foreign;
          continue;
        }
        for (uint64_t m = e + 1; m < limit; ++m)
        {
          if (eliminates(largs[2 * m - 1], largs[2 * m], dl, true))
          {
            limit = m;
            break;
          }
        }
      }
      if (foreign == 1 && limit >= e + 2)
      {
        info.d_movable = true;
        info.d_moveLimit = limit;
      }
    }
    // Moving them.
    bool moved = false;
    for (const std::pair<Node, uint64_t>& inc : inclusions)
    {
      CrowdingLitInfo& info = infos[inc.first];
      uint64_t e = info.d_eliminatingPremise;
      uint64_t s = info.d_moveLimit;
      if (!info.d_movable || s < e + 2)
      {
        continue;
      }
      moved = true;
      std::rotate(premises.begin() + e,
                  premises.begin() + e + 1,
                  premises.begin() + s);
      std::rotate(largs.begin() + (2 * e - 1),
                  largs.begin() + (2 * e + 1),
                  largs.begin() + (2 * s - 1));
      info.d_eliminatingPremise = s - 1;
      for (std::pair<const Node, CrowdingLitInfo>& other : infos)
      {
        if (other.first == inc.first)
        {
          continue;
        }
        CrowdingLitInfo& oi = other.second;
        auto shift = [e, s](uint64_t& pos) {
          if (pos > e && pos < s)
          {
            --pos;
          }
        };
        shift(oi.d_lastIncludingPremise);
        shift(oi.d_eliminatingPremise);
        if (oi.d_movable)
        {
          shift(oi.d_moveLimit);
        }
      }
    }
    if (moved)
    {
      eliminators.clear();
      for (std::pair<Node, uint64_t>& inc : inclusions)
      {
        inc.second = infos[inc.first].d_lastIncludingPremise;
      }
      for (const std::pair<const Node, CrowdingLitInfo>& info : infos)
      {
        eliminators.push_back(info.second.d_eliminatingPremise);
      }
      std::sort(eliminators.begin(), eliminators.end());
    }
  }
  // Emitting the pieces. The steps are added only once every piece
  // checked, so that a failure leaves cdp as it was.
  ProofChecker* pc = pnm->getChecker();
  std::vector<Step> steps;
  Node running = premises[0];
  uint64_t start = 0;
  uint64_t next = eliminators.empty() ? n : eliminators[0];
  while (true)
  {
    Node conclusion = running;
    // A piece without a link resolves nothing: its conclusion is the
    // running clause itself.
    if (next > start + 1)
    {
      std::vector<Node> pieceP{running};
      std::vector<Node> pols;
      std::vector<Node> pivots;
      for (uint64_t j = start + 1; j < next; ++j)
      {
        pieceP.push_back(premises[j]);
        pols.push_back(largs[2 * j - 1]);
        pivots.push_back(largs[2 * j]);
      }
      std::vector<Node> pieceA{nm->mkNode(kind::SEXPR, pols),
                               nm->mkNode(kind::SEXPR, pivots)};
      conclusion = pc->checkDebug(ProofRule::CHAIN_RESOLUTION, pieceP, pieceA);
      if (conclusion.isNull())
      {
        return Node::null();
      }
      steps.push_back({conclusion, ProofRule::CHAIN_RESOLUTION, pieceP, pieceA});
    }
    uint64_t end = next - 1;
    if (end >= n - 1)
    {
      for (const Step& s : steps)
      {
        cdp->addStep(s.d_conclusion,
                     s.d_rule,
                     s.d_premises,
                     s.d_args,
                     false,
                     CDPOverwrite::ASSUME_ONLY);
      }
      return conclusion;
    }
    Node factored = pc->checkDebug(ProofRule::FACTORING, {conclusion}, {});
    if (!factored.isNull())
    {
      steps.push_back({factored, ProofRule::FACTORING, {conclusion}, {}});
      running = factored;
    }
    else
    {
      running = conclusion;
    }
    start = end;
    next = n;
    for (const std::pair<Node, uint64_t>& inc : inclusions)
    {
      if (inc.second > end)
      {
        for (uint64_t el : eliminators)
        {
          if (el > inc.second)
          {
            next = el;
            break;
          }
        }
        break;
      }
    }
  }
}

bool isSingletonClause(TNode conclusion,
                       const std::vector<Node>& children,
                       const std::vector<Node>& args)
{
  if (conclusion.getKind() != kind::OR)
  {
    return true;
  }
  size_t n = children.size();
  // The polarity and pivot of link j, for j >= 1.
  auto pol = [&args](size_t j) { return args[2 * j - 2]; };
  auto pivot = [&args](size_t j) { return args[2 * j - 1]; };
  size_t incl = n;
  for (size_t i = n; i-- > 0;)
  {
    size_t link = i == 0 ? 1 : i;
    if (2 * link > args.size())
    {
      continue;
    }
    const Node& c = children[i];
    if (c.getKind() != kind::OR || c == pivot(link)
        || isNotOf(c, pivot(link)))
    {
      continue;
    }
    if (hasDisjunct(c, conclusion))
    {
      incl = i;
      break;
    }
  }
  if (incl == n)
  {
    return n == 0;
  }
  size_t link = incl == 0 ? 1 : incl;
  Node p = pol(link);
  Node v = pivot(link);
  if ((!isTrue(p) && conclusion == v)
      || (isTrue(p) && (isNotOf(v, conclusion) || isNotOf(conclusion, v))))
  {
    return false;
  }
  for (size_t k = incl + 1 < 2 ? 1 : incl + 1; k < n && 2 * k <= args.size();
       ++k)
  {
    if (eliminates(pol(k), pivot(k), conclusion, false))
    {
      return false;
    }
  }
  return true;
}

}  // namespace tovra::internal::proof
