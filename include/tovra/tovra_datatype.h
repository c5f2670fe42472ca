// Read-only views of a resolved datatype, one of its constructors and one
// of its selectors. Each view holds a private copy of the internal object
// (shared by the view's copies), so two views fetched separately compare
// unequal even when they show the same thing.
#ifndef TOVRA__TOVRA_DATATYPE_H
#define TOVRA__TOVRA_DATATYPE_H

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tovra/tovra_fwd.h"
#include "tovra/tovra_sort.h"
#include "tovra/tovra_term.h"

namespace tovra {

class DatatypeSelector
{
  friend class Datatype;
  friend class DatatypeConstructor;
  friend struct std::hash<DatatypeSelector>;

 public:
  /** The null view. */
  DatatypeSelector();
  ~DatatypeSelector();
  DatatypeSelector(const DatatypeSelector& stor) = default;
  DatatypeSelector& operator=(const DatatypeSelector& stor) = default;

  /** Identity of the private copies. */
  bool operator==(const DatatypeSelector& stor) const;
  std::string getName() const;
  Term getTerm() const;
  Term getUpdaterTerm() const;
  Sort getCodomainSort() const;
  bool isNull() const;
  /** The name, ": " and the codomain sort. */
  std::string toString() const;

 private:
  /** Throws when the selector is not resolved. */
  DatatypeSelector(TermManager* tm, const internal::DTypeSelector& stor);
  bool isNullHelper() const;

  TermManager* d_tm;
  std::shared_ptr<internal::DTypeSelector> d_stor;
};

class DatatypeConstructor
{
  friend class Datatype;
  friend struct std::hash<DatatypeConstructor>;

 public:
  /** The null view. */
  DatatypeConstructor();
  ~DatatypeConstructor();
  DatatypeConstructor(const DatatypeConstructor& ctor) = default;
  DatatypeConstructor& operator=(const DatatypeConstructor& ctor) = default;

  /** Identity of the private copies. */
  bool operator==(const DatatypeConstructor& ctor) const;
  std::string getName() const;
  Term getTerm() const;
  /** The constructor term at an instance of a parametric datatype. */
  Term getInstantiatedTerm(const Sort& retSort) const;
  Term getTesterTerm() const;
  size_t getNumSelectors() const;
  DatatypeSelector operator[](size_t index) const;
  /** The first selector of that name. */
  DatatypeSelector operator[](const std::string& name) const;
  DatatypeSelector getSelector(const std::string& name) const;
  bool isNull() const;
  /** The name, then the selectors in parentheses when there are any. */
  std::string toString() const;

  /** Iterates the selectors; each step holds a view of every selector. */
  class const_iterator
  {
    friend class DatatypeConstructor;

   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = DatatypeSelector;
    using pointer = const DatatypeSelector*;
    using reference = const DatatypeSelector&;
    using difference_type = std::ptrdiff_t;

    const_iterator();
    const_iterator(const const_iterator& it) = default;
    const_iterator& operator=(const const_iterator& it) = default;
    /** Same selector list and same position. */
    bool operator==(const const_iterator& it) const;
    bool operator!=(const const_iterator& it) const;
    const_iterator& operator++();
    const_iterator operator++(int);
    const DatatypeSelector& operator*() const;
    const DatatypeSelector* operator->() const;

   private:
    const_iterator(TermManager* tm,
                   const internal::DTypeConstructor& ctor,
                   bool begin);

    TermManager* d_tm;
    /** The identity of the selector list iterated. */
    const void* d_int_stors;
    std::vector<DatatypeSelector> d_stors;
    size_t d_idx;
  };

  const_iterator begin() const;
  const_iterator end() const;

 private:
  /** Throws when the constructor is not resolved. */
  DatatypeConstructor(TermManager* tm, const internal::DTypeConstructor& ctor);
  DatatypeSelector getSelectorForName(const std::string& name) const;
  bool isNullHelper() const;

  TermManager* d_tm;
  std::shared_ptr<internal::DTypeConstructor> d_ctor;
};

class Datatype
{
  friend class Sort;
  friend class TermManager;
  friend struct std::hash<Datatype>;

 public:
  /** The null view. */
  Datatype();
  ~Datatype();
  Datatype(const Datatype& dtype) = default;
  Datatype& operator=(const Datatype& dtype) = default;

  /** Identity of the private copies. */
  bool operator==(const Datatype& dt) const;
  DatatypeConstructor operator[](size_t idx) const;
  /** The first constructor of that name. */
  DatatypeConstructor operator[](const std::string& name) const;
  DatatypeConstructor getConstructor(const std::string& name) const;
  /** The first selector of that name, searching the constructors in order. */
  DatatypeSelector getSelector(const std::string& name) const;
  std::string getName() const;
  size_t getNumConstructors() const;
  std::vector<Sort> getParameters() const;
  bool isParametric() const;
  bool isCodatatype() const;
  bool isTuple() const;
  bool isRecord() const;
  bool isFinite() const;
  bool isWellFounded() const;
  bool isNull() const;
  /** The name of the datatype. */
  std::string toString() const;

  /** Iterates the constructors; each step holds a view of every one. */
  class const_iterator
  {
    friend class Datatype;

   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = DatatypeConstructor;
    using pointer = const DatatypeConstructor*;
    using reference = const DatatypeConstructor&;
    using difference_type = std::ptrdiff_t;

    const_iterator();
    const_iterator(const const_iterator& it) = default;
    const_iterator& operator=(const const_iterator& it) = default;
    /** Same constructor list and same position. */
    bool operator==(const const_iterator& it) const;
    bool operator!=(const const_iterator& it) const;
    const_iterator& operator++();
    const_iterator operator++(int);
    const DatatypeConstructor& operator*() const;
    const DatatypeConstructor* operator->() const;

   private:
    const_iterator(TermManager* tm, const internal::DType& dtype, bool begin);

    TermManager* d_tm;
    /** The identity of the constructor list iterated. */
    const void* d_int_ctors;
    std::vector<DatatypeConstructor> d_ctors;
    size_t d_idx;
  };

  const_iterator begin() const;
  const_iterator end() const;

 private:
  /** Throws when the datatype is not resolved. */
  Datatype(TermManager* tm, const internal::DType& dtype);
  DatatypeConstructor getConstructorForName(const std::string& name) const;
  DatatypeSelector getSelectorForName(const std::string& name) const;
  bool isNullHelper() const;

  TermManager* d_tm;
  std::shared_ptr<internal::DType> d_dtype;
};

/** Write toString of the view. */
std::ostream& operator<<(std::ostream& out, const DatatypeSelector& stor);
std::ostream& operator<<(std::ostream& out, const DatatypeConstructor& ctor);
std::ostream& operator<<(std::ostream& out, const Datatype& dtype);

}  // namespace tovra

namespace std {

/** The identity of the private copy; 0 for the null view. */
template <>
struct hash<tovra::DatatypeSelector>
{
  size_t operator()(const tovra::DatatypeSelector& stor) const;
};

template <>
struct hash<tovra::DatatypeConstructor>
{
  size_t operator()(const tovra::DatatypeConstructor& ctor) const;
};

template <>
struct hash<tovra::Datatype>
{
  size_t operator()(const tovra::Datatype& dt) const;
};

}  // namespace std

#endif
