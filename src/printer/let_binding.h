// Decides which shared subterms of the terms of one printout are printed
// once under a let-bound name, and rewrites terms to use those names.
#ifndef TOVRA__PRINTER__LET_BINDING_H
#define TOVRA__PRINTER__LET_BINDING_H

#include <cstdint>
#include <string>
#include <vector>

#include "context/cdhashmap.h"
#include "context/cdlist.h"
#include "context/context.h"
#include "expr/node.h"

namespace tovra::internal {

/**
 * Counts the occurrences of the subterms of the terms it is given; a term
 * whose count reaches the threshold gets an identifier 1, 2, ... and is
 * printed as the prefix followed by its identifier. Variables, constants,
 * bound-variable lists and (unless asked for) everything beneath a binder
 * are never bound. All bookkeeping is context-dependent, so the bindings of
 * one printout can be forgotten by popping a scope.
 */
class LetBinding
{
 public:
  /** A threshold of 0 switches let binding off. */
  LetBinding(const std::string& prefix,
             uint32_t threshold,
             bool traverseBinders = false,
             bool traverseSkolems = false);
  ~LetBinding();
  LetBinding(const LetBinding&) = delete;
  LetBinding& operator=(const LetBinding&) = delete;

  uint32_t getThreshold() const { return d_threshold; }
  const std::string& getPrefix() const { return d_prefix; }

  /** Adds the occurrences of the subterms of n to the counts. */
  void process(const Node& n);
  /**
   * Binds every counted term that has reached the threshold and has no
   * identifier yet; appends exactly those terms to letList, in the order of
   * their new identifiers (a bound subterm always comes before the bound
   * terms that contain it).
   */
  void letify(std::vector<Node>& letList);
  /**
   * Opens a scope, processes n and binds as above. The caller closes the
   * scope with popScope once n is printed.
   */
  void letify(const Node& n, std::vector<Node>& letList);
  void pushScope();
  void popScope();
  /** The identifier of n, or 0 when n is not let-bound. */
  uint32_t getId(const Node& n) const;
  /**
   * n with each let-bound subterm replaced by a bound variable named by
   * its identifier; n itself is replaced only when letTop is set. Nothing
   * beneath a binder is replaced.
   */
  Node convert(const Node& n, bool letTop = true) const;

 private:
  /** Gives identifiers to the counted terms that reached the threshold. */
  void convertCountToLet();
  void updateCounts(const Node& n);

  std::string d_prefix;
  uint32_t d_threshold;
  bool d_traverseBinders;
  bool d_traverseSkolems;
  context::Context d_context;
  /** The counted terms, each after the counted terms beneath it. */
  context::CDList<Node> d_visitList;
  context::CDHashMap<Node, uint32_t> d_counts;
  /** The let-bound terms, in the order of their identifiers. */
  context::CDList<Node> d_letList;
  context::CDHashMap<Node, uint32_t> d_letIds;
};

}  // namespace tovra::internal

#endif
