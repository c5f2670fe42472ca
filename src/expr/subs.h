// A small ordered substitution: pairs (term, substitute) applied as one
// simultaneous substitution, also backwards. Substitutions hold a handful
// of pairs, so lookups scan the list and nothing is indexed.
#ifndef TOVRA__EXPR__SUBS_H
#define TOVRA__EXPR__SUBS_H

#include <cstddef>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "expr/node.h"

namespace tovra::internal {

class Subs
{
 public:
  virtual ~Subs() {}

  bool empty() const { return d_domain.empty(); }
  size_t size() const { return d_domain.size(); }
  bool contains(Node v) const;
  /** The substitute of the first pair for v; null when there is none. */
  Node getSubs(Node v) const;
  std::optional<Node> find(TNode v) const;

  /** Adds v -> a fresh skolem of v's type named "sk_" and a number. */
  void add(Node v);
  void add(const Node& v, const Node& s);
  /** A fresh skolem for each term of vs, in order. */
  void add(const std::vector<Node>& vs);
  /** The pairs (vs[i], ss[i]); ss must be at least as long as vs. */
  void add(const std::vector<Node>& vs, const std::vector<Node>& ss);
  /** Adds the pair (eq[0], eq[1]). */
  void addEquality(Node eq);
  /** Adds the pairs of s, in order. */
  void append(Subs& s);

  /**
   * n with every domain term replaced by its substitute at once; the first
   * pair of a domain term counts. No rewriting, no renaming under binders.
   */
  Node apply(const Node& n) const;
  /** n with every substitute replaced by its domain term. */
  Node rapply(Node n) const;
  /** Replaces every substitute of s by its image under apply. */
  void applyToRange(Subs& s) const;
  void rapplyToRange(Subs& s) const;

  /** (= domain term i, substitute i). */
  Node getEquality(size_t i) const;
  /** One entry per distinct domain term; the last pair of a term counts. */
  std::map<Node, Node> toMap() const;
  /** "[x -> 0 y -> (+ x 1)]". */
  std::string toString() const;
  void clear();

 protected:
  std::vector<Node> d_domain;
  std::vector<Node> d_range;
};

std::ostream& operator<<(std::ostream& out, const Subs& s);

}  // namespace tovra::internal

#endif
