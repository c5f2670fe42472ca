#include "theory/quantifiers/term_enumeration.h"

#include "theory/quantifiers/quant_bound_inference.h"

namespace tovra::internal::theory::quantifiers {

TermEnumeration::TermEnumeration(QuantifiersBoundInference* qbi) : d_qbi(qbi)
{
}

Node TermEnumeration::getEnumerateTerm(TypeNode tn, unsigned index)
{
  auto it = d_typ_enum_map.find(tn);
  size_t pos;
  if (it == d_typ_enum_map.end())
  {
    pos = d_typ_enum.size();
    d_typ_enum.emplace_back(tn);
    d_typ_enum_map[tn] = pos;
  }
  else
  {
    pos = it->second;
  }
  std::vector<Node>& terms = d_enum_terms[tn];
  while (index >= terms.size())
  {
    TypeEnumerator& te = d_typ_enum[pos];
    if (te.isFinished())
    {
      return Node::null();
    }
    terms.push_back(*te);
    ++te;
  }
  return terms[index];
}

bool TermEnumeration::getDomain(TypeNode tn, std::vector<Node>& dom)
{
  if (d_qbi == nullptr || !d_qbi->mayComplete(tn))
  {
    return false;
  }
  for (unsigned i = 0;; ++i)
  {
    Node t = getEnumerateTerm(tn, i);
    if (t.isNull())
    {
      return true;
    }
    dom.push_back(t);
  }
}

}  // namespace tovra::internal::theory::quantifiers
