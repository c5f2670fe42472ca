#include "theory/type_enumerator.h"

#include <sstream>
#include <utility>

#include "theory/arith/type_enumerator.h"
#include "theory/arrays/type_enumerator.h"
#include "theory/booleans/type_enumerator.h"
#include "theory/builtin/type_enumerator.h"
#include "theory/bv/type_enumerator.h"
#include "theory/datatypes/type_enumerator.h"
#include "theory/fp/type_enumerator.h"
#include "theory/sets/type_enumerator.h"
#include "theory/uf/function_enumerator.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory {

namespace {

std::string noMoreValuesMessage(const TypeNode& type)
{
  std::stringstream ss;
  ss << "No more values for type `" << type << "'";
  return ss.str();
}

/** The enumerators of theories that do not exist yet. */
[[noreturn]] void enumeratorNotYetSupported(const TypeNode& type)
{
  std::stringstream ss;
  ss << "enumerating the values of type " << type;
  throwNotYetSupported(ss.str());
}

}  // namespace

NoMoreValuesException::NoMoreValuesException(const TypeNode& type)
    : Exception(noMoreValuesMessage(type))
{
}

TypeEnumerator::TypeEnumerator(const TypeNode& type,
                               TypeEnumeratorProperties* tep)
    : d_te(mkTypeEnumerator(type, tep))
{
}

TypeEnumerator::TypeEnumerator(std::unique_ptr<TypeEnumeratorInterface> te)
    : d_te(std::move(te))
{
}

TypeEnumerator::TypeEnumerator(const TypeEnumerator& te)
    : d_te(te.d_te->clone())
{
}

TypeEnumerator& TypeEnumerator::operator=(const TypeEnumerator& te)
{
  if (this != &te)
  {
    d_te = te.d_te->clone();
  }
  return *this;
}

TypeEnumerator::~TypeEnumerator() {}

std::unique_ptr<TypeEnumeratorInterface> TypeEnumerator::mkTypeEnumerator(
    const TypeNode& type, TypeEnumeratorProperties* tep)
{
  switch (type.getKind())
  {
    case kind::TYPE_CONSTANT:
      switch (type.getConst<TypeConstant>())
      {
        case BOOLEAN_TYPE:
          return std::make_unique<booleans::BooleanEnumerator>(type, tep);
        case REAL_TYPE:
          return std::make_unique<arith::RationalEnumerator>(type, tep);
        case INTEGER_TYPE:
          return std::make_unique<arith::IntegerEnumerator>(type, tep);
        case ROUNDINGMODE_TYPE:
          return std::make_unique<fp::RoundingModeEnumerator>(type, tep);
        case STRING_TYPE:
        case REGEXP_TYPE: enumeratorNotYetSupported(type);
        default: break;
      }
      break;
    case kind::FUNCTION_TYPE:
      return std::make_unique<uf::FunctionEnumerator>(type, tep);
    case kind::SORT_TYPE:
    case kind::INSTANTIATED_SORT_TYPE:
      return std::make_unique<builtin::UninterpretedSortEnumerator>(type, tep);
    case kind::ARRAY_TYPE:
      return std::make_unique<arrays::ArrayEnumerator>(type, tep);
    case kind::DATATYPE_TYPE:
    case kind::PARAMETRIC_DATATYPE:
    case kind::TUPLE_TYPE:
    case kind::NULLABLE_TYPE:
      return std::make_unique<datatypes::DatatypesEnumerator>(type, tep);
    case kind::BITVECTOR_TYPE:
      return std::make_unique<bv::BitVectorEnumerator>(type, tep);
    case kind::FLOATINGPOINT_TYPE:
      return std::make_unique<fp::FloatingPointEnumerator>(type, tep);
    case kind::SET_TYPE:
      return std::make_unique<sets::SetEnumerator>(type, tep);
    case kind::FINITE_FIELD_TYPE:
    case kind::BAG_TYPE:
    case kind::SEQUENCE_TYPE: enumeratorNotYetSupported(type);
    default: break;
  }
  Unhandled() << "No type enumerator for type `" << type << "'";
}

}  // namespace tovra::internal::theory
