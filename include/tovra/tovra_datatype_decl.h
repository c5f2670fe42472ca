// The declarations from which the term manager makes datatype sorts: one
// datatype under construction and one of its constructors. Copies share
// the internal declaration; a declaration becomes resolved, and cannot be
// used again, once a sort has been made from it.
#ifndef TOVRA__TOVRA_DATATYPE_DECL_H
#define TOVRA__TOVRA_DATATYPE_DECL_H

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "tovra/tovra_fwd.h"
#include "tovra/tovra_sort.h"

namespace tovra {

class DatatypeConstructorDecl
{
  friend class DatatypeDecl;
  friend class Solver;
  friend class TermManager;

 public:
  /** The null declaration. */
  DatatypeConstructorDecl();
  ~DatatypeConstructorDecl();
  DatatypeConstructorDecl(const DatatypeConstructorDecl& ctor) = default;
  DatatypeConstructorDecl& operator=(const DatatypeConstructorDecl& ctor) =
      default;

  /** Identity of the internal constructors. */
  bool operator==(const DatatypeConstructorDecl& decl) const;
  /** A selector of the given name and codomain. */
  void addSelector(const std::string& name, const Sort& sort);
  /** A selector whose codomain is the datatype being declared. */
  void addSelectorSelf(const std::string& name);
  /** A selector whose codomain is the datatype named datatypeName. */
  void addSelectorUnresolved(const std::string& name,
                             const std::string& datatypeName);
  bool isNull() const;
  std::string toString() const;

  // For the library's own use.
  bool isResolved() const;

 private:
  DatatypeConstructorDecl(TermManager* tm, const std::string& name);
  bool isNullHelper() const;

  TermManager* d_tm;
  std::shared_ptr<internal::DTypeConstructor> d_ctor;
};

class DatatypeDecl
{
  friend class Solver;
  friend class TermManager;

 public:
  /** The null declaration. */
  DatatypeDecl();
  ~DatatypeDecl();
  DatatypeDecl(const DatatypeDecl& decl) = default;
  DatatypeDecl& operator=(const DatatypeDecl& decl) = default;

  /** Identity of the internal datatypes. */
  bool operator==(const DatatypeDecl& decl) const;
  /** Shares ctor: selectors added to it later belong to this datatype. */
  void addConstructor(const DatatypeConstructorDecl& ctor);
  size_t getNumConstructors() const;
  bool isParametric() const;
  bool isNull() const;
  std::string toString() const;
  std::string getName() const;

  // For the library's own use.
  /** Whether a sort has been made from the declaration. */
  bool isResolved() const;
  internal::DType& getDatatype() const;

 private:
  DatatypeDecl(TermManager* tm,
               const std::string& name,
               bool isCoDatatype = false);
  DatatypeDecl(TermManager* tm,
               const std::string& name,
               const std::vector<Sort>& params,
               bool isCoDatatype = false);
  bool isNullHelper() const;

  TermManager* d_tm;
  std::shared_ptr<internal::DType> d_dtype;
};

/** Writes toString of the declaration. */
std::ostream& operator<<(std::ostream& out, const DatatypeConstructorDecl& ctor);
/** "[", the declarations separated by ", ", "]". */
std::ostream& operator<<(std::ostream& out,
                         const std::vector<DatatypeConstructorDecl>& vector);
std::ostream& operator<<(std::ostream& out, const DatatypeDecl& dtdecl);

}  // namespace tovra

#endif
