#include "theory/quantifiers/skolemize.h"

#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "theory/quantifiers/term_registry.h"
#include "util/rational.h"

namespace tovra::internal::theory::quantifiers {

Skolemize::Skolemize(Env& env, QuantifiersState&, TermRegistry& tr)
    : EnvObj(env), d_treg(tr), d_skolemized(userContext())
{
}

TrustNode Skolemize::process(Node q)
{
  if (d_skolemized.find(q) != d_skolemized.end())
  {
    return TrustNode::null();
  }
  NodeManager* nm = nodeManager();
  std::vector<Node> sks = getSkolemConstants(q);
  std::vector<Node> vars(q[0].begin(), q[0].end());
  Node body =
      q[1].substitute(vars.begin(), vars.end(), sks.begin(), sks.end());
  d_skolemized.insert(q, nm->mkNode(kind::SEXPR, sks));
  d_treg.processSkolemization(q, sks);
  Node lem = nm->mkNode(kind::OR, q, body.negate());
  return TrustNode::mkTrustLemma(lem, nullptr);
}

std::vector<Node> Skolemize::getSkolemConstants(const Node& q)
{
  NodeManager* nm = q.getNodeManager();
  SkolemManager* sm = nm->getSkolemManager();
  std::vector<Node> sks;
  for (size_t i = 0, n = q[0].getNumChildren(); i < n; ++i)
  {
    sks.push_back(sm->mkSkolemFunction(
        SkolemId::QUANTIFIERS_SKOLEMIZE,
        {q, nm->mkConstInt(Rational(static_cast<int64_t>(i)))}));
  }
  return sks;
}

void Skolemize::getSkolemTermVectors(
    std::map<Node, std::vector<Node>>& sks) const
{
  for (const auto& entry : d_skolemized)
  {
    sks[entry.first] =
        std::vector<Node>(entry.second.begin(), entry.second.end());
  }
}

}  // namespace tovra::internal::theory::quantifiers
