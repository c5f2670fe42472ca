// Bound variables that are the same every time they are asked for with the
// same purpose, cache value and type.
#ifndef TOVRA__EXPR__BOUND_VAR_MANAGER_H
#define TOVRA__EXPR__BOUND_VAR_MANAGER_H

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "expr/node.h"
#include "expr/type_node.h"

namespace tovra::internal {

class NodeManager;

/** The purposes of bound variables; each user has its own. */
enum class BoundVarId : uint32_t
{
  ARITH_REAL_ALG_NUM = 1,
  ARITH_TRANSCENDENTAL_INV = 2,
  ARRAYS_EQ_RANGE = 3,
  BAGS_FIRST_INDEX = 4,
  BAGS_SECOND_INDEX = 5,
  SETS_FIRST_INDEX = 6,
  STRINGS_RE_ELIM_CONCAT_INDEX = 7,
  STRINGS_RE_ELIM_STAR_INDEX = 8,
  STRINGS_INDEX = 9,
  STRINGS_LENGTH = 10,
  STRINGS_REG_EXP_EQ = 11,
  STRINGS_SKELETON = 12,
  UF_FUNCTION_CONST_LAMBDA = 14,
  ELIM_SHADOW = 15,
  QUANT_DT_SPLIT = 17,
  QUANT_REW_MINISCOPE = 18,
  QUANT_REW_PRENEX = 19,
  SYGUS_BUILTIN_FREE_VAR = 20,
  VALID_WITNESS = 21,
};

class BoundVarManager
{
 public:
  BoundVarManager();
  ~BoundVarManager();
  BoundVarManager(const BoundVarManager&) = delete;
  BoundVarManager& operator=(const BoundVarManager&) = delete;

  /** The bound variable of the key, made on first request. */
  Node mkBoundVar(BoundVarId id, const Node& cacheVal, const TypeNode& type);
  /** The same variable; (re)names it on every call. */
  Node mkBoundVar(BoundVarId id,
                  const Node& cacheVal,
                  const std::string& name,
                  const TypeNode& type);
  static void setNameAttr(const Node& v, const std::string& name);

  static Node getCacheValue(TNode a, TNode b);
  static Node getCacheValue(TNode a, TNode b, TNode c);
  static Node getCacheValue(TNode a, TNode b, uint64_t i);
  /** SEXPR(a, b, c, i). */
  static Node getCacheValue(TNode a, TNode b, TNode c, uint64_t i);
  static Node getCacheValue(NodeManager* nm, uint64_t i);
  static Node getCacheValue(TNode a, uint64_t i);

 private:
  std::map<std::tuple<BoundVarId, TypeNode, Node>, Node> d_cache;
};

}  // namespace tovra::internal

#endif
