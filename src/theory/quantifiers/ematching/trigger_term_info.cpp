#include "theory/quantifiers/ematching/trigger_term_info.h"

#include "theory/quantifiers/term_util.h"

namespace tovra::internal::theory::quantifiers::inst {

void TriggerTermInfo::init(Node q, Node n, int32_t reqPol, Node reqPolEq)
{
  if (d_instConstants.empty())
  {
    TermUtil::computeInstConstContainsForQuant(q, n, d_instConstants);
  }
  if (d_requiredPolarity == 0)
  {
    d_requiredPolarity = reqPol;
    d_requiredEqTerm = reqPolEq;
  }
  d_weight = getTriggerWeight(n);
}

bool TriggerTermInfo::isAtomicTrigger(Node n)
{
  return isAtomicTriggerKind(n.getKind());
}

bool TriggerTermInfo::isAtomicTriggerKind(Kind k)
{
  switch (k)
  {
    case kind::APPLY_UF:
    case kind::HO_APPLY:
    case kind::BITVECTOR_UBV_TO_INT:
    case kind::INT_TO_BITVECTOR:
    case kind::SELECT:
    case kind::STORE:
    case kind::APPLY_CONSTRUCTOR:
    case kind::APPLY_SELECTOR:
    case kind::APPLY_TESTER:
    case kind::SEP_PTO:
    case kind::SET_UNION:
    case kind::SET_INTER:
    case kind::SET_MINUS:
    case kind::SET_SUBSET:
    case kind::SET_MEMBER:
    case kind::SET_SINGLETON:
    case kind::STRING_LENGTH:
    case kind::SEQ_NTH: return true;
    default: return false;
  }
}

bool TriggerTermInfo::isRelationalTrigger(Node n)
{
  return isRelationalTriggerKind(n.getKind());
}

bool TriggerTermInfo::isRelationalTriggerKind(Kind k)
{
  return k == kind::EQUAL || k == kind::GEQ;
}

bool TriggerTermInfo::isUsableRelationTrigger(Node n)
{
  bool hasPol, pol;
  Node lit;
  return isUsableRelationTrigger(n, hasPol, pol, lit);
}

bool TriggerTermInfo::isUsableRelationTrigger(Node n,
                                              bool& hasPol,
                                              bool& pol,
                                              Node& lit)
{
  hasPol = false;
  pol = n.getKind() != kind::NOT;
  lit = pol ? n : n[0];
  if (lit.getKind() == kind::EQUAL && lit[1].getType().isBoolean()
      && lit[1].isConst())
  {
    hasPol = true;
    pol = lit[1].getConst<bool>() ? pol : !pol;
    lit = lit[0];
  }
  bool isRel = (lit.getKind() == kind::EQUAL && lit[0].getType().isRealOrInt())
               || lit.getKind() == kind::GEQ;
  if (!isRel)
  {
    return false;
  }
  if (lit[0].getKind() == kind::INST_CONSTANT
      && !TermUtil::hasInstConstAttr(lit[1]))
  {
    return true;
  }
  return lit[1].getKind() == kind::INST_CONSTANT
         && !TermUtil::hasInstConstAttr(lit[0]);
}

bool TriggerTermInfo::isSimpleTrigger(Node n)
{
  Node t = n.getKind() == kind::NOT ? n[0] : n;
  if (t.getKind() == kind::EQUAL && !TermUtil::hasInstConstAttr(t[1]))
  {
    t = t[0];
  }
  if (!isAtomicTrigger(t))
  {
    return false;
  }
  for (const Node& c : t)
  {
    if (c.getKind() != kind::INST_CONSTANT && TermUtil::hasInstConstAttr(c))
    {
      return false;
    }
  }
  return !(t.getKind() == kind::HO_APPLY
           && t[0].getKind() == kind::INST_CONSTANT);
}

int32_t TriggerTermInfo::getTriggerWeight(Node n)
{
  if (n.getKind() == kind::APPLY_UF)
  {
    return 0;
  }
  if (isAtomicTrigger(n) || isUsableRelationTrigger(n))
  {
    return 1;
  }
  return 2;
}

}  // namespace tovra::internal::theory::quantifiers::inst
