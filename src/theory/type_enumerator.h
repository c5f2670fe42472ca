// Enumerators of the values of a type, one at a time, in a fixed order that
// starts with the simplest value. Each theory writes the enumerators of its
// types against TypeEnumeratorBase; callers hold them through the owning
// TypeEnumerator, which picks the enumerator for a type.
#ifndef TOVRA__THEORY__TYPE_ENUMERATOR_H
#define TOVRA__THEORY__TYPE_ENUMERATOR_H

#include <cstdint>
#include <map>
#include <memory>

#include "expr/node.h"
#include "expr/type_node.h"
#include "util/exception.h"
#include "util/integer.h"

namespace tovra::internal::theory {

/** Thrown when the current value of a finished enumerator is asked for. */
class NoMoreValuesException : public Exception
{
 public:
  /** The message is "No more values for type `<type>'". */
  explicit NoMoreValuesException(const TypeNode& type);
};

/**
 * What the model builder knows about the domains it builds, handed down to
 * every enumerator (composite enumerators pass it to their components). A
 * null pointer means that no properties apply.
 */
struct TypeEnumeratorProperties
{
  TypeEnumeratorProperties(bool fixedUsortCard, uint32_t stringsAlphaCard)
      : d_fixedUsortCard(fixedUsortCard), d_stringsAlphaCard(stringsAlphaCard)
  {
  }
  /** Uninterpreted sorts have fixed finite cardinalities. */
  bool d_fixedUsortCard;
  /** The fixed cardinality of each uninterpreted sort that has one. */
  std::map<TypeNode, Integer> d_fixedCard;
  /** The number of characters of the alphabet of enumerated strings. */
  uint32_t d_stringsAlphaCard;
};

/** The interface of every enumerator. */
class TypeEnumeratorInterface
{
 public:
  explicit TypeEnumeratorInterface(const TypeNode& type) : d_type(type) {}
  virtual ~TypeEnumeratorInterface() {}

  /** True when there is no current value; stays true once it is. */
  virtual bool isFinished() = 0;
  /**
   * The current value, without advancing. Throws NoMoreValuesException when
   * finished (a few enumerators that never finish, or whose callers must
   * test isFinished first, do not check).
   */
  virtual Node operator*() = 0;
  /** Advances to the next value. */
  virtual TypeEnumeratorInterface& operator++() = 0;
  /** An independent copy in the same state. */
  virtual std::unique_ptr<TypeEnumeratorInterface> clone() const = 0;

  TypeNode getType() const { return d_type; }

 private:
  const TypeNode d_type;
};

/** The base of each concrete enumerator T, which gives it clone(). */
template <class T>
class TypeEnumeratorBase : public TypeEnumeratorInterface
{
 public:
  explicit TypeEnumeratorBase(const TypeNode& type)
      : TypeEnumeratorInterface(type)
  {
  }

  std::unique_ptr<TypeEnumeratorInterface> clone() const override
  {
    return std::make_unique<T>(static_cast<const T&>(*this));
  }
};

/**
 * The enumerator of a type, held by value: copying clones the state, so a
 * copy continues independently from where the original stood.
 */
class TypeEnumerator
{
 public:
  explicit TypeEnumerator(const TypeNode& type,
                          TypeEnumeratorProperties* tep = nullptr);
  /** Holds te, an enumerator made by the caller. */
  explicit TypeEnumerator(std::unique_ptr<TypeEnumeratorInterface> te);
  TypeEnumerator(const TypeEnumerator& te);
  TypeEnumerator& operator=(const TypeEnumerator& te);
  TypeEnumerator(TypeEnumerator&&) = default;
  TypeEnumerator& operator=(TypeEnumerator&&) = default;
  ~TypeEnumerator();

  /**
   * The enumerator of the kind of type. A type without enumerator (not a
   * first-class type) is an internal error; the enumerators of theories
   * that do not exist yet throw LogicException "... is not yet supported".
   */
  static std::unique_ptr<TypeEnumeratorInterface> mkTypeEnumerator(
      const TypeNode& type, TypeEnumeratorProperties* tep);

  bool isFinished() { return d_te->isFinished(); }
  Node operator*() { return **d_te; }
  TypeEnumerator& operator++()
  {
    ++*d_te;
    return *this;
  }
  TypeNode getType() const { return d_te->getType(); }

 private:
  std::unique_ptr<TypeEnumeratorInterface> d_te;
};

}  // namespace tovra::internal::theory

#endif
