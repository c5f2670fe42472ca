// A sparse matrix whose entries live in one pool addressed by 32-bit ids;
// every row and every column is a doubly linked list threaded through the
// entries, so adding or removing an entry is constant time. Adding a
// multiple of one row to another goes through a merge buffer keyed by
// column, in time proportional to the two rows' lengths.
#ifndef TOVRA__THEORY__ARITH__LINEAR__MATRIX_H
#define TOVRA__THEORY__ARITH__LINEAR__MATRIX_H

#include <cstdint>
#include <deque>
#include <ostream>
#include <utility>
#include <vector>

#include "context/dense_map.h"
#include "theory/arith/linear/arithvar.h"
#include "util/rational.h"

namespace tovra::internal::theory::arith::linear {

using EntryID = uint32_t;
constexpr EntryID ENTRYID_SENTINEL = 0xFFFFFFFF;

/** Told whenever the sign of a coefficient changes. */
class CoefficientChangeCallback
{
 public:
  virtual ~CoefficientChangeCallback() {}
  virtual void update(RowIndex ridx,
                      ArithVar nb,
                      int32_t oldSgn,
                      int32_t currSgn) = 0;
  virtual void multiplyRow(RowIndex ridx, int32_t sgn) = 0;
  virtual bool canUseRow(RowIndex ridx) const = 0;
};

class NoEffectCCCB : public CoefficientChangeCallback
{
 public:
  void update(RowIndex, ArithVar, int32_t, int32_t) override {}
  void multiplyRow(RowIndex, int32_t) override {}
  bool canUseRow(RowIndex) const override { return false; }
};

template <class T>
class MatrixEntry
{
 public:
  MatrixEntry() = default;
  MatrixEntry(RowIndex row, ArithVar col, const T& coeff)
      : d_rowIndex(row), d_colVar(col), d_coefficient(coeff)
  {
  }

  RowIndex getRowIndex() const { return d_rowIndex; }
  ArithVar getColVar() const { return d_colVar; }
  const T& getCoefficient() const { return d_coefficient; }
  T& getCoefficient() { return d_coefficient; }
  EntryID getNextRowEntryID() const { return d_nextRow; }
  EntryID getNextColEntryID() const { return d_nextCol; }
  EntryID getPrevRowEntryID() const { return d_prevRow; }
  EntryID getPrevColEntryID() const { return d_prevCol; }
  bool blank() const { return d_rowIndex == ROW_INDEX_SENTINEL; }

 private:
  template <class U>
  friend class Matrix;

  RowIndex d_rowIndex = ROW_INDEX_SENTINEL;
  ArithVar d_colVar = ARITHVAR_SENTINEL;
  EntryID d_nextRow = ENTRYID_SENTINEL;
  EntryID d_nextCol = ENTRYID_SENTINEL;
  EntryID d_prevRow = ENTRYID_SENTINEL;
  EntryID d_prevCol = ENTRYID_SENTINEL;
  T d_coefficient;
};

/** The pool of entries; freed ids are reused oldest first. */
template <class T>
class MatrixEntryVector
{
 public:
  EntryID newEntry()
  {
    EntryID id;
    if (d_freedEntries.empty())
    {
      id = static_cast<EntryID>(d_entries.size());
      d_entries.emplace_back();
    }
    else
    {
      id = d_freedEntries.front();
      d_freedEntries.pop_front();
    }
    ++d_size;
    return id;
  }
  void freeEntry(EntryID id)
  {
    d_freedEntries.push_back(id);
    --d_size;
  }
  MatrixEntry<T>& get(EntryID id) { return d_entries[id]; }
  const MatrixEntry<T>& get(EntryID id) const { return d_entries[id]; }
  uint32_t size() const { return d_size; }
  uint32_t capacity() const { return static_cast<uint32_t>(d_entries.size()); }

 private:
  std::vector<MatrixEntry<T>> d_entries;
  std::deque<EntryID> d_freedEntries;
  uint32_t d_size = 0;
};

/**
 * A row or a column: the head of its list and its size. Row lists follow
 * the row links of the entries, column lists the column links.
 */
template <class T, bool IsRow>
class MatrixVector
{
 public:
  class const_iterator
  {
   public:
    const_iterator(const MatrixEntryVector<T>* entries, EntryID id)
        : d_entries(entries), d_id(id)
    {
    }
    const MatrixEntry<T>& operator*() const { return d_entries->get(d_id); }
    const MatrixEntry<T>* operator->() const { return &d_entries->get(d_id); }
    /** Reads the link of the current entry, even one just removed. */
    const_iterator& operator++()
    {
      const MatrixEntry<T>& e = d_entries->get(d_id);
      d_id = IsRow ? e.getNextRowEntryID() : e.getNextColEntryID();
      return *this;
    }
    bool atEnd() const { return d_id == ENTRYID_SENTINEL; }
    EntryID getID() const { return d_id; }
    bool operator==(const const_iterator& i) const { return d_id == i.d_id; }
    bool operator!=(const const_iterator& i) const { return d_id != i.d_id; }

   private:
    const MatrixEntryVector<T>* d_entries;
    EntryID d_id;
  };

  explicit MatrixVector(const MatrixEntryVector<T>* entries)
      : d_entries(entries)
  {
  }
  EntryID getHead() const { return d_head; }
  uint32_t getSize() const { return d_size; }
  bool empty() const { return d_size == 0; }
  const_iterator begin() const { return const_iterator(d_entries, d_head); }
  const_iterator end() const
  {
    return const_iterator(d_entries, ENTRYID_SENTINEL);
  }

 private:
  template <class U>
  friend class Matrix;

  EntryID d_head = ENTRYID_SENTINEL;
  uint32_t d_size = 0;
  const MatrixEntryVector<T>* d_entries;
};

template <class T>
class Matrix
{
 public:
  using Entry = MatrixEntry<T>;
  using RowVector = MatrixVector<T, true>;
  using ColumnVector = MatrixVector<T, false>;

  explicit Matrix(const T& zero) : d_zero(zero) {}
  Matrix(const Matrix&) = delete;
  Matrix& operator=(const Matrix&) = delete;

  /** Appends an empty column for a new variable. */
  void increaseSize() { d_columns.emplace_back(&d_entries); }
  size_t getNumColumns() const { return d_columns.size(); }
  size_t getNumRows() const { return d_rows.size(); }
  uint32_t getNumEntriesInUse() const { return d_entriesInUse; }

  /** The most recently released index, else a fresh empty row. */
  RowIndex requestRowIndex()
  {
    if (!d_availableRows.empty())
    {
      RowIndex r = d_availableRows.back();
      d_availableRows.pop_back();
      return r;
    }
    RowIndex r = static_cast<RowIndex>(d_rows.size());
    d_rows.emplace_back(&d_entries);
    return r;
  }
  /** The row must be empty. */
  void releaseRowIndex(RowIndex r) { d_availableRows.push_back(r); }

  const RowVector& getRow(RowIndex r) const { return d_rows[r]; }
  const ColumnVector& getColumn(ArithVar v) const { return d_columns[v]; }
  uint32_t getRowLength(RowIndex r) const { return d_rows[r].getSize(); }
  uint32_t getColLength(ArithVar v) const { return d_columns[v].getSize(); }
  const Entry& getEntry(EntryID id) const { return d_entries.get(id); }

  /** The entry (r, v) searched along the shorter list; blank when absent. */
  const Entry& findEntry(RowIndex r, ArithVar v) const
  {
    EntryID id = findEntryID(r, v);
    return id == ENTRYID_SENTINEL ? d_blank : d_entries.get(id);
  }

  EntryID addEntry(RowIndex row, ArithVar col, const T& coeff)
  {
    EntryID id = d_entries.newEntry();
    Entry& e = d_entries.get(id);
    e.d_rowIndex = row;
    e.d_colVar = col;
    e.d_coefficient = coeff;
    ++d_entriesInUse;
    RowVector& rv = d_rows[row];
    e.d_prevRow = ENTRYID_SENTINEL;
    e.d_nextRow = rv.d_head;
    if (rv.d_head != ENTRYID_SENTINEL)
    {
      d_entries.get(rv.d_head).d_prevRow = id;
    }
    rv.d_head = id;
    ++rv.d_size;
    ColumnVector& cv = d_columns[col];
    e.d_prevCol = ENTRYID_SENTINEL;
    e.d_nextCol = cv.d_head;
    if (cv.d_head != ENTRYID_SENTINEL)
    {
      d_entries.get(cv.d_head).d_prevCol = id;
    }
    cv.d_head = id;
    ++cv.d_size;
    return id;
  }

  /** Unlinks the entry; its own next links stay readable. */
  void removeEntry(EntryID id)
  {
    --d_entriesInUse;
    Entry& e = d_entries.get(id);
    RowVector& rv = d_rows[e.d_rowIndex];
    if (rv.d_head == id)
    {
      rv.d_head = e.d_nextRow;
    }
    if (e.d_prevRow != ENTRYID_SENTINEL)
    {
      d_entries.get(e.d_prevRow).d_nextRow = e.d_nextRow;
    }
    if (e.d_nextRow != ENTRYID_SENTINEL)
    {
      d_entries.get(e.d_nextRow).d_prevRow = e.d_prevRow;
    }
    --rv.d_size;
    ColumnVector& cv = d_columns[e.d_colVar];
    if (cv.d_head == id)
    {
      cv.d_head = e.d_nextCol;
    }
    if (e.d_prevCol != ENTRYID_SENTINEL)
    {
      d_entries.get(e.d_prevCol).d_nextCol = e.d_nextCol;
    }
    if (e.d_nextCol != ENTRYID_SENTINEL)
    {
      d_entries.get(e.d_nextCol).d_prevCol = e.d_prevCol;
    }
    --cv.d_size;
    e.d_rowIndex = ROW_INDEX_SENTINEL;
    e.d_colVar = ARITHVAR_SENTINEL;
    d_entries.freeEntry(id);
  }

  /** Adds amount (never zero) to the coefficient of (r, v). */
  void manipulateRowEntry(RowIndex r,
                          ArithVar v,
                          const T& amount,
                          CoefficientChangeCallback& cb)
  {
    EntryID id = findEntryID(r, v);
    int32_t oldSgn;
    int32_t newSgn;
    if (id == ENTRYID_SENTINEL)
    {
      oldSgn = 0;
      newSgn = amount.sgn();
      id = addEntry(r, v, amount);
    }
    else
    {
      T& coeff = d_entries.get(id).d_coefficient;
      oldSgn = coeff.sgn();
      coeff += amount;
      newSgn = coeff.sgn();
    }
    if (oldSgn != newSgn)
    {
      cb.update(r, v, oldSgn, newSgn);
    }
    if (newSgn == 0)
    {
      removeEntry(id);
    }
  }

  void loadRowIntoBuffer(RowIndex s)
  {
    for (typename RowVector::const_iterator i = d_rows[s].begin(); !i.atEnd();
         ++i)
    {
      d_mergeBuffer.set(i->getColVar(), std::make_pair(i.getID(), false));
    }
    d_rowInMergeBuffer = s;
  }
  void clearBuffer()
  {
    d_rowInMergeBuffer = ROW_INDEX_SENTINEL;
    d_mergeBuffer.removeAll();
  }
  RowIndex getRowInMergeBuffer() const { return d_rowInMergeBuffer; }

  /** row r += c * the buffered row, reporting sign changes. */
  void rowPlusBufferTimesConstant(RowIndex r,
                                  const T& c,
                                  CoefficientChangeCallback& cb)
  {
    rowPlusBuffer(r, c, &cb);
  }
  void rowPlusBufferTimesConstant(RowIndex r, const T& c)
  {
    rowPlusBuffer(r, c, nullptr);
  }

  /** "{r:col*coeff,...}" and a newline. */
  void printRow(RowIndex r, std::ostream& out) const
  {
    out << "{" << r << ":";
    for (typename RowVector::const_iterator i = d_rows[r].begin(); !i.atEnd();
         ++i)
    {
      out << i->getColVar() << "*" << i->getCoefficient() << ",";
    }
    out << "}" << std::endl;
  }

 protected:
  T& coefficientOf(EntryID id) { return d_entries.get(id).d_coefficient; }

 private:
  EntryID findEntryID(RowIndex r, ArithVar v) const
  {
    if (d_columns[v].getSize() < d_rows[r].getSize())
    {
      for (typename ColumnVector::const_iterator i = d_columns[v].begin();
           !i.atEnd();
           ++i)
      {
        if (i->getRowIndex() == r)
        {
          return i.getID();
        }
      }
    }
    else
    {
      for (typename RowVector::const_iterator i = d_rows[r].begin();
           !i.atEnd();
           ++i)
      {
        if (i->getColVar() == v)
        {
          return i.getID();
        }
      }
    }
    return ENTRYID_SENTINEL;
  }

  void rowPlusBuffer(RowIndex r, const T& c, CoefficientChangeCallback* cb)
  {
    for (typename RowVector::const_iterator i = d_rows[r].begin(); !i.atEnd();)
    {
      EntryID id = i.getID();
      ++i;
      Entry& e = d_entries.get(id);
      ArithVar col = e.d_colVar;
      if (!d_mergeBuffer.contains(col))
      {
        continue;
      }
      std::pair<EntryID, bool>& buffered = d_mergeBuffer.get(col);
      buffered.second = true;
      int32_t oldSgn = e.d_coefficient.sgn();
      d_product = c;
      d_product *= d_entries.get(buffered.first).d_coefficient;
      e.d_coefficient += d_product;
      int32_t newSgn = e.d_coefficient.sgn();
      if (oldSgn != newSgn)
      {
        if (cb != nullptr)
        {
          cb->update(r, col, oldSgn, newSgn);
        }
        if (newSgn == 0)
        {
          removeEntry(id);
        }
      }
    }
    for (typename RowVector::const_iterator i =
             d_rows[d_rowInMergeBuffer].begin();
         !i.atEnd();
         ++i)
    {
      std::pair<EntryID, bool>& buffered = d_mergeBuffer.get(i->getColVar());
      if (buffered.second)
      {
        buffered.second = false;
        continue;
      }
      d_product = c;
      d_product *= i->getCoefficient();
      addEntry(r, i->getColVar(), d_product);
      if (cb != nullptr)
      {
        cb->update(r, i->getColVar(), 0, d_product.sgn());
      }
    }
  }

  std::vector<RowVector> d_rows;
  std::vector<ColumnVector> d_columns;
  DenseMap<std::pair<EntryID, bool>> d_mergeBuffer;
  RowIndex d_rowInMergeBuffer = ROW_INDEX_SENTINEL;
  uint32_t d_entriesInUse = 0;
  MatrixEntryVector<T> d_entries;
  std::vector<RowIndex> d_availableRows;
  T d_zero;
  Entry d_blank;
  /** Scratch for products, so that row operations reuse its storage. */
  T d_product;
};

}  // namespace tovra::internal::theory::arith::linear

#endif
