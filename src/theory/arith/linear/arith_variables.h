// The table of the arithmetic variables of the linear solver: per variable
// its term, type, value, bound constraints and the cached comparisons of
// the value with the bounds, so that at-bound and within-bounds questions
// never compare numbers. It also keeps the values before the first change
// since the last commit (to roll a simplex run back), a queue of at-bound
// status changes for the tableau's row counts, and the released numbers,
// reused only once no bound history refers to them.
#ifndef TOVRA__THEORY__ARITH__LINEAR__ARITH_VARIABLES_H
#define TOVRA__THEORY__ARITH__LINEAR__ARITH_VARIABLES_H

#include <iosfwd>
#include <unordered_map>
#include <utility>
#include <vector>

#include "context/cdlist.h"
#include "context/dense_map.h"
#include "expr/node.h"
#include "theory/arith/linear/arithvar.h"
#include "theory/arith/linear/bound_counts.h"
#include "theory/arith/linear/callbacks.h"
#include "theory/arith/linear/constraint_forward.h"
#include "theory/arith/linear/delta_rational.h"

namespace tovra::internal::theory::arith::linear {

enum ArithType
{
  ArithTypeUnset = 0,
  ArithTypeReal = 1,
  ArithTypeInteger = 2
};

class ArithVariables
{
 public:
  class VarInfo
  {
   public:
    VarInfo();
    bool initialized() const { return d_var != ARITHVAR_SENTINEL; }
    void initialize(ArithVar v, Node n, bool aux);
    void uninitialize();
    /** Stores x; true when the at-bound status changed (prev filled). */
    bool setAssignment(const DeltaRational& x, BoundsInfo& prev);
    bool setLowerBound(ConstraintP c, BoundsInfo& prev);
    bool setUpperBound(ConstraintP c, BoundsInfo& prev);

    BoundCounts atBoundCounts() const
    {
      return BoundCounts(d_cmpToLower == 0 ? 1 : 0, d_cmpToUpper == 0 ? 1 : 0);
    }
    BoundCounts hasBoundCounts() const
    {
      return BoundCounts(d_lowerBound != NullConstraint ? 1 : 0,
                         d_upperBound != NullConstraint ? 1 : 0);
    }
    BoundsInfo boundsInfo() const
    {
      return BoundsInfo(atBoundCounts(), hasBoundCounts());
    }
    bool canBeReclaimed() const { return d_historyCount == 0; }

    ArithVar d_var;
    DeltaRational d_assignment;
    ConstraintP d_lowerBound;
    ConstraintP d_upperBound;
    int32_t d_cmpToLower;
    int32_t d_cmpToUpper;
    uint32_t d_historyCount;
    ArithType d_type;
    Node d_node;
    bool d_auxiliary;
  };

  /** Iterates over the live variables in order of first allocation. */
  class var_iterator
  {
   public:
    var_iterator() = default;
    var_iterator(const DenseMap<VarInfo>* vars,
                 DenseMap<VarInfo>::const_iterator pos)
        : d_vars(vars), d_pos(pos)
    {
      nextInitialized();
    }
    ArithVar operator*() const { return *d_pos; }
    var_iterator& operator++()
    {
      ++d_pos;
      nextInitialized();
      return *this;
    }
    bool operator==(const var_iterator& i) const { return d_pos == i.d_pos; }
    bool operator!=(const var_iterator& i) const { return d_pos != i.d_pos; }

   private:
    void nextInitialized();

    const DenseMap<VarInfo>* d_vars = nullptr;
    DenseMap<VarInfo>::const_iterator d_pos;
  };

  ArithVariables(context::Context* c, RationalCallBack& deltaComputingFunc);
  ~ArithVariables();

  ArithVar allocate(Node n, bool aux = false);
  ArithVar allocateVariable();
  void initialize(ArithVar v, Node n, bool aux);
  void releaseArithVar(ArithVar v);
  bool canBeReleased(ArithVar v) const
  {
    return d_vars.get(v).canBeReclaimed();
  }
  void attemptToReclaimReleased();

  ArithVar getNumberOfVariables() const { return d_numberOfVariables; }
  bool hasArithVar(TNode x) const
  {
    return d_nodeToArithVar.find(x) != d_nodeToArithVar.end();
  }
  ArithVar asArithVar(TNode x) const { return d_nodeToArithVar.at(x); }
  Node asNode(ArithVar v) const { return d_vars.get(v).d_node; }
  bool hasNode(ArithVar v) const { return d_vars.contains(v); }
  bool inMaps(ArithVar v) const { return v < d_numberOfVariables; }
  bool isInteger(ArithVar v) const
  {
    return d_vars.get(v).d_type >= ArithTypeInteger;
  }
  bool isAuxiliary(ArithVar v) const { return d_vars.get(v).d_auxiliary; }
  bool isIntegerInput(ArithVar v) const
  {
    return isInteger(v) && !isAuxiliary(v);
  }

  var_iterator var_begin() const
  {
    return var_iterator(&d_vars, d_vars.begin());
  }
  var_iterator var_end() const { return var_iterator(&d_vars, d_vars.end()); }

  const DeltaRational& getAssignment(ArithVar v) const
  {
    return d_vars.get(v).d_assignment;
  }
  const DeltaRational& getAssignment(ArithVar v, bool safe) const;
  const DeltaRational& getSafeAssignment(ArithVar v) const;
  void setAssignment(ArithVar v, const DeltaRational& x);
  void setAssignment(ArithVar v,
                     const DeltaRational& safe,
                     const DeltaRational& x);
  bool integralAssignment(ArithVar v) const
  {
    return getAssignment(v).isIntegral();
  }
  void revertAssignmentChanges();
  void commitAssignmentChanges();
  void clearSafeAssignments(bool revert);

  void setLowerBoundConstraint(ConstraintP c);
  void setUpperBoundConstraint(ConstraintP c);
  ConstraintP getLowerBoundConstraint(ArithVar v) const
  {
    return d_vars.get(v).d_lowerBound;
  }
  ConstraintP getUpperBoundConstraint(ArithVar v) const
  {
    return d_vars.get(v).d_upperBound;
  }
  bool hasLowerBound(ArithVar v) const
  {
    return getLowerBoundConstraint(v) != NullConstraint;
  }
  bool hasUpperBound(ArithVar v) const
  {
    return getUpperBoundConstraint(v) != NullConstraint;
  }
  const DeltaRational& getLowerBound(ArithVar v) const;
  const DeltaRational& getUpperBound(ArithVar v) const;
  bool hasEitherBound(ArithVar v) const
  {
    return hasLowerBound(v) || hasUpperBound(v);
  }
  bool boundsAreEqual(ArithVar v) const;
  /** For equal bounds: the constraints that explain them. */
  std::pair<ConstraintP, ConstraintP> explainEqualBounds(ArithVar v) const;
  bool lowerBoundIsZero(ArithVar v) const;
  bool upperBoundIsZero(ArithVar v) const;

  int32_t cmpToLowerBound(ArithVar v, const DeltaRational& x) const;
  int32_t cmpToUpperBound(ArithVar v, const DeltaRational& x) const;
  bool equalsLowerBound(ArithVar v, const DeltaRational& x) const;
  bool equalsUpperBound(ArithVar v, const DeltaRational& x) const;
  int32_t cmpAssignmentLowerBound(ArithVar v) const
  {
    return d_vars.get(v).d_cmpToLower;
  }
  int32_t cmpAssignmentUpperBound(ArithVar v) const
  {
    return d_vars.get(v).d_cmpToUpper;
  }
  bool strictlyBelowUpperBound(ArithVar v) const
  {
    return d_vars.get(v).d_cmpToUpper < 0;
  }
  bool strictlyAboveLowerBound(ArithVar v) const
  {
    return d_vars.get(v).d_cmpToLower > 0;
  }
  bool strictlyBelowLowerBound(ArithVar v) const
  {
    return d_vars.get(v).d_cmpToLower < 0;
  }
  bool strictlyAboveUpperBound(ArithVar v) const
  {
    return d_vars.get(v).d_cmpToUpper > 0;
  }
  bool assignmentIsConsistent(ArithVar v) const
  {
    const VarInfo& vi = d_vars.get(v);
    return vi.d_cmpToLower >= 0 && vi.d_cmpToUpper <= 0;
  }
  BoundsInfo boundsInfo(ArithVar v) const { return d_vars.get(v).boundsInfo(); }
  BoundCounts atBoundCounts(ArithVar v) const
  {
    return d_vars.get(v).atBoundCounts();
  }

  void startQueueingBoundCounts() { d_enqueueingBoundCounts = true; }
  void stopQueueingBoundCounts() { d_enqueueingBoundCounts = false; }
  void addToBoundQueue(ArithVar v, const BoundsInfo& prev);
  bool boundsQueueEmpty() const { return d_boundsQueue.empty(); }
  void processBoundsQueue(BoundUpdateCallback& changed);
  BoundsInfo selectBoundsInfo(ArithVar v, bool old) const;

  const Rational& getDelta();
  void setDelta(const Rational& d)
  {
    d_delta = d;
    d_deltaIsSafe = true;
  }
  void invalidateDelta() { d_deltaIsSafe = false; }

  void printModel(ArithVar v, std::ostream& out) const;
  void printModel(ArithVar v) const;
  void printEntireModel(std::ostream& out) const;

  /** Undoes one history entry; the clean-up of the history lists. */
  void popLowerBound(std::pair<ArithVar, ConstraintP>& entry);
  void popUpperBound(std::pair<ArithVar, ConstraintP>& entry);

 private:
  using HistoryEntry = std::pair<ArithVar, ConstraintP>;

  class LowerBoundCleanUp
  {
   public:
    explicit LowerBoundCleanUp(ArithVariables* table) : d_table(table) {}
    void operator()(HistoryEntry& e) { d_table->popLowerBound(e); }

   private:
    ArithVariables* d_table;
  };
  class UpperBoundCleanUp
  {
   public:
    explicit UpperBoundCleanUp(ArithVariables* table) : d_table(table) {}
    void operator()(HistoryEntry& e) { d_table->popUpperBound(e); }

   private:
    ArithVariables* d_table;
  };

  DenseMap<VarInfo> d_vars;
  DenseMap<DeltaRational> d_safeAssignment;
  ArithVar d_numberOfVariables;
  std::vector<ArithVar> d_pool;
  std::vector<ArithVar> d_released;
  std::unordered_map<Node, ArithVar> d_nodeToArithVar;
  DenseMap<BoundsInfo> d_boundsQueue;
  bool d_enqueueingBoundCounts;
  context::CDList<HistoryEntry, LowerBoundCleanUp> d_lbRevertHistory;
  context::CDList<HistoryEntry, UpperBoundCleanUp> d_ubRevertHistory;
  bool d_deltaIsSafe;
  Rational d_delta;
  RationalCallBack& d_deltaComputingFunc;
};

}  // namespace tovra::internal::theory::arith::linear

#endif
