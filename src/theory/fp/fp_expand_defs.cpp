#include "theory/fp/fp_expand_defs.h"

#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "expr/sort_to_term.h"
#include "util/floating_point_to_bv.h"

namespace tovra::internal::theory::fp {

Node FpExpandDefs::minMaxUF(TNode n)
{
  Kind k = n.getKind();
  SkolemId id = k == kind::FLOATINGPOINT_MIN || k == kind::FLOATINGPOINT_MIN_TOTAL
                    ? SkolemId::FP_MIN_ZERO
                    : SkolemId::FP_MAX_ZERO;
  Node f = d_nm->getSkolemManager()->mkSkolemFunction(
      id, d_nm->mkConst(SortToTerm(n.getType())));
  return d_nm->mkNode(kind::APPLY_UF, f, n[0], n[1]);
}

Node FpExpandDefs::toUbvSbvUF(TNode n)
{
  SkolemId id = n.getKind() == kind::FLOATINGPOINT_TO_SBV ? SkolemId::FP_TO_SBV
                                                          : SkolemId::FP_TO_UBV;
  Node f = d_nm->getSkolemManager()->mkSkolemFunction(
      id,
      std::vector<Node>{d_nm->mkConst(SortToTerm(n[1].getType())),
                        d_nm->mkConst(SortToTerm(n.getType()))});
  return d_nm->mkNode(kind::APPLY_UF, f, n[0], n[1]);
}

Node FpExpandDefs::toRealUF(TNode n)
{
  Node f = d_nm->getSkolemManager()->mkSkolemFunction(
      SkolemId::FP_TO_REAL, d_nm->mkConst(SortToTerm(n[0].getType())));
  return d_nm->mkNode(kind::APPLY_UF, f, n[0]);
}

Node FpExpandDefs::expandDefinition(Node n)
{
  switch (n.getKind())
  {
    case kind::FLOATINGPOINT_MIN:
      return d_nm->mkNode(
          kind::FLOATINGPOINT_MIN_TOTAL, n[0], n[1], minMaxUF(n));
    case kind::FLOATINGPOINT_MAX:
      return d_nm->mkNode(
          kind::FLOATINGPOINT_MAX_TOTAL, n[0], n[1], minMaxUF(n));
    case kind::FLOATINGPOINT_TO_UBV:
    {
      uint32_t w = n.getOperator().getConst<FloatingPointToUBV>();
      return d_nm->mkNode(d_nm->mkConst(FloatingPointToUBVTotal(w)),
                          {n[0], n[1], toUbvSbvUF(n)});
    }
    case kind::FLOATINGPOINT_TO_SBV:
    {
      uint32_t w = n.getOperator().getConst<FloatingPointToSBV>();
      return d_nm->mkNode(d_nm->mkConst(FloatingPointToSBVTotal(w)),
                          {n[0], n[1], toUbvSbvUF(n)});
    }
    case kind::FLOATINGPOINT_TO_REAL:
      return d_nm->mkNode(
          kind::FLOATINGPOINT_TO_REAL_TOTAL, n[0], toRealUF(n));
    default: return Node::null();
  }
}

}  // namespace tovra::internal::theory::fp
