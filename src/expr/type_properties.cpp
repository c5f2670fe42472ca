#include "expr/type_properties.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "expr/dtype.h"
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "theory/arrays/arrays_properties.h"
#include "theory/bags/bags_properties.h"
#include "theory/builtin/sort_properties.h"
#include "theory/bv/bitvector_properties.h"
#include "theory/datatypes/constructor_properties.h"
#include "theory/ff/finite_field_properties.h"
#include "theory/fp/floating_point_properties.h"
#include "theory/sets/sets_properties.h"
#include "theory/strings/sequence_properties.h"
#include "theory/uf/function_properties.h"
#include "util/exception.h"
#include "util/fatal_stream.h"
#include "util/rational.h"
#include "util/rounding_mode.h"
#include "util/string.h"

// Types can be nested as deeply as terms, so the walks over component types
// below keep their own stacks.

namespace tovra::internal::kind {

namespace {

/** Bit i is set when the type constant i is well founded. */
constexpr uint32_t s_wellFoundedTypeConstants = 0xFC;

bool isDatatypeKind(Kind k)
{
  return k == kind::DATATYPE_TYPE || k == kind::PARAMETRIC_DATATYPE
         || k == kind::TUPLE_TYPE || k == kind::NULLABLE_TYPE;
}

/** How many leading children of type its cardinality is made from. */
uint32_t numCardinalityComponents(const TypeNode& type)
{
  switch (type.getKind())
  {
    case kind::FUNCTION_TYPE:
    case kind::SELECTOR_TYPE:
    case kind::TESTER_TYPE:
    case kind::UPDATER_TYPE:
    case kind::ARRAY_TYPE:
    case kind::SET_TYPE: return type.getNumChildren();
    // All but the range: the constructed datatype.
    case kind::CONSTRUCTOR_TYPE: return type.getNumChildren() - 1;
    default: return 0;
  }
}

/** The cardinality of type, given those of its components. */
Cardinality cardinalityOf(const TypeNode& type,
                          const std::vector<Cardinality>& comps)
{
  Kind k = type.getKind();
  switch (k)
  {
    case kind::SORT_TYPE:
    case kind::INSTANTIATED_SORT_TYPE:
    case kind::ABSTRACT_TYPE: return Cardinality::INTEGERS;
    case kind::TYPE_CONSTANT:
      return getCardinality(type.getConst<TypeConstant>());
    case kind::FUNCTION_TYPE:
    case kind::SELECTOR_TYPE:
    case kind::TESTER_TYPE:
    case kind::UPDATER_TYPE:
      return theory::uf::FunctionProperties::computeCardinality(type, comps);
    case kind::BITVECTOR_TYPE:
      return theory::bv::BitVectorProperties::computeCardinality(type);
    case kind::FINITE_FIELD_TYPE:
      return theory::ff::FiniteFieldProperties::computeCardinality(type);
    case kind::FLOATINGPOINT_TYPE:
      return theory::fp::FloatingPointProperties::computeCardinality(type);
    case kind::ARRAY_TYPE:
      return theory::arrays::ArraysProperties::computeCardinality(comps[0],
                                                                  comps[1]);
    case kind::CONSTRUCTOR_TYPE:
      return theory::datatypes::ConstructorProperties::computeCardinality(
          comps);
    case kind::SET_TYPE:
      return theory::sets::SetsProperties::computeCardinality(comps[0]);
    case kind::BAG_TYPE:
      return theory::bags::BagsProperties::computeCardinality(type);
    case kind::SEQUENCE_TYPE:
      return theory::strings::SequenceProperties::computeCardinality(type);
    default: break;
  }
  if (isDatatypeKind(k))
  {
    return type.getDType().getCardinality(type);
  }
  InternalError() << "A theory kinds file did not provide a cardinality "
                  << "or cardinality computer for type:\n"
                  << type << "\nof kind " << toString(k);
}

/**
 * Decides the well-foundedness of type from its kind alone. Returns false
 * when the type is well founded exactly when all its children are.
 */
bool wellFoundedByKind(const TypeNode& type, bool& result)
{
  Kind k = type.getKind();
  switch (k)
  {
    case kind::SORT_TYPE:
    case kind::INSTANTIATED_SORT_TYPE:
    case kind::BITVECTOR_TYPE:
    case kind::FINITE_FIELD_TYPE:
    case kind::FLOATINGPOINT_TYPE: result = true; return true;
    case kind::TYPE_CONSTANT:
      result = isWellFounded(type.getConst<TypeConstant>());
      return true;
    // Functions need every argument and the range, arrays the index and
    // then the element, sets, bags and sequences their element.
    case kind::FUNCTION_TYPE:
    case kind::ARRAY_TYPE:
    case kind::SET_TYPE:
    case kind::BAG_TYPE:
    case kind::SEQUENCE_TYPE: return false;
    default: break;
  }
  if (isDatatypeKind(k))
  {
    result = type.getDType().isWellFounded();
    return true;
  }
  InternalError() << "A theory kinds file did not provide a well-foundedness "
                  << "or well-foundedness computer for type:\n"
                  << type << "\nof kind " << toString(k);
}

/** The ground term of a type that is neither a function nor an array type. */
Node groundTermByKind(const TypeNode& type)
{
  Kind k = type.getKind();
  switch (k)
  {
    case kind::SORT_TYPE:
    case kind::INSTANTIATED_SORT_TYPE:
      return theory::builtin::SortProperties::mkGroundTerm(type);
    case kind::TYPE_CONSTANT:
      return mkGroundTerm(type.getNodeManager(),
                          type.getConst<TypeConstant>());
    case kind::BITVECTOR_TYPE:
    case kind::FINITE_FIELD_TYPE:
    case kind::FLOATINGPOINT_TYPE:
      // The first value of the type's enumerator.
      throwNotYetSupported("type enumerators");
    case kind::SET_TYPE:
      return theory::sets::SetsProperties::mkGroundTerm(type);
    case kind::BAG_TYPE:
      return theory::bags::BagsProperties::mkGroundTerm(type);
    case kind::SEQUENCE_TYPE:
      return theory::strings::SequenceProperties::mkGroundTerm(type);
    default: break;
  }
  if (isDatatypeKind(k))
  {
    return type.getDType().mkGroundTerm(type);
  }
  InternalError() << "A theory kinds file did not provide a ground term "
                  << "or ground term computer for type:\n"
                  << type << "\nof kind " << toString(k);
}

}  // namespace

Cardinality getCardinality(const TypeNode& type)
{
  // Post-order over the components; a shared component is computed once.
  std::unordered_map<TypeNode, Cardinality, TypeNodeHashFunction> done;
  std::vector<std::pair<TypeNode, bool>> stack;
  stack.emplace_back(type, false);
  while (!stack.empty())
  {
    TypeNode t = stack.back().first;
    uint32_t n = numCardinalityComponents(t);
    if (done.find(t) != done.end())
    {
      stack.pop_back();
      continue;
    }
    if (!stack.back().second && n > 0)
    {
      stack.back().second = true;
      for (uint32_t i = 0; i < n; ++i)
      {
        if (done.find(t[i]) == done.end())
        {
          stack.emplace_back(t[i], false);
        }
      }
      continue;
    }
    stack.pop_back();
    std::vector<Cardinality> comps;
    for (uint32_t i = 0; i < n; ++i)
    {
      comps.push_back(done.at(t[i]));
    }
    done.emplace(t, cardinalityOf(t, comps));
  }
  return done.at(type);
}

Cardinality getCardinality(TypeConstant tc)
{
  switch (tc)
  {
    case BOOLEAN_TYPE: return Cardinality(int32_t{2});
    case REAL_TYPE: return Cardinality::REALS;
    case ROUNDINGMODE_TYPE: return Cardinality(int32_t{5});
    case BUILTIN_OPERATOR_TYPE:
    case SEXPR_TYPE:
    case INTEGER_TYPE:
    case STRING_TYPE:
    case REGEXP_TYPE:
    case BOUND_VAR_LIST_TYPE:
    case INST_PATTERN_TYPE:
    case INST_PATTERN_LIST_TYPE: return Cardinality::INTEGERS;
    default: break;
  }
  InternalError() << "No cardinality known for type constant " << tc;
}

bool isWellFounded(const TypeNode& type)
{
  // Children are asked in order, and only until one is not well founded.
  std::unordered_map<TypeNode, bool, TypeNodeHashFunction> done;
  struct Frame
  {
    TypeNode d_type;
    uint32_t d_next;
  };
  bool result;
  if (wellFoundedByKind(type, result))
  {
    return result;
  }
  std::vector<Frame> stack{Frame{type, 0}};
  // Whether the last type finished (or read from done) is well founded.
  bool last = true;
  bool haveLast = false;
  while (!stack.empty())
  {
    Frame& f = stack.back();
    if (haveLast)
    {
      haveLast = false;
      if (!last)
      {
        done.emplace(f.d_type, false);
        stack.pop_back();
        haveLast = true;
        continue;
      }
    }
    if (f.d_next == f.d_type.getNumChildren())
    {
      done.emplace(f.d_type, true);
      stack.pop_back();
      last = true;
      haveLast = true;
      continue;
    }
    TypeNode c = f.d_type[f.d_next++];
    auto it = done.find(c);
    if (it != done.end())
    {
      last = it->second;
      haveLast = true;
    }
    else if (wellFoundedByKind(c, last))
    {
      done.emplace(c, last);
      haveLast = true;
    }
    else
    {
      stack.push_back(Frame{c, 0});
    }
  }
  return last;
}

bool isWellFounded(TypeConstant tc)
{
  if (tc >= LAST_TYPE)
  {
    InternalError() << "No well-foundedness status known for type constant: "
                    << tc;
  }
  return (s_wellFoundedTypeConstants >> tc) & 1;
}

Node mkGroundTerm(const TypeNode& type)
{
  // A function takes the ground term of its range, an array that of its
  // element: walk down that chain, then build the terms back up.
  std::vector<TypeNode> chain;
  TypeNode t = type;
  while (t.isFunction() || t.isArray())
  {
    chain.push_back(t);
    t = t.isFunction() ? t.getRangeType() : t.getArrayConstituentType();
  }
  Node gt = groundTermByKind(t);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
  {
    gt = it->isFunction()
             ? theory::uf::FunctionProperties::mkGroundTerm(*it, gt)
             : theory::arrays::ArraysProperties::mkGroundTerm(*it, gt);
  }
  return gt;
}

Node mkGroundTerm(NodeManager* nm, TypeConstant tc)
{
  switch (tc)
  {
    case BOOLEAN_TYPE: return nm->mkConst(false);
    case REAL_TYPE: return nm->mkConstReal(Rational(int32_t{0}));
    case INTEGER_TYPE: return nm->mkConstInt(Rational(int32_t{0}));
    case ROUNDINGMODE_TYPE:
      return nm->mkConst(RoundingMode::ROUND_NEAREST_TIES_TO_EVEN);
    case STRING_TYPE: return nm->mkConst(String(""));
    case REGEXP_TYPE:
      return NodeBuilder(nm, kind::REGEXP_NONE).constructNode();
    case BUILTIN_OPERATOR_TYPE:
    case SEXPR_TYPE:
    case BOUND_VAR_LIST_TYPE:
    case INST_PATTERN_TYPE:
    case INST_PATTERN_LIST_TYPE: Unhandled() << toString(tc);
    default: break;
  }
  InternalError() << "No ground term known for type constant: " << tc;
}

}  // namespace tovra::internal::kind
