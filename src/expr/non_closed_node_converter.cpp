#include "expr/non_closed_node_converter.h"

#include "expr/array_store_all.h"
#include "expr/node_algorithm.h"
#include "expr/skolem_manager.h"
#include "options/options.h"
#include "smt/env.h"
#include "theory/strings/theory_strings_utils.h"
#include "theory/uf/function_const.h"

namespace tovra::internal {

NonClosedNodeConverter::NonClosedNodeConverter(Env& env)
    : EnvObj(env), NodeConverter(env.getNodeManager())
{
  getNonClosedKinds(env, d_nonClosedKindSet);
}

NonClosedNodeConverter::~NonClosedNodeConverter() {}

Node NonClosedNodeConverter::postConvert(Node n)
{
  Kind k = n.getKind();
  if (d_nonClosedKindSet.find(k) != d_nonClosedKindSet.end())
  {
    return purify(n);
  }
  if (k == kind::STORE_ALL)
  {
    // Reached only with the experimental array features on: closed exactly
    // when its default value is.
    Node value = n.getConst<ArrayStoreAll>().getValue();
    return convert(value) == value ? n : purify(n);
  }
  Node equiv;
  if (k == kind::FUNCTION_ARRAY_CONST)
  {
    equiv = theory::uf::FunctionConst::toLambda(n);
  }
  else if (k == kind::CONST_SEQUENCE)
  {
    equiv = theory::strings::utils::mkConcatForConstSequence(n);
  }
  if (!equiv.isNull() && equiv != n)
  {
    Node converted = convert(equiv);
    if (converted != equiv)
    {
      return converted;
    }
  }
  return n;
}

Node NonClosedNodeConverter::purify(const Node& n)
{
  Node sk = SkolemManager::mkPurifySkolem(n);
  d_introducedSkolems.push_back(sk);
  return sk;
}

void NonClosedNodeConverter::getNonClosedKinds(const Env& env,
                                               std::unordered_set<Kind>& ncks)
{
  if (!env.getOptions().arrays.arraysExp)
  {
    ncks.insert(kind::STORE_ALL);
  }
  ncks.insert(kind::CODATATYPE_BOUND_VARIABLE);
  ncks.insert(kind::UNINTERPRETED_SORT_VALUE);
  ncks.insert(kind::WITNESS);
  ncks.insert(kind::REAL_ALGEBRAIC_NUMBER);
}

bool NonClosedNodeConverter::isClosed(Env& env, const Node& n)
{
  // The kinds whose payload may also hide a non-closed value.
  std::unordered_set<Kind> ncks{
      kind::STORE_ALL, kind::CONST_SEQUENCE, kind::FUNCTION_ARRAY_CONST};
  getNonClosedKinds(env, ncks);
  if (!expr::hasSubtermKinds(ncks, n))
  {
    return true;
  }
  NonClosedNodeConverter nncc(env);
  return nncc.convert(n) == n;
}

}  // namespace tovra::internal
