// The records of an approximate branch-and-cut search over the tableau: the
// tree log with one node log per search node, the cuts and branches made at
// a node, the rows the search deleted, and the result codes. This build has
// no approximate solver: ApproximateSimplex::enabled answers false and its
// factory stops with a fatal error, so nothing fills a log at run time.
#ifndef TOVRA__THEORY__ARITH__LINEAR__APPROX_SIMPLEX_H
#define TOVRA__THEORY__ARITH__LINEAR__APPROX_SIMPLEX_H

#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include "context/dense_map.h"
#include "expr/kind.h"
#include "theory/arith/linear/arithvar.h"
#include "theory/arith/linear/constraint_forward.h"
#include "theory/arith/linear/delta_rational.h"
#include "util/rational.h"
#include "util/statistics_stats.h"

namespace tovra::internal {
class StatisticsRegistry;
}

namespace tovra::internal::theory::arith::linear {

class ArithVariables;

enum MipResult
{
  MipUnknown,
  MipBingo,
  MipClosed,
  BranchesExhausted,
  PivotsExhauasted,
  ExecExhausted
};
std::ostream& operator<<(std::ostream& out, MipResult res);

/**
 * A sparse vector in one-based arrays, as the approximate solver writes
 * them: entries 1 to d_len are used, entry 0 never.
 */
struct PrimitiveVec
{
  PrimitiveVec() = default;
  ~PrimitiveVec();
  PrimitiveVec(const PrimitiveVec&) = delete;
  PrimitiveVec& operator=(const PrimitiveVec&) = delete;

  bool initialized() const { return d_inds != nullptr; }
  void clear();
  /** Allocates l + 1 uninitialised entries; the vector must be empty. */
  void setup(int l);
  void print(std::ostream& out) const;

  int d_len = 0;
  int* d_inds = nullptr;
  double* d_coeffs = nullptr;
};
std::ostream& operator<<(std::ostream& out, const PrimitiveVec& v);

/** A linear form over variables plus a constant. */
struct DenseVector
{
  void purge();
  void print(std::ostream& out) const;
  static void print(std::ostream& out, const DenseMap<Rational>& v);

  DenseMap<Rational> d_lhs;
  Rational d_rhs;
};

enum CutInfoKlass
{
  MirCutKlass,
  GmiCutKlass,
  BranchCutKlass,
  RowDeletedKlass,
  UnknownKlass
};
std::ostream& operator<<(std::ostream& out, CutInfoKlass klass);

/** One cut of the approximate search; the id orders cuts by age. */
class CutInfo
{
 public:
  CutInfo(CutInfoKlass kl, int cutId, int poolOrdinal);
  virtual ~CutInfo();
  CutInfo(const CutInfo&) = delete;
  CutInfo& operator=(const CutInfo&) = delete;

  int getId() const { return d_execOrd; }
  CutInfoKlass getKlass() const { return d_klass; }
  int poolOrdinal() const { return d_poolOrd; }
  Kind getKind() const { return d_cutType; }
  void setKind(Kind k) { d_cutType = k; }
  double getRhs() const { return d_cutRhs; }
  void setRhs(double r) { d_cutRhs = r; }
  int getRowId() const { return d_rowId; }
  void setRowId(int rid) { d_rowId = rid; }
  int getN() const { return d_N; }
  int getMAtCreation() const { return d_mAtCreation; }
  void setDimensions(int n, int m);
  PrimitiveVec& getCutVector() { return d_cutVec; }
  const PrimitiveVec& getCutVector() const { return d_cutVec; }

  bool operator<(const CutInfo& o) const { return d_execOrd < o.d_execOrd; }

  bool proven() const { return d_explanation != nullptr; }
  const ConstraintCPVec* getExplanation() const { return d_explanation.get(); }
  void setExplanation(const ConstraintCPVec& ex);
  void swapExplanation(ConstraintCPVec& ex);

  bool reconstructed() const { return d_reconstruction != nullptr; }
  const DenseVector* getReconstruction() const
  {
    return d_reconstruction.get();
  }
  void setReconstruction(const DenseVector& ep);
  /** Drops both the explanation and the reconstruction. */
  void clearReconstruction();

  void print(std::ostream& out) const;

 protected:
  CutInfoKlass d_klass;
  int d_execOrd;
  int d_poolOrd;
  Kind d_cutType;
  double d_cutRhs;
  PrimitiveVec d_cutVec;
  int d_mAtCreation;
  int d_N;
  int d_rowId;
  std::unique_ptr<DenseVector> d_reconstruction;
  std::unique_ptr<ConstraintCPVec> d_explanation;
};
std::ostream& operator<<(std::ostream& out, const CutInfo& ci);

/** The rows deleted by the search, listed by row number (one-based). */
class RowsDeleted : public CutInfo
{
 public:
  RowsDeleted(int cutId, int count, const int rows[]);
};

/** A branch on a variable, recorded as the cut "variable kind value". */
class BranchCutInfo : public CutInfo
{
 public:
  BranchCutInfo(int cutId, int variable, Kind dir, double value);
};

class TreeLog;

/** One node of the search tree with the cuts added at it. */
class NodeLog
{
 public:
  using RowIdMap = std::unordered_map<int, ArithVar>;

 private:
  struct CutIdLess
  {
    bool operator()(const CutInfo* a, const CutInfo* b) const
    {
      return *a < *b;
    }
  };

 public:
  using CutSet = std::set<CutInfo*, CutIdLess>;
  using const_iterator = CutSet::const_iterator;

  NodeLog();
  /** A root node with a copy of the given row-id map. */
  NodeLog(TreeLog* tl, int node, const RowIdMap& m);
  /** A child node with an empty row-id map. */
  NodeLog(TreeLog* tl, NodeLog* parent, int node);
  ~NodeLog();
  NodeLog(const NodeLog&) = delete;
  NodeLog& operator=(const NodeLog&) = delete;

  int getNodeId() const { return d_nid; }
  bool isBranch() const { return d_brVar >= 0; }
  int branchVariable() const { return d_brVar; }
  double branchValue() const { return d_brVal; }
  int getDownId() const { return d_downId; }
  int getUpId() const { return d_upId; }
  bool isClosed() const { return d_stat == Closed; }
  NodeLog* getParent() const { return d_parent; }

  const_iterator begin() const { return d_cuts.begin(); }
  const_iterator end() const { return d_cuts.end(); }

  void setBranch(int br, double val, int dn, int up);
  void closeNode() { d_stat = Closed; }

  /**
   * Takes ownership of the cut unless one with the same id is present, in
   * which case the record stays the caller's.
   */
  void addCut(CutInfo* ci);
  void addSelected(int poolOrd, int rowId) { d_rowIdsSelected[poolOrd] = rowId; }
  /**
   * Gives the cuts without a row the rows the search selected for them and
   * drops the cuts it did not select.
   */
  void applySelected();

  void mapRowId(int rowId, ArithVar v) { d_rowId2ArithVar[rowId] = v; }
  ArithVar lookupRowId(int rowId) const;
  void copyParentRowIds();
  /** Renumbers the rows above the deleted ones, cuts older than rd with them. */
  void applyRowsDeleted(const RowsDeleted& rd);

  void print(std::ostream& out) const;

 private:
  enum Status
  {
    Open,
    Closed,
    Branched
  };

  int d_nid;
  NodeLog* d_parent;
  TreeLog* d_tl;
  CutSet d_cuts;
  std::map<int, int> d_rowIdsSelected;
  Status d_stat;
  int d_brVar;
  double d_brVal;
  int d_downId;
  int d_upId;
  RowIdMap d_rowId2ArithVar;
};
std::ostream& operator<<(std::ostream& out, const NodeLog& nl);

/** The log of one approximate search; the root node has id 1. */
class TreeLog
{
 public:
  using const_iterator = std::map<int, NodeLog>::const_iterator;

  TreeLog();

  /** Starts a new log whose root holds a copy of the map. */
  void reset(const NodeLog::RowIdMap& m);
  void clear();

  int getExecutionOrd() { return d_nextExecOrd++; }

  void makeActive() { d_active = true; }
  void makeInactive() { d_active = false; }
  bool isActivelyLogging() const { return d_active; }

  int getRootId() const { return 1; }
  NodeLog& getNode(int nid);
  NodeLog& getRootNode() { return getNode(getRootId()); }
  size_t numNodes() const { return d_toNode.size(); }
  const_iterator begin() const { return d_toNode.begin(); }
  const_iterator end() const { return d_toNode.end(); }

  /** Branches the node; a child id already present keeps its node. */
  void branch(int nid, int br, double val, int dn, int up);
  void close(int nid) { getNode(nid).closeNode(); }
  void applyRowsDeleted(int nid, const RowsDeleted& rd);
  void mapRowId(int nid, int ind, ArithVar v);

  void addCut() { ++d_numCuts; }
  uint32_t cutCount() const { return d_numCuts; }
  void logBranch(uint32_t x) { d_branches.add(x); }
  uint32_t numBranches(uint32_t x) const { return d_branches.count(x); }

  void print(std::ostream& out) const;
  void printBranchInfo(std::ostream& out) const;

 private:
  int d_nextExecOrd;
  std::map<int, NodeLog> d_toNode;
  DenseMultiset d_branches;
  uint32_t d_numCuts;
  bool d_active;
};

/** The statistics of the approximate solver. */
class ApproximateStatistics
{
 public:
  explicit ApproximateStatistics(StatisticsRegistry& sr);

  IntStat d_branchMaxDepth;
  IntStat d_branchesMaxOnAVar;
  TimerStat d_gaussianElimConstructTime;
  IntStat d_gaussianElimConstruct;
  AverageStat d_averageGuesses;
};

/** The approximate solver; none is available in this build. */
class ApproximateSimplex
{
 public:
  /** A starting basis and the values of its variables. */
  struct Solution
  {
    DenseSet d_newBasis;
    DenseMap<DeltaRational> d_newValues;
  };

  virtual ~ApproximateSimplex() = default;

  static bool enabled() { return false; }
  /** Never returns in this build: there is no approximate solver. */
  static std::unique_ptr<ApproximateSimplex> mkApproximateSimplexSolver(
      const ArithVariables& vars, TreeLog& l, ApproximateStatistics& s);
};

}  // namespace tovra::internal::theory::arith::linear

#endif
