#include "theory/quantifiers/quant_phase_req.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "theory/quantifiers/term_util.h"

namespace tovra::internal::theory {

using quantifiers::TermUtil;

QuantPhaseReq::QuantPhaseReq(Node n, bool computeEq)
{
  initialize(n, computeEq);
}

void QuantPhaseReq::initialize(Node n, bool computeEq)
{
  std::map<Node, int> reqs;
  // The body of a quantified formula fails in the false phase.
  computePhaseReqs(n, false, reqs);
  for (const std::pair<const Node, int>& r : reqs)
  {
    if (r.second != 0)
    {
      d_phase_reqs[r.first] = r.second == 1;
    }
  }
  if (!computeEq)
  {
    return;
  }
  for (const std::pair<const Node, bool>& r : d_phase_reqs)
  {
    if (r.first.getKind() != kind::EQUAL)
    {
      continue;
    }
    for (size_t i = 0; i < 2; ++i)
    {
      Node side = r.first[i];
      Node other = r.first[1 - i];
      if (TermUtil::hasInstConstAttr(side)
          && !TermUtil::hasInstConstAttr(other))
      {
        d_phase_reqs_equality_term[side] = other;
        d_phase_reqs_equality[side] = r.second;
        break;
      }
    }
  }
}

void QuantPhaseReq::computePhaseReqs(Node n,
                                     bool polarity,
                                     std::map<Node, int>& phaseReqs)
{
  // Children are pushed in reverse so that they are visited in order.
  std::vector<std::pair<Node, bool>> stack{{n, polarity}};
  while (!stack.empty())
  {
    auto [cur, pol] = stack.back();
    stack.pop_back();
    size_t first = stack.size();
    switch (cur.getKind())
    {
      case kind::NOT: stack.emplace_back(cur[0], !pol); break;
      case kind::AND:
      case kind::OR:
        // A true disjunction or a false conjunction requires nothing of
        // any one child.
        if (pol == (cur.getKind() == kind::AND))
        {
          for (const Node& c : cur)
          {
            stack.emplace_back(c, pol);
          }
        }
        break;
      case kind::IMPLIES:
        if (!pol)
        {
          stack.emplace_back(cur[0], true);
          stack.emplace_back(cur[1], false);
        }
        break;
      default:
      {
        int val = pol ? 1 : -1;
        auto it = phaseReqs.find(cur);
        if (it == phaseReqs.end())
        {
          phaseReqs[cur] = val;
        }
        else if (it->second != val)
        {
          it->second = 0;
        }
        break;
      }
    }
    std::reverse(stack.begin() + first, stack.end());
  }
}

void QuantPhaseReq::getPolarity(Node n,
                                uint64_t child,
                                bool hasPol,
                                bool pol,
                                bool& newHasPol,
                                bool& newPol)
{
  switch (n.getKind())
  {
    case kind::NOT:
      newHasPol = hasPol;
      newPol = !pol;
      break;
    case kind::AND:
    case kind::OR:
    case kind::SEP_STAR:
      newHasPol = hasPol;
      newPol = pol;
      break;
    case kind::IMPLIES:
      newHasPol = hasPol;
      newPol = child == 0 ? !pol : pol;
      break;
    case kind::ITE:
      newHasPol = child != 0 && hasPol;
      newPol = pol;
      break;
    case kind::FORALL:
      newHasPol = child == 1 && hasPol;
      newPol = pol;
      break;
    default:
      newHasPol = false;
      newPol = false;
      break;
  }
}

void QuantPhaseReq::getEntailPolarity(Node n,
                                      uint64_t child,
                                      bool hasPol,
                                      bool pol,
                                      bool& newHasPol,
                                      bool& newPol)
{
  switch (n.getKind())
  {
    case kind::NOT:
      newHasPol = hasPol;
      newPol = !pol;
      break;
    case kind::AND:
    case kind::SEP_STAR:
      newHasPol = hasPol && pol;
      newPol = pol;
      break;
    case kind::OR:
      newHasPol = hasPol && !pol;
      newPol = pol;
      break;
    case kind::IMPLIES:
      newHasPol = hasPol && !pol;
      newPol = child == 0 ? !pol : pol;
      break;
    default:
      newHasPol = false;
      newPol = false;
      break;
  }
}

}  // namespace tovra::internal::theory
