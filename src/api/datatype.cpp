#include <ostream>
#include <sstream>

#include "api/api_checks.h"
#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/dtype_selector.h"
#include "expr/node_manager.h"
#include "tovra/tovra_datatype.h"
#include "tovra/tovra_term_manager.h"
#include "util/cardinality_class.h"

namespace tovra {

namespace {

/** The hash of a view: the identity of its private copy. */
template <class T>
size_t identityHash(const std::shared_ptr<T>& p)
{
  return p == nullptr ? 0 : std::hash<const void*>()(p.get());
}

}  // namespace

// Selectors.

DatatypeSelector::DatatypeSelector() : d_tm(nullptr), d_stor() {}

DatatypeSelector::DatatypeSelector(TermManager* tm,
                                   const internal::DTypeSelector& stor)
    : d_tm(tm), d_stor(std::make_shared<internal::DTypeSelector>(stor))
{
  TOVRA_API_CHECK(d_stor->isResolved()) << "expected resolved datatype selector";
}

DatatypeSelector::~DatatypeSelector() {}

bool DatatypeSelector::operator==(const DatatypeSelector& stor) const
{
  TOVRA_API_CHECK_NOT_NULL(
      "bool tovra::DatatypeSelector::operator==(const DatatypeSelector &) "
      "const");
  return d_stor == stor.d_stor;
}

std::string DatatypeSelector::getName() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "std::string tovra::DatatypeSelector::getName() const");
  return d_stor->getName();
}

Term DatatypeSelector::getTerm() const
{
  TOVRA_API_CHECK_NOT_NULL("Term tovra::DatatypeSelector::getTerm() const");
  return Term(d_tm, d_stor->getSelector());
}

Term DatatypeSelector::getUpdaterTerm() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "Term tovra::DatatypeSelector::getUpdaterTerm() const");
  return Term(d_tm, d_stor->getUpdater());
}

Sort DatatypeSelector::getCodomainSort() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "Sort tovra::DatatypeSelector::getCodomainSort() const");
  TOVRA_API_TRY_CATCH_BEGIN;
  return Sort(d_tm, d_stor->getRangeType());
  TOVRA_API_TRY_CATCH_END;
}

bool DatatypeSelector::isNull() const { return isNullHelper(); }

bool DatatypeSelector::isNullHelper() const { return d_stor == nullptr; }

std::string DatatypeSelector::toString() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "std::string tovra::DatatypeSelector::toString() const");
  TOVRA_API_TRY_CATCH_BEGIN;
  std::stringstream ss;
  ss << *d_stor;
  return ss.str();
  TOVRA_API_TRY_CATCH_END;
}

std::ostream& operator<<(std::ostream& out, const DatatypeSelector& stor)
{
  return out << stor.toString();
}

// Constructors.

DatatypeConstructor::DatatypeConstructor() : d_tm(nullptr), d_ctor() {}

DatatypeConstructor::DatatypeConstructor(TermManager* tm,
                                         const internal::DTypeConstructor& ctor)
    : d_tm(tm), d_ctor(std::make_shared<internal::DTypeConstructor>(ctor))
{
  TOVRA_API_CHECK(d_ctor->isResolved())
      << "expected resolved datatype constructor";
}

DatatypeConstructor::~DatatypeConstructor() {}

bool DatatypeConstructor::operator==(const DatatypeConstructor& ctor) const
{
  TOVRA_API_CHECK_NOT_NULL(
      "bool tovra::DatatypeConstructor::operator==(const DatatypeConstructor "
      "&) const");
  return d_ctor == ctor.d_ctor;
}

std::string DatatypeConstructor::getName() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "std::string tovra::DatatypeConstructor::getName() const");
  return d_ctor->getName();
}

Term DatatypeConstructor::getTerm() const
{
  TOVRA_API_CHECK_NOT_NULL("Term tovra::DatatypeConstructor::getTerm() const");
  return Term(d_tm, d_ctor->getConstructor());
}

Term DatatypeConstructor::getInstantiatedTerm(const Sort& retSort) const
{
  TOVRA_API_CHECK_NOT_NULL(
      "Term tovra::DatatypeConstructor::getInstantiatedTerm(const Sort &) "
      "const");
  TOVRA_API_TRY_CATCH_BEGIN;
  TOVRA_API_CHECK(d_ctor->isResolved())
      << "expected resolved datatype constructor";
  TOVRA_API_CHECK(retSort.isDatatype())
      << "cannot get specialized constructor type for non-datatype type "
      << retSort;
  internal::Node ret = d_ctor->getInstantiatedConstructor(*retSort.d_type);
  ret.getType(true);
  return Term(d_tm, ret);
  TOVRA_API_TRY_CATCH_END;
}

Term DatatypeConstructor::getTesterTerm() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "Term tovra::DatatypeConstructor::getTesterTerm() const");
  return Term(d_tm, d_ctor->getTester());
}

size_t DatatypeConstructor::getNumSelectors() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "size_t tovra::DatatypeConstructor::getNumSelectors() const");
  return d_ctor->getNumArgs();
}

DatatypeSelector DatatypeConstructor::operator[](size_t index) const
{
  TOVRA_API_CHECK_NOT_NULL(
      "DatatypeSelector tovra::DatatypeConstructor::operator[](size_t) const");
  TOVRA_API_CHECK(index < d_ctor->getNumArgs()) << "index out of bounds";
  return DatatypeSelector(d_tm, (*d_ctor)[index]);
}

DatatypeSelector DatatypeConstructor::operator[](const std::string& name) const
{
  TOVRA_API_CHECK_NOT_NULL(
      "DatatypeSelector tovra::DatatypeConstructor::operator[](const "
      "std::string &) const");
  return getSelectorForName(name);
}

DatatypeSelector DatatypeConstructor::getSelector(const std::string& name) const
{
  TOVRA_API_CHECK_NOT_NULL(
      "DatatypeSelector tovra::DatatypeConstructor::getSelector(const "
      "std::string &) const");
  return getSelectorForName(name);
}

DatatypeSelector DatatypeConstructor::getSelectorForName(
    const std::string& name) const
{
  for (const auto& stor : d_ctor->getArgs())
  {
    if (stor->getName() == name)
    {
      return DatatypeSelector(d_tm, *stor);
    }
  }
  std::stringstream names;
  names << "{ ";
  for (const auto& stor : d_ctor->getArgs())
  {
    names << stor->getName() << " ";
  }
  names << "} ";
  TOVRA_API_CHECK(false) << "no selector " << name << " for constructor "
                         << d_ctor->getName() << " exists among "
                         << names.str();
  return DatatypeSelector();
}

bool DatatypeConstructor::isNull() const { return isNullHelper(); }

bool DatatypeConstructor::isNullHelper() const { return d_ctor == nullptr; }

std::string DatatypeConstructor::toString() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "std::string tovra::DatatypeConstructor::toString() const");
  TOVRA_API_TRY_CATCH_BEGIN;
  std::stringstream ss;
  ss << *d_ctor;
  return ss.str();
  TOVRA_API_TRY_CATCH_END;
}

std::ostream& operator<<(std::ostream& out, const DatatypeConstructor& ctor)
{
  return out << ctor.toString();
}

DatatypeConstructor::const_iterator::const_iterator()
    : d_tm(nullptr), d_int_stors(nullptr), d_stors(), d_idx(0)
{
}

DatatypeConstructor::const_iterator::const_iterator(
    TermManager* tm, const internal::DTypeConstructor& ctor, bool begin)
    : d_tm(tm), d_int_stors(&ctor.getArgs()), d_idx(0)
{
  for (const auto& stor : ctor.getArgs())
  {
    d_stors.push_back(DatatypeSelector(tm, *stor));
  }
  if (!begin)
  {
    d_idx = d_stors.size();
  }
}

bool DatatypeConstructor::const_iterator::operator==(
    const const_iterator& it) const
{
  return d_int_stors == it.d_int_stors && d_idx == it.d_idx;
}

bool DatatypeConstructor::const_iterator::operator!=(
    const const_iterator& it) const
{
  return !(*this == it);
}

DatatypeConstructor::const_iterator&
DatatypeConstructor::const_iterator::operator++()
{
  ++d_idx;
  return *this;
}

DatatypeConstructor::const_iterator
DatatypeConstructor::const_iterator::operator++(int)
{
  const_iterator it(*this);
  ++d_idx;
  return it;
}

const DatatypeSelector& DatatypeConstructor::const_iterator::operator*() const
{
  return d_stors[d_idx];
}

const DatatypeSelector* DatatypeConstructor::const_iterator::operator->() const
{
  return &d_stors[d_idx];
}

DatatypeConstructor::const_iterator DatatypeConstructor::begin() const
{
  // A null view iterates nothing.
  return d_ctor == nullptr ? const_iterator()
                           : const_iterator(d_tm, *d_ctor, true);
}

DatatypeConstructor::const_iterator DatatypeConstructor::end() const
{
  return d_ctor == nullptr ? const_iterator()
                           : const_iterator(d_tm, *d_ctor, false);
}

// Datatypes.

Datatype::Datatype() : d_tm(nullptr), d_dtype() {}

Datatype::Datatype(TermManager* tm, const internal::DType& dtype)
    : d_tm(tm), d_dtype(std::make_shared<internal::DType>(dtype))
{
  TOVRA_API_CHECK(d_dtype->isResolved()) << "expected resolved datatype";
}

Datatype::~Datatype() {}

bool Datatype::operator==(const Datatype& dt) const
{
  TOVRA_API_CHECK_NOT_NULL(
      "bool tovra::Datatype::operator==(const Datatype &) const");
  return d_dtype == dt.d_dtype;
}

DatatypeConstructor Datatype::operator[](size_t idx) const
{
  TOVRA_API_CHECK_NOT_NULL(
      "DatatypeConstructor tovra::Datatype::operator[](size_t) const");
  TOVRA_API_CHECK(idx < d_dtype->getNumConstructors()) << "index out of bounds.";
  return DatatypeConstructor(d_tm, (*d_dtype)[idx]);
}

DatatypeConstructor Datatype::operator[](const std::string& name) const
{
  TOVRA_API_CHECK_NOT_NULL(
      "DatatypeConstructor tovra::Datatype::operator[](const std::string &) "
      "const");
  return getConstructorForName(name);
}

DatatypeConstructor Datatype::getConstructor(const std::string& name) const
{
  TOVRA_API_CHECK_NOT_NULL(
      "DatatypeConstructor tovra::Datatype::getConstructor(const std::string "
      "&) const");
  return getConstructorForName(name);
}

DatatypeConstructor Datatype::getConstructorForName(
    const std::string& name) const
{
  for (const auto& ctor : d_dtype->getConstructors())
  {
    if (ctor->getName() == name)
    {
      return DatatypeConstructor(d_tm, *ctor);
    }
  }
  std::stringstream names;
  names << "{ ";
  for (const auto& ctor : d_dtype->getConstructors())
  {
    names << ctor->getName() << " ";
  }
  names << "}";
  TOVRA_API_CHECK(false) << "no constructor " << name << " for datatype "
                         << d_dtype->getName() << " exists, among "
                         << names.str();
  return DatatypeConstructor();
}

DatatypeSelector Datatype::getSelector(const std::string& name) const
{
  TOVRA_API_CHECK_NOT_NULL(
      "DatatypeSelector tovra::Datatype::getSelector(const std::string &) "
      "const");
  return getSelectorForName(name);
}

DatatypeSelector Datatype::getSelectorForName(const std::string& name) const
{
  for (const auto& ctor : d_dtype->getConstructors())
  {
    int32_t index = ctor->getSelectorIndexForName(name);
    if (index >= 0)
    {
      return DatatypeSelector(d_tm, (*ctor)[static_cast<size_t>(index)]);
    }
  }
  TOVRA_API_CHECK(false) << "no selector " << name << " for datatype "
                         << d_dtype->getName() << " exists";
  return DatatypeSelector();
}

std::string Datatype::getName() const
{
  TOVRA_API_CHECK_NOT_NULL("std::string tovra::Datatype::getName() const");
  return d_dtype->getName();
}

size_t Datatype::getNumConstructors() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "size_t tovra::Datatype::getNumConstructors() const");
  return d_dtype->getNumConstructors();
}

std::vector<Sort> Datatype::getParameters() const
{
  TOVRA_API_CHECK_NOT_NULL(
      "std::vector<Sort> tovra::Datatype::getParameters() const");
  TOVRA_API_CHECK(d_dtype->isParametric()) << "expected parametric datatype";
  return Sort::typeNodeVectorToSorts(d_tm, d_dtype->getParameters());
}

bool Datatype::isParametric() const
{
  TOVRA_API_CHECK_NOT_NULL("bool tovra::Datatype::isParametric() const");
  return d_dtype->isParametric();
}

bool Datatype::isCodatatype() const
{
  TOVRA_API_CHECK_NOT_NULL("bool tovra::Datatype::isCodatatype() const");
  return d_dtype->isCodatatype();
}

bool Datatype::isTuple() const
{
  TOVRA_API_CHECK_NOT_NULL("bool tovra::Datatype::isTuple() const");
  return d_dtype->isTuple();
}

bool Datatype::isRecord() const
{
  TOVRA_API_CHECK_NOT_NULL("bool tovra::Datatype::isRecord() const");
  return d_dtype->isRecord();
}

bool Datatype::isFinite() const
{
  TOVRA_API_CHECK_NOT_NULL("bool tovra::Datatype::isFinite() const");
  TOVRA_API_CHECK(!d_dtype->isParametric())
      << "invalid call to 'isFinite()', expected non-parametric datatype";
  TOVRA_API_TRY_CATCH_BEGIN;
  return internal::isCardinalityClassFinite(d_dtype->getCardinalityClass(),
                                            false);
  TOVRA_API_TRY_CATCH_END;
}

bool Datatype::isWellFounded() const
{
  TOVRA_API_CHECK_NOT_NULL("bool tovra::Datatype::isWellFounded() const");
  TOVRA_API_TRY_CATCH_BEGIN;
  return d_dtype->isWellFounded();
  TOVRA_API_TRY_CATCH_END;
}

bool Datatype::isNull() const { return isNullHelper(); }

bool Datatype::isNullHelper() const { return d_dtype == nullptr; }

std::string Datatype::toString() const
{
  TOVRA_API_CHECK_NOT_NULL("std::string tovra::Datatype::toString() const");
  return d_dtype->getName();
}

std::ostream& operator<<(std::ostream& out, const Datatype& dtype)
{
  return out << dtype.toString();
}

Datatype::const_iterator::const_iterator()
    : d_tm(nullptr), d_int_ctors(nullptr), d_ctors(), d_idx(0)
{
}

Datatype::const_iterator::const_iterator(TermManager* tm,
                                         const internal::DType& dtype,
                                         bool begin)
    : d_tm(tm), d_int_ctors(&dtype.getConstructors()), d_idx(0)
{
  for (const auto& ctor : dtype.getConstructors())
  {
    d_ctors.push_back(DatatypeConstructor(tm, *ctor));
  }
  if (!begin)
  {
    d_idx = d_ctors.size();
  }
}

bool Datatype::const_iterator::operator==(const const_iterator& it) const
{
  return d_int_ctors == it.d_int_ctors && d_idx == it.d_idx;
}

bool Datatype::const_iterator::operator!=(const const_iterator& it) const
{
  return !(*this == it);
}

Datatype::const_iterator& Datatype::const_iterator::operator++()
{
  ++d_idx;
  return *this;
}

Datatype::const_iterator Datatype::const_iterator::operator++(int)
{
  const_iterator it(*this);
  ++d_idx;
  return it;
}

const DatatypeConstructor& Datatype::const_iterator::operator*() const
{
  return d_ctors[d_idx];
}

const DatatypeConstructor* Datatype::const_iterator::operator->() const
{
  return &d_ctors[d_idx];
}

Datatype::const_iterator Datatype::begin() const
{
  // A null view iterates nothing.
  return d_dtype == nullptr ? const_iterator()
                            : const_iterator(d_tm, *d_dtype, true);
}

Datatype::const_iterator Datatype::end() const
{
  return d_dtype == nullptr ? const_iterator()
                            : const_iterator(d_tm, *d_dtype, false);
}

}  // namespace tovra

namespace std {

size_t hash<tovra::DatatypeSelector>::operator()(
    const tovra::DatatypeSelector& stor) const
{
  return tovra::identityHash(stor.d_stor);
}

size_t hash<tovra::DatatypeConstructor>::operator()(
    const tovra::DatatypeConstructor& ctor) const
{
  return tovra::identityHash(ctor.d_ctor);
}

size_t hash<tovra::Datatype>::operator()(const tovra::Datatype& dt) const
{
  return tovra::identityHash(dt.d_dtype);
}

}  // namespace std
