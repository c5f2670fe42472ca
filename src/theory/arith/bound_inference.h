// The strongest lower and upper bound that a set of literals states about
// each arithmetic term, with the literal that states each bound and the
// literal offered that it came from. Over integer terms strict bounds are
// tightened to non-strict ones on the next integer. Nonlinear reasoning
// reads the bounds as initial intervals of its variables.
#ifndef TOVRA__THEORY__ARITH__BOUND_INFERENCE_H
#define TOVRA__THEORY__ARITH__BOUND_INFERENCE_H

#include <iosfwd>
#include <map>
#include <vector>

#include "expr/node.h"
#include "smt/env_obj.h"

namespace tovra::internal::theory::arith {

/** The bounds of one term; a null value means that side has no bound. */
struct Bounds
{
  Node lower_value;
  bool lower_strict = true;
  /** The rewritten literal that states the lower bound. */
  Node lower_bound;
  /** The literal offered that produced the lower bound. */
  Node lower_origin;
  Node upper_value;
  bool upper_strict = true;
  Node upper_bound;
  Node upper_origin;
};

std::ostream& operator<<(std::ostream& os, const Bounds& b);

/** Orders terms by their node ids, so iteration follows creation. */
struct BoundInferenceTermOrder
{
  bool operator()(const Node& a, const Node& b) const
  {
    return a.getId() < b.getId();
  }
};

class BoundInference : protected EnvObj
{
 public:
  using BoundsMap = std::map<Node, Bounds, BoundInferenceTermOrder>;

  explicit BoundInference(Env& env);
  virtual ~BoundInference();

  void reset();
  /**
   * Takes n as a bound on a term against a constant; false when n is not
   * one (a Boolean constant after rewriting, a disequality, or, with
   * onlyVariables, a bound on anything but a single variable).
   */
  bool add(const Node& n, bool onlyVariables = true);
  Bounds& get_or_add(const Node& lhs);
  Bounds get(const Node& lhs) const;
  const BoundsMap& get() const;

  /** Tightens the lower side of lhs's bounds to value, if stronger. */
  void update_lower_bound(const Node& origin,
                          const Node& lhs,
                          const Node& value,
                          bool strict);
  /** Tightens the upper side of lhs's bounds to value, if stronger. */
  void update_upper_bound(const Node& origin,
                          const Node& lhs,
                          const Node& value,
                          bool strict);

  /**
   * Replaces the bound literals in conflict by the literals they came from;
   * the second origin of a fixed term is appended at the end.
   */
  void replaceByOrigins(std::vector<Node>& conflict) const;

 private:
  /** Marks lhs as fixed when both sides are non-strict at one value. */
  bool updateFixed(Bounds& b, const Node& lhs) const;

  BoundsMap d_bounds;
};

std::ostream& operator<<(std::ostream& os, const BoundInference& bi);

}  // namespace tovra::internal::theory::arith

#endif
