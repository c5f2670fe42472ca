#include "theory/arith/linear/approx_simplex.h"

#include <algorithm>
#include <climits>
#include <iomanip>
#include <ostream>
#include <vector>

#include "util/fatal_stream.h"
#include "util/statistics_registry.h"
#include "util/stream_format_scope.h"

namespace tovra::internal::theory::arith::linear {

std::ostream& operator<<(std::ostream& out, MipResult res)
{
  switch (res)
  {
    case MipUnknown: return out << "MipUnknown";
    case MipBingo: return out << "MipBingo";
    case MipClosed: return out << "MipClosed";
    case BranchesExhausted: return out << "BranchesExhausted";
    case PivotsExhauasted: return out << "PivotsExhauasted";
    case ExecExhausted: return out << "ExecExhausted";
  }
  return out << "Unexpected Mip Value!";
}

// ---------------------------------------------------------------------------
// PrimitiveVec and DenseVector.

PrimitiveVec::~PrimitiveVec() { clear(); }

void PrimitiveVec::clear()
{
  delete[] d_inds;
  delete[] d_coeffs;
  d_inds = nullptr;
  d_coeffs = nullptr;
  d_len = 0;
}

void PrimitiveVec::setup(int l)
{
  AlwaysAssert(!initialized() && l >= 0);
  d_len = l;
  d_inds = new int[l + 1];
  d_coeffs = new double[l + 1];
}

void PrimitiveVec::print(std::ostream& out) const
{
  StreamFormatScope scope(out);
  out << d_len << " " << std::setprecision(15);
  for (int i = 1; i <= d_len; ++i)
  {
    out << "[" << d_inds[i] << ", " << d_coeffs[i] << "]";
  }
}

std::ostream& operator<<(std::ostream& out, const PrimitiveVec& v)
{
  v.print(out);
  return out;
}

void DenseVector::purge()
{
  d_lhs.removeAll();
  d_rhs = Rational(0);
}

void DenseVector::print(std::ostream& out) const
{
  out << d_rhs << " + ";
  print(out, d_lhs);
}

void DenseVector::print(std::ostream& out, const DenseMap<Rational>& v)
{
  out << "[DenseVec len " << v.size();
  for (auto i = v.begin(); i != v.end(); ++i)
  {
    out << ", " << *i << " " << v.get(*i);
  }
  out << "]";
}

// ---------------------------------------------------------------------------
// Cuts.

std::ostream& operator<<(std::ostream& out, CutInfoKlass klass)
{
  switch (klass)
  {
    case MirCutKlass: return out << "MirCutKlass";
    case GmiCutKlass: return out << "GmiCutKlass";
    case BranchCutKlass: return out << "BranchCutKlass";
    case RowDeletedKlass: return out << "RowDeletedKlass";
    case UnknownKlass: return out << "UnknownKlass";
  }
  return out << "unexpected CutInfoKlass";
}

CutInfo::CutInfo(CutInfoKlass kl, int cutId, int poolOrdinal)
    : d_klass(kl),
      d_execOrd(cutId),
      d_poolOrd(poolOrdinal),
      d_cutType(kind::UNDEFINED_KIND),
      d_cutRhs(0.0),
      d_mAtCreation(-1),
      d_N(-1),
      d_rowId(-1)
{
}

CutInfo::~CutInfo() = default;

void CutInfo::setDimensions(int n, int m)
{
  d_N = n;
  d_mAtCreation = m;
}

void CutInfo::setExplanation(const ConstraintCPVec& ex)
{
  if (d_explanation == nullptr)
  {
    d_explanation = std::make_unique<ConstraintCPVec>(ex);
  }
  else
  {
    *d_explanation = ex;
  }
}

void CutInfo::swapExplanation(ConstraintCPVec& ex)
{
  if (d_explanation == nullptr)
  {
    d_explanation = std::make_unique<ConstraintCPVec>();
  }
  d_explanation->swap(ex);
}

void CutInfo::setReconstruction(const DenseVector& ep)
{
  d_reconstruction = std::make_unique<DenseVector>(ep);
}

void CutInfo::clearReconstruction()
{
  d_explanation.reset();
  d_reconstruction.reset();
}

void CutInfo::print(std::ostream& out) const
{
  out << "[CutInfo " << d_execOrd << " " << d_poolOrd << " " << d_klass << " "
      << d_cutType << " " << d_cutRhs << " ";
  d_cutVec.print(out);
  out << "]" << std::endl;
}

std::ostream& operator<<(std::ostream& out, const CutInfo& ci)
{
  ci.print(out);
  return out;
}

RowsDeleted::RowsDeleted(int cutId, int count, const int rows[])
    : CutInfo(RowDeletedKlass, cutId, 0)
{
  d_cutVec.setup(count);
  for (int i = 1; i <= count; ++i)
  {
    d_cutVec.d_inds[i] = rows[i];
    d_cutVec.d_coeffs[i] = 0.0;
  }
}

BranchCutInfo::BranchCutInfo(int cutId, int variable, Kind dir, double value)
    : CutInfo(BranchCutKlass, cutId, 0)
{
  d_cutVec.setup(1);
  d_cutVec.d_inds[1] = variable;
  d_cutVec.d_coeffs[1] = 1.0;
  d_cutRhs = value;
  d_cutType = dir;
}

// ---------------------------------------------------------------------------
// Nodes.

NodeLog::NodeLog()
    : d_nid(-1),
      d_parent(nullptr),
      d_tl(nullptr),
      d_stat(Open),
      d_brVar(-1),
      d_brVal(0.0),
      d_downId(-1),
      d_upId(-1)
{
}

NodeLog::NodeLog(TreeLog* tl, int node, const RowIdMap& m) : NodeLog()
{
  d_nid = node;
  d_tl = tl;
  d_rowId2ArithVar = m;
}

NodeLog::NodeLog(TreeLog* tl, NodeLog* parent, int node) : NodeLog()
{
  d_nid = node;
  d_parent = parent;
  d_tl = tl;
}

NodeLog::~NodeLog()
{
  for (CutInfo* ci : d_cuts)
  {
    delete ci;
  }
}

void NodeLog::setBranch(int br, double val, int dn, int up)
{
  d_stat = Branched;
  d_brVar = br;
  d_brVal = val;
  d_downId = dn;
  d_upId = up;
}

void NodeLog::addCut(CutInfo* ci) { d_cuts.insert(ci); }

void NodeLog::applySelected()
{
  for (auto i = d_cuts.begin(); i != d_cuts.end();)
  {
    CutInfo* ci = *i;
    if (ci->getRowId() >= 0 || ci->getKlass() == BranchCutKlass
        || ci->getKlass() == RowDeletedKlass)
    {
      ++i;
      continue;
    }
    auto sel = d_rowIdsSelected.find(ci->poolOrdinal());
    if (sel != d_rowIdsSelected.end())
    {
      ci->setRowId(sel->second);
      ++i;
    }
    else
    {
      i = d_cuts.erase(i);
      delete ci;
    }
  }
  d_rowIdsSelected.clear();
}

ArithVar NodeLog::lookupRowId(int rowId) const
{
  auto i = d_rowId2ArithVar.find(rowId);
  return i == d_rowId2ArithVar.end() ? ARITHVAR_SENTINEL : i->second;
}

void NodeLog::copyParentRowIds()
{
  AlwaysAssert(d_parent != nullptr);
  d_rowId2ArithVar = d_parent->d_rowId2ArithVar;
}

void NodeLog::applyRowsDeleted(const RowsDeleted& rd)
{
  const PrimitiveVec& cv = rd.getCutVector();
  std::vector<int> deleted(cv.d_inds + 1, cv.d_inds + 1 + cv.d_len);
  deleted.push_back(INT_MAX);
  std::sort(deleted.begin(), deleted.end());
  int lowest = deleted.front();

  // The rows at or above the lowest deleted one, each with the oldest cut
  // made before rd that sits on it.
  std::map<int, CutInfo*> affected;
  for (CutInfo* ci : d_cuts)
  {
    int r = ci->getRowId();
    if (ci->getId() < rd.getId() && r >= lowest
        && d_rowId2ArithVar.find(r) != d_rowId2ArithVar.end())
    {
      affected.emplace(r, ci);
    }
  }
  for (const auto& [r, v] : d_rowId2ArithVar)
  {
    if (r >= lowest)
    {
      affected.emplace(r, nullptr);
    }
  }

  size_t below = 0;
  for (const auto& [r, ci] : affected)
  {
    ArithVar v = d_rowId2ArithVar[r];
    while (deleted[below] < r)
    {
      ++below;
    }
    d_rowId2ArithVar.erase(r);
    if (deleted[below] == r)
    {
      if (ci != nullptr)
      {
        ci->setRowId(-1);
      }
    }
    else
    {
      int renumbered = r - static_cast<int>(below);
      if (ci != nullptr)
      {
        ci->setRowId(renumbered);
      }
      d_rowId2ArithVar[renumbered] = v;
    }
  }
}

void NodeLog::print(std::ostream& out) const
{
  out << "[n" << d_nid;
  for (const CutInfo* ci : d_cuts)
  {
    out << ", " << ci->poolOrdinal();
    if (ci->getRowId() >= 0)
    {
      out << " " << ci->getRowId();
    }
  }
  out << "]" << std::endl;
}

std::ostream& operator<<(std::ostream& out, const NodeLog& nl)
{
  nl.print(out);
  return out;
}

// ---------------------------------------------------------------------------
// The tree log.

TreeLog::TreeLog() : d_nextExecOrd(0), d_numCuts(0), d_active(false)
{
  reset(NodeLog::RowIdMap());
}

void TreeLog::reset(const NodeLog::RowIdMap& m)
{
  clear();
  d_toNode.try_emplace(getRootId(), this, getRootId(), m);
}

void TreeLog::clear()
{
  d_nextExecOrd = 0;
  d_toNode.clear();
  d_branches.removeAll();
  d_numCuts = 0;
}

NodeLog& TreeLog::getNode(int nid)
{
  auto i = d_toNode.find(nid);
  AlwaysAssert(i != d_toNode.end()) << "no node " << nid << " in the tree log";
  return i->second;
}

void TreeLog::branch(int nid, int br, double val, int dn, int up)
{
  NodeLog& nl = getNode(nid);
  nl.setBranch(br, val, dn, up);
  d_toNode.try_emplace(dn, this, &nl, dn);
  d_toNode.try_emplace(up, this, &nl, up);
}

void TreeLog::applyRowsDeleted(int nid, const RowsDeleted& rd)
{
  getNode(nid).applyRowsDeleted(rd);
}

void TreeLog::mapRowId(int nid, int ind, ArithVar v)
{
  getNode(nid).mapRowId(ind, v);
}

void TreeLog::print(std::ostream& out) const
{
  out << "TreeLog: " << d_toNode.size() << std::endl;
  for (const auto& [nid, nl] : d_toNode)
  {
    nl.print(out);
  }
}

void TreeLog::printBranchInfo(std::ostream& out) const
{
  // The total is the number of branchings logged.
  uint32_t total = 0;
  for (auto i = d_branches.begin(); i != d_branches.end(); ++i)
  {
    total += d_branches.count(*i);
  }
  out << "printBranchInfo() : " << total << std::endl;
  for (auto i = d_branches.begin(); i != d_branches.end(); ++i)
  {
    out << "[" << *i << ", " << d_branches.count(*i) << "]";
  }
  out << std::endl;
}

// ---------------------------------------------------------------------------
// The approximate solver.

ApproximateStatistics::ApproximateStatistics(StatisticsRegistry& sr)
    : d_branchMaxDepth(sr.registerInt("z::approx::branchMaxDepth", true)),
      d_branchesMaxOnAVar(
          sr.registerInt("z::approx::branchesMaxOnAVar", true)),
      d_gaussianElimConstructTime(
          sr.registerTimer("z::approx::gaussianElimConstruct::time", true)),
      d_gaussianElimConstruct(
          sr.registerInt("z::approx::gaussianElimConstruct::calls", true)),
      d_averageGuesses(sr.registerAverage("z::approx::averageGuesses", true))
{
}

std::unique_ptr<ApproximateSimplex> ApproximateSimplex::mkApproximateSimplexSolver(
    const ArithVariables&, TreeLog&, ApproximateStatistics&)
{
  Unimplemented() << "Approximate simplex solver requires GLPK";
  return nullptr;
}

}  // namespace tovra::internal::theory::arith::linear
