#include <gtest/gtest.h>

#include <sstream>

#include "context/context.h"
#include "theory/arith/linear/approx_simplex.h"
#include "theory/arith/linear/arith_variables.h"
#include "theory/arith/linear/callbacks.h"
#include "util/statistics_registry.h"

namespace tovra::internal::test {
namespace {

using namespace theory::arith::linear;

template <class T>
std::string printed(const T& x)
{
  std::ostringstream out;
  out << x;
  return out.str();
}

/** A cut made by the search, without a row yet. */
CutInfo* mkCut(int id, int poolOrdinal, int rowId = -1)
{
  CutInfo* ci = new CutInfo(MirCutKlass, id, poolOrdinal);
  ci->setRowId(rowId);
  return ci;
}

TEST(TreeLogTest, NewLogHasAnOpenRoot)
{
  TreeLog tl;
  EXPECT_EQ(tl.numNodes(), 1u);
  NodeLog& root = tl.getRootNode();
  EXPECT_EQ(root.getNodeId(), 1);
  EXPECT_EQ(root.getParent(), nullptr);
  EXPECT_FALSE(root.isClosed());
  EXPECT_FALSE(root.isBranch());
  EXPECT_FALSE(tl.isActivelyLogging());
  EXPECT_EQ(tl.getExecutionOrd(), 0);
  EXPECT_EQ(tl.getExecutionOrd(), 1);
  tl.makeActive();
  tl.reset(NodeLog::RowIdMap{{2, 5}});
  EXPECT_TRUE(tl.isActivelyLogging());
  EXPECT_EQ(tl.getExecutionOrd(), 0);
  EXPECT_EQ(tl.getRootNode().lookupRowId(2), 5u);
  tl.clear();
  EXPECT_EQ(tl.numNodes(), 0u);
}

TEST(TreeLogTest, BranchAddsTwoChildrenOnce)
{
  TreeLog tl;
  tl.branch(1, 7, 2.5, 2, 3);
  NodeLog& root = tl.getNode(1);
  EXPECT_TRUE(root.isBranch());
  EXPECT_EQ(root.branchVariable(), 7);
  EXPECT_EQ(root.branchValue(), 2.5);
  EXPECT_EQ(root.getDownId(), 2);
  EXPECT_EQ(root.getUpId(), 3);
  NodeLog& down = tl.getNode(2);
  EXPECT_EQ(down.getParent(), &root);
  EXPECT_EQ(down.lookupRowId(0), ARITHVAR_SENTINEL);
  EXPECT_EQ(tl.getNode(3).getParent(), &root);

  // Branching node 3 onto the existing id 2 leaves node 2 alone.
  tl.close(2);
  tl.branch(3, 4, 1.0, 2, 4);
  EXPECT_TRUE(tl.getNode(2).isClosed());
  EXPECT_EQ(tl.getNode(2).getParent(), &root);
  EXPECT_EQ(tl.getNode(4).getParent(), &tl.getNode(3));
  EXPECT_EQ(tl.numNodes(), 4u);
}

TEST(TreeLogTest, ChildCopiesItsParentsRows)
{
  TreeLog tl;
  tl.reset(NodeLog::RowIdMap{{1, 10}, {2, 11}});
  tl.branch(1, 0, 0.5, 2, 3);
  NodeLog& child = tl.getNode(2);
  child.copyParentRowIds();
  EXPECT_EQ(child.lookupRowId(2), 11u);
  tl.mapRowId(2, 2, 12);
  EXPECT_EQ(child.lookupRowId(2), 12u);
  EXPECT_EQ(tl.getRootNode().lookupRowId(2), 11u);
}

TEST(TreeLogTest, BranchCounts)
{
  TreeLog tl;
  EXPECT_EQ(tl.numBranches(4), 0u);
  tl.logBranch(4);
  tl.logBranch(9);
  tl.logBranch(4);
  EXPECT_EQ(tl.numBranches(4), 2u);
  std::ostringstream out;
  tl.printBranchInfo(out);
  EXPECT_EQ(out.str(), "printBranchInfo() : 3\n[4, 2][9, 1]\n");
  tl.addCut();
  tl.addCut();
  EXPECT_EQ(tl.cutCount(), 2u);
}

TEST(NodeLogTest, ApplySelectedKeepsChosenCuts)
{
  TreeLog tl;
  NodeLog& nl = tl.getRootNode();
  CutInfo* chosen = mkCut(1, 4);
  nl.addCut(chosen);
  nl.addCut(mkCut(2, 5));
  int rows[] = {0, 3};
  CutInfo* deleted = new RowsDeleted(3, 1, rows);
  nl.addCut(deleted);
  CutInfo* branch = new BranchCutInfo(4, 7, kind::LEQ, 2.0);
  nl.addCut(branch);
  CutInfo* placed = mkCut(5, 6, 8);
  nl.addCut(placed);
  // A second record with a taken id stays the caller's.
  CutInfo* duplicate = mkCut(5, 9);
  nl.addCut(duplicate);

  nl.addSelected(4, 7);
  nl.addSelected(4, 9);
  nl.applySelected();
  std::vector<CutInfo*> left(nl.begin(), nl.end());
  EXPECT_EQ(left, (std::vector<CutInfo*>{chosen, deleted, branch, placed}));
  EXPECT_EQ(chosen->getRowId(), 9);
  EXPECT_EQ(deleted->getRowId(), -1);

  // Nothing stays selected: a new cut of pool ordinal 4 is dropped.
  nl.addCut(mkCut(6, 4));
  nl.applySelected();
  EXPECT_EQ(std::distance(nl.begin(), nl.end()), 4);
  delete duplicate;
}

TEST(NodeLogTest, RowsFollowDeletions)
{
  TreeLog tl;
  NodeLog::RowIdMap rows;
  for (int r = 1; r <= 7; ++r)
  {
    rows[r] = 100 + r;
  }
  tl.reset(rows);
  NodeLog& nl = tl.getRootNode();
  CutInfo* onThree = mkCut(1, 1, 3);
  CutInfo* onSix = mkCut(2, 2, 6);
  CutInfo* onTwo = mkCut(3, 3, 2);
  CutInfo* tooYoung = mkCut(9, 4, 7);
  for (CutInfo* ci : {onThree, onSix, onTwo, tooYoung})
  {
    nl.addCut(ci);
  }
  int gone[] = {0, 5, 3};
  RowsDeleted rd(5, 2, gone);
  tl.applyRowsDeleted(1, rd);

  EXPECT_EQ(nl.lookupRowId(1), 101u);
  EXPECT_EQ(nl.lookupRowId(2), 102u);
  EXPECT_EQ(nl.lookupRowId(3), 104u);
  EXPECT_EQ(nl.lookupRowId(4), 106u);
  EXPECT_EQ(nl.lookupRowId(5), 107u);
  EXPECT_EQ(nl.lookupRowId(6), ARITHVAR_SENTINEL);
  EXPECT_EQ(nl.lookupRowId(7), ARITHVAR_SENTINEL);
  EXPECT_EQ(onThree->getRowId(), -1);
  EXPECT_EQ(onSix->getRowId(), 4);
  EXPECT_EQ(onTwo->getRowId(), 2);
  // Made after the deletion record: its row number is already current.
  EXPECT_EQ(tooYoung->getRowId(), 7);

  RowsDeleted none(6, 0, gone);
  tl.applyRowsDeleted(1, none);
  EXPECT_EQ(nl.lookupRowId(5), 107u);
  EXPECT_EQ(onSix->getRowId(), 4);
}

TEST(NodeLogTest, Printing)
{
  TreeLog tl;
  NodeLog& nl = tl.getRootNode();
  nl.addCut(mkCut(1, 3, 9));
  nl.addCut(mkCut(2, 4));
  EXPECT_EQ(printed(nl), "[n1, 3 9, 4]\n");
  std::ostringstream out;
  tl.print(out);
  EXPECT_EQ(out.str(), "TreeLog: 1\n[n1, 3 9, 4]\n");
}

TEST(CutInfoTest, FieldsAndPrinting)
{
  BranchCutInfo bc(3, 7, kind::GEQ, 2.5);
  EXPECT_EQ(bc.getKlass(), BranchCutKlass);
  EXPECT_EQ(bc.poolOrdinal(), 0);
  EXPECT_EQ(bc.getKind(), kind::GEQ);
  EXPECT_EQ(bc.getRhs(), 2.5);
  EXPECT_EQ(bc.getN(), -1);
  EXPECT_EQ(bc.getMAtCreation(), -1);
  bc.setDimensions(4, 6);
  EXPECT_EQ(bc.getN(), 4);
  EXPECT_EQ(bc.getMAtCreation(), 6);
  EXPECT_EQ(printed(bc),
            "[CutInfo 3 0 BranchCutKlass " + printed(kind::GEQ)
                + " 2.5 1 [7, 1]]\n");

  CutInfo fresh(GmiCutKlass, 1, 2);
  EXPECT_EQ(fresh.getKind(), kind::UNDEFINED_KIND);
  EXPECT_EQ(fresh.getRowId(), -1);
  EXPECT_FALSE(fresh.getCutVector().initialized());
  EXPECT_TRUE(bc < CutInfo(UnknownKlass, 4, 0));
}

TEST(CutInfoTest, ExplanationAndReconstruction)
{
  CutInfo ci(MirCutKlass, 1, 1);
  EXPECT_FALSE(ci.proven());
  EXPECT_EQ(ci.getExplanation(), nullptr);
  ConstraintCPVec ex(2, NullConstraint);
  ci.setExplanation(ex);
  EXPECT_TRUE(ci.proven());
  EXPECT_EQ(ci.getExplanation()->size(), 2u);
  ConstraintCPVec other;
  ci.swapExplanation(other);
  EXPECT_EQ(other.size(), 2u);
  EXPECT_TRUE(ci.getExplanation()->empty());

  DenseVector dv;
  dv.d_lhs.set(3, Rational(1, 2));
  dv.d_lhs.set(1, Rational(-2));
  dv.d_rhs = Rational(5);
  ci.setReconstruction(dv);
  dv.purge();
  EXPECT_TRUE(ci.reconstructed());
  std::ostringstream out;
  ci.getReconstruction()->print(out);
  EXPECT_EQ(out.str(), "5 + [DenseVec len 2, 3 1/2, 1 -2]");
  std::ostringstream empty;
  dv.print(empty);
  EXPECT_EQ(empty.str(), "0 + [DenseVec len 0]");

  ci.clearReconstruction();
  EXPECT_FALSE(ci.proven());
  EXPECT_FALSE(ci.reconstructed());
}

TEST(PrimitiveVecTest, PrintsWithFifteenDigitsAndRestoresTheStream)
{
  PrimitiveVec v;
  EXPECT_EQ(printed(v), "0 ");
  v.setup(2);
  v.d_inds[1] = 4;
  v.d_coeffs[1] = 1.0 / 3.0;
  v.d_inds[2] = 1;
  v.d_coeffs[2] = -2.0;
  std::ostringstream out;
  out.precision(3);
  out << v << " " << 1.0 / 3.0;
  EXPECT_EQ(out.str(), "2 [4, 0.333333333333333][1, -2] 0.333");
  v.clear();
  EXPECT_FALSE(v.initialized());
  EXPECT_EQ(v.d_len, 0);
}

TEST(ApproximateSimplexTest, NamesAndAbsence)
{
  EXPECT_EQ(printed(MipClosed), "MipClosed");
  EXPECT_EQ(printed(PivotsExhauasted), "PivotsExhauasted");
  EXPECT_EQ(printed(static_cast<MipResult>(7)), "Unexpected Mip Value!");
  EXPECT_EQ(printed(RowDeletedKlass), "RowDeletedKlass");
  EXPECT_EQ(printed(static_cast<CutInfoKlass>(7)), "unexpected CutInfoKlass");
  EXPECT_FALSE(ApproximateSimplex::enabled());
}

class ZeroDelta : public RationalCallBack
{
 public:
  Rational operator()() const override { return Rational(0); }
};

TEST(ApproximateSimplexDeathTest, FactoryStops)
{
  context::Context ctx;
  ZeroDelta delta;
  ArithVariables vars(&ctx, delta);
  TreeLog tl;
  StatisticsRegistry sr(true, true, false);
  ApproximateStatistics stats(sr);
  EXPECT_NE(sr.get("z::approx::averageGuesses"), nullptr);
  EXPECT_DEATH(ApproximateSimplex::mkApproximateSimplexSolver(vars, tl, stats),
               "Unimplemented code encountered Approximate simplex solver "
               "requires GLPK");
}

}  // namespace
}  // namespace tovra::internal::test
