#include "theory/term_context.h"

#include "expr/node_algorithm.h"
#include "options/theory_of_mode.h"
#include "theory/theory.h"
#include "util/fatal_stream.h"

namespace tovra::internal {

uint32_t TermContext::computeValueOp(TNode, uint32_t tval) const
{
  return tval;
}

uint32_t RtfTermContext::initialValue() const { return 0; }

uint32_t RtfTermContext::computeValue(TNode t, uint32_t tval, size_t) const
{
  if (t.isClosure())
  {
    return tval | 1u;
  }
  if (tval < 2 && hasNestedTermChildren(t))
  {
    return tval + 2;
  }
  return tval;
}

uint32_t RtfTermContext::getValue(bool inQuant, bool inTerm)
{
  return (inQuant ? 1u : 0u) + 2u * (inTerm ? 1u : 0u);
}

void RtfTermContext::getFlags(uint32_t val, bool& inQuant, bool& inTerm)
{
  inQuant = (val & 1u) != 0;
  inTerm = val >= 2;
}

bool RtfTermContext::hasNestedTermChildren(TNode t)
{
  Kind k = t.getKind();
  switch (k)
  {
    case kind::EQUAL:
    case kind::BITVECTOR_EAGER_ATOM:
    case kind::SEP_STAR:
    case kind::SEP_WAND:
    case kind::SEP_LABEL: return false;
    default: break;
  }
  return theory::kindToTheoryId(k) != theory::THEORY_BOOL;
}

uint32_t InQuantTermContext::initialValue() const { return 0; }

uint32_t InQuantTermContext::computeValue(TNode t,
                                          uint32_t tval,
                                          size_t) const
{
  return t.isClosure() ? 1 : tval;
}

uint32_t InQuantTermContext::getValue(bool inQuant) { return inQuant ? 1 : 0; }

bool InQuantTermContext::inQuant(uint32_t val) { return val == 1; }

uint32_t PolarityTermContext::initialValue() const { return 2; }

namespace {

uint32_t flipPolarity(uint32_t val) { return val == 0 ? 0 : 3 - val; }

}  // namespace

uint32_t PolarityTermContext::computeValue(TNode t,
                                           uint32_t tval,
                                           size_t index) const
{
  switch (t.getKind())
  {
    case kind::NOT: return flipPolarity(tval);
    case kind::AND:
    case kind::OR:
    case kind::SEP_STAR: return tval;
    case kind::IMPLIES: return index == 0 ? flipPolarity(tval) : tval;
    case kind::ITE: return index == 0 ? 0 : tval;
    case kind::FORALL: return index == 1 ? tval : 0;
    default: return 0;
  }
}

uint32_t PolarityTermContext::getValue(bool hasPol, bool pol)
{
  return hasPol ? (pol ? 2 : 1) : 0;
}

void PolarityTermContext::getFlags(uint32_t val, bool& hasPol, bool& pol)
{
  hasPol = val != 0;
  pol = val == 2;
}

uint32_t TheoryLeafTermContext::initialValue() const { return 0; }

uint32_t TheoryLeafTermContext::computeValue(TNode t,
                                             uint32_t tval,
                                             size_t) const
{
  theory::TheoryId tid = theory::Theory::theoryOf(
      t, options::TheoryOfMode::Type, theory::THEORY_UF);
  return tid == d_theoryId ? tval : 1;
}

uint32_t BoolSkeletonTermContext::initialValue() const { return 0; }

uint32_t BoolSkeletonTermContext::computeValue(TNode t,
                                               uint32_t tval,
                                               size_t) const
{
  if (tval != 0)
  {
    return 1;
  }
  return expr::isBooleanConnective(t) ? 0 : 1;
}

uint32_t WithinKindTermContext::initialValue() const { return 0; }

uint32_t WithinKindTermContext::computeValue(TNode t,
                                             uint32_t tval,
                                             size_t) const
{
  if (tval != 0)
  {
    return 1;
  }
  return t.getKind() == d_kind ? 1 : 0;
}

WithinPathTermContext::WithinPathTermContext(const std::vector<size_t>& path)
    : d_path(path)
{
  AlwaysAssert(!d_path.empty()) << "a path term context needs a path";
}

uint32_t WithinPathTermContext::initialValue() const { return 1; }

uint32_t WithinPathTermContext::computeValue(TNode,
                                             uint32_t tval,
                                             size_t index) const
{
  if (tval == 0)
  {
    return 0;
  }
  size_t j = (tval - 1) % d_path.size();
  return d_path[j] == index ? tval + 1 : 0;
}

}  // namespace tovra::internal
