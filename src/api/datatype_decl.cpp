#include <ostream>
#include <sstream>

#include "api/api_checks.h"
#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/node_manager.h"
#include "tovra/tovra_datatype_decl.h"
#include "tovra/tovra_term_manager.h"

namespace tovra {

DatatypeConstructorDecl::DatatypeConstructorDecl() : d_tm(nullptr), d_ctor() {}

DatatypeConstructorDecl::DatatypeConstructorDecl(TermManager* tm,
                                                 const std::string& name)
    : d_tm(tm), d_ctor(std::make_shared<internal::DTypeConstructor>(name, 1))
{
}

DatatypeConstructorDecl::~DatatypeConstructorDecl() {}

bool DatatypeConstructorDecl::operator==(
    const DatatypeConstructorDecl& decl) const
{
  TOVRA_API_CHECK_NOT_NULL(
      "bool tovra::DatatypeConstructorDecl::operator==(const "
      "DatatypeConstructorDecl &) const");
  return d_ctor == decl.d_ctor;
}

void DatatypeConstructorDecl::addSelector(const std::string& name,
                                          const Sort& sort)
{
  TOVRA_API_CHECK_NOT_NULL(
      "void tovra::DatatypeConstructorDecl::addSelector(const std::string &, "
      "const Sort &)");
  TOVRA_API_ARG_CHECK_NOT_NULL(sort, "sort");
  TOVRA_API_CHECK(d_tm->isSameAs(sort.d_tm))
      << "Given sort is not associated with the term manager this object is "
         "associated with";
  TOVRA_API_TRY_CATCH_BEGIN;
  d_ctor->addArg(name, *sort.d_type);
  TOVRA_API_TRY_CATCH_END;
}

void DatatypeConstructorDecl::addSelectorSelf(const std::string& name)
{
  TOVRA_API_CHECK_NOT_NULL(
      "void tovra::DatatypeConstructorDecl::addSelectorSelf(const std::string "
      "&)");
  TOVRA_API_TRY_CATCH_BEGIN;
  d_ctor->addArgSelf(name);
  TOVRA_API_TRY_CATCH_END;
}

void DatatypeConstructorDecl::addSelectorUnresolved(
    const std::string& name, const std::string& datatypeName)
{
  TOVRA_API_CHECK_NOT_NULL(
      "void tovra::DatatypeConstructorDecl::addSelectorUnresolved(const "
      "std::string &, const std::string &)");
  TOVRA_API_TRY_CATCH_BEGIN;
  d_ctor->addArg(
      name, d_tm->getNodeManager()->mkUnresolvedDatatypeSort(datatypeName, 0));
  TOVRA_API_TRY_CATCH_END;
}

bool DatatypeConstructorDecl::isNull() const { return isNullHelper(); }

bool DatatypeConstructorDecl::isNullHelper() const { return d_ctor == nullptr; }

bool DatatypeConstructorDecl::isResolved() const
{
  return d_ctor == nullptr || d_ctor->isResolved();
}

std::string DatatypeConstructorDecl::toString() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "std::string tovra::DatatypeConstructorDecl::toString() const");
  TOVRA_API_TRY_CATCH_BEGIN;
  std::stringstream ss;
  ss << *d_ctor;
  return ss.str();
  TOVRA_API_TRY_CATCH_END;
}

std::ostream& operator<<(std::ostream& out, const DatatypeConstructorDecl& ctor)
{
  return out << ctor.toString();
}

std::ostream& operator<<(std::ostream& out,
                         const std::vector<DatatypeConstructorDecl>& vector)
{
  out << "[";
  for (size_t i = 0, n = vector.size(); i < n; ++i)
  {
    out << (i == 0 ? "" : ", ") << vector[i];
  }
  return out << "]";
}

DatatypeDecl::DatatypeDecl() : d_tm(nullptr), d_dtype() {}

DatatypeDecl::DatatypeDecl(TermManager* tm,
                           const std::string& name,
                           bool isCoDatatype)
    : d_tm(tm), d_dtype(std::make_shared<internal::DType>(name, isCoDatatype))
{
}

DatatypeDecl::DatatypeDecl(TermManager* tm,
                           const std::string& name,
                           const std::vector<Sort>& params,
                           bool isCoDatatype)
    : d_tm(tm),
      d_dtype(std::make_shared<internal::DType>(
          name, Sort::sortVectorToTypeNodes(params), isCoDatatype))
{
}

DatatypeDecl::~DatatypeDecl() {}

bool DatatypeDecl::operator==(const DatatypeDecl& decl) const
{
  TOVRA_API_CHECK_NOT_NULL(
      "bool tovra::DatatypeDecl::operator==(const DatatypeDecl &) const");
  return d_dtype == decl.d_dtype;
}

void DatatypeDecl::addConstructor(const DatatypeConstructorDecl& ctor)
{
  TOVRA_API_CHECK_NOT_NULL(
      "void tovra::DatatypeDecl::addConstructor(const DatatypeConstructorDecl "
      "&)");
  TOVRA_API_ARG_CHECK_NOT_NULL(ctor, "ctor");
  TOVRA_API_CHECK(d_tm->isSameAs(ctor.d_tm))
      << "Given datatype constructor declaration is not associated with the "
         "term manager this object is associated with";
  TOVRA_API_TRY_CATCH_BEGIN;
  d_dtype->addConstructor(ctor.d_ctor);
  TOVRA_API_TRY_CATCH_END;
}

size_t DatatypeDecl::getNumConstructors() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "size_t tovra::DatatypeDecl::getNumConstructors() const");
  return d_dtype->getNumConstructors();
}

bool DatatypeDecl::isParametric() const
{
  TOVRA_API_CHECK_NOT_NULL("bool tovra::DatatypeDecl::isParametric() const");
  return d_dtype->isParametric();
}

bool DatatypeDecl::isNull() const { return isNullHelper(); }

bool DatatypeDecl::isNullHelper() const { return d_dtype == nullptr; }

bool DatatypeDecl::isResolved() const
{
  if (d_dtype == nullptr)
  {
    return true;
  }
  for (const auto& ctor : d_dtype->getConstructors())
  {
    if (ctor->isResolved())
    {
      return true;
    }
  }
  return false;
}

internal::DType& DatatypeDecl::getDatatype() const { return *d_dtype; }

std::string DatatypeDecl::toString() const
{
  TOVRA_API_CHECK_NOT_NULL("std::string tovra::DatatypeDecl::toString() const");
  TOVRA_API_TRY_CATCH_BEGIN;
  std::stringstream ss;
  ss << *d_dtype;
  return ss.str();
  TOVRA_API_TRY_CATCH_END;
}

std::string DatatypeDecl::getName() const
{
  TOVRA_API_CHECK_NOT_NULL("std::string tovra::DatatypeDecl::getName() const");
  return d_dtype->getName();
}

std::ostream& operator<<(std::ostream& out, const DatatypeDecl& dtdecl)
{
  return out << dtdecl.toString();
}

}  // namespace tovra
