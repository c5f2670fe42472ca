// The basic types of the MiniSat-derived solver: variables, literals,
// three-valued Booleans, and clauses in an arena of 32-bit words; and the
// conversions between these and the propositional engine's SAT types.
#ifndef TOVRA__PROP__MINISAT__CORE__SOLVER_TYPES_H
#define TOVRA__PROP__MINISAT__CORE__SOLVER_TYPES_H

#include <cstdint>

#include "prop/minisat/mtl/region_allocator.h"
#include "prop/minisat/mtl/vec.h"
#include "prop/sat_solver_types.h"

namespace tovra::internal::Minisat {

/** Counted from 0; -1 is the undefined variable. */
using Var = int32_t;
inline constexpr Var var_Undef = -1;

/** 2 * variable + sign, sign 1 for the negated literal. */
struct Lit
{
  int32_t x;

  bool operator==(Lit p) const { return x == p.x; }
  bool operator!=(Lit p) const { return x != p.x; }
  /** By code: a literal and its complement are neighbours. */
  bool operator<(Lit p) const { return x < p.x; }
};

inline Lit mkLit(Var var, bool sign = false)
{
  return Lit{var + var + static_cast<int32_t>(sign)};
}
inline Lit operator~(Lit p) { return Lit{p.x ^ 1}; }
inline Lit operator^(Lit p, bool b)
{
  return Lit{p.x ^ static_cast<int32_t>(b)};
}
inline bool sign(Lit p) { return (p.x & 1) != 0; }
inline Var var(Lit p) { return p.x >> 1; }
inline int32_t toInt(Var v) { return v; }
inline int32_t toInt(Lit p) { return p.x; }
inline Lit toLit(int32_t i) { return Lit{i}; }

inline constexpr Lit lit_Undef = {-2};
/** The answer of Clause::subsumes when there is no subsumption. */
inline constexpr Lit lit_Error = {-1};

/**
 * One byte: 0 true, 1 false, 2 (or 3) undefined. XOR with a sign gives a
 * literal's value from its variable's.
 */
class lbool
{
 public:
  constexpr lbool() : value(0) {}
  explicit constexpr lbool(uint8_t v) : value(v) {}
  explicit constexpr lbool(bool x) : value(!x) {}

  bool operator==(lbool b) const
  {
    return ((b.value & 2) & (value & 2))
           | (!(b.value & 2) & (value == b.value));
  }
  bool operator!=(lbool b) const { return !(*this == b); }
  lbool operator^(bool b) const
  {
    return lbool(static_cast<uint8_t>(value ^ static_cast<uint8_t>(b)));
  }

  uint8_t raw() const { return value; }

 private:
  uint8_t value;
};

inline constexpr lbool l_True = lbool(static_cast<uint8_t>(0));
inline constexpr lbool l_False = lbool(static_cast<uint8_t>(1));
inline constexpr lbool l_Undef = lbool(static_cast<uint8_t>(2));

/** The index of a clause's first word in the arena. */
using CRef = uint32_t;
/** No clause: decisions, assumptions and unit facts. */
inline constexpr CRef CRef_Undef = 0xFFFFFFFFu;
/** A theory propagation whose reason clause is not built yet. */
inline constexpr CRef CRef_Lazy = 0xFFFFFFFEu;

/** A watched clause and a literal whose truth satisfies it. */
struct Watcher
{
  CRef cref;
  Lit blocker;

  Watcher(CRef cr, Lit p) : cref(cr), blocker(p) {}
  bool operator==(const Watcher& w) const { return cref == w.cref; }
  bool operator!=(const Watcher& w) const { return cref != w.cref; }
};

/** What the solver keeps per variable. */
struct VarData
{
  CRef reason;
  int32_t level;
  /** The user level at which the variable was assigned. */
  int32_t userLevel;
  /** The user level at which the variable was made. */
  int32_t introLevel;
  /** The position on the trail; -1 while unassigned. */
  int32_t trailIndex;
};

inline VarData mkVarData(CRef reason,
                         int32_t level,
                         int32_t userLevel,
                         int32_t introLevel,
                         int32_t trailIndex)
{
  return VarData{reason, level, userLevel, introLevel, trailIndex};
}

/**
 * A clause as it lies in the arena: a header word (bits 0-1 mark, 0 live
 * and 1 deleted; bit 2 removable; bit 3 extra word; bit 4 relocated; bits
 * 5-31 the size), its user level, its literals, and an extra word holding
 * the activity of a removable clause or the abstraction of another.
 */
class Clause
{
 public:
  int32_t size() const { return header.size; }
  /** Drops the last i literals; the extra word moves with the end. */
  void shrink(int32_t i)
  {
    if (header.has_extra) data[header.size - i] = data[header.size];
    header.size -= i;
  }
  void pop() { shrink(1); }
  bool removable() const { return header.removable; }
  bool has_extra() const { return header.has_extra; }
  uint32_t mark() const { return header.mark; }
  void mark(uint32_t m) { header.mark = m; }
  const Lit& last() const { return data[header.size - 1].lit; }
  int32_t level() const { return lvl; }

  bool reloced() const { return header.reloced; }
  CRef relocation() const { return data[0].rel; }
  void relocate(CRef c)
  {
    header.reloced = 1;
    data[0].rel = c;
  }

  Lit& operator[](int32_t i) { return data[i].lit; }
  Lit operator[](int32_t i) const { return data[i].lit; }
  operator const Lit*() const { return &data[0].lit; }

  float& activity() { return data[header.size].act; }
  uint32_t abstraction() const { return data[header.size].abs; }
  void calcAbstraction();

  /**
   * lit_Error: this clause does not subsume other; lit_Undef: it does;
   * a literal p: other holds ~p and the rest, so other can lose ~p.
   */
  Lit subsumes(const Clause& other) const;
  /** Removes p, shifting the later literals down. */
  void strengthen(Lit p);

 private:
  friend class ClauseAllocator;

  template <class Lits>
  Clause(int32_t level, const Lits& ps, bool removable, bool useExtra);

  struct
  {
    uint32_t mark : 2;
    uint32_t removable : 1;
    uint32_t has_extra : 1;
    uint32_t reloced : 1;
    uint32_t size : 27;
  } header;
  int32_t lvl;
  union Data
  {
    Lit lit;
    float act;
    uint32_t abs;
    CRef rel;
  } data[];
};

template <class Lits>
Clause::Clause(int32_t level, const Lits& ps, bool removable, bool useExtra)
{
  header.mark = 0;
  header.removable = removable;
  header.has_extra = useExtra;
  header.reloced = 0;
  header.size = ps.size();
  lvl = level;
  for (int32_t i = 0; i < ps.size(); i++) data[i].lit = ps[i];
  if (header.has_extra)
  {
    if (header.removable)
    {
      data[header.size].act = 0;
    }
    else
    {
      calcAbstraction();
    }
  }
}

/** The solver's arena of clauses. */
class ClauseAllocator : public RegionAllocator<uint32_t>
{
 public:
  explicit ClauseAllocator(uint32_t startCap)
      : RegionAllocator<uint32_t>(startCap), extra_clause_field(false)
  {
  }

  /** Words taken by a clause of that size. */
  static uint32_t clauseWord32Size(int32_t size, bool hasExtra)
  {
    return 2 + static_cast<uint32_t>(size) + static_cast<uint32_t>(hasExtra);
  }

  void moveTo(ClauseAllocator& to)
  {
    to.extra_clause_field = extra_clause_field;
    RegionAllocator<uint32_t>::moveTo(to);
  }

  template <class Lits>
  CRef alloc(int32_t level, const Lits& ps, bool removable = false)
  {
    bool useExtra = removable || extra_clause_field;
    CRef cid = RegionAllocator<uint32_t>::alloc(
        static_cast<int32_t>(clauseWord32Size(ps.size(), useExtra)));
    new (lea(cid)) Clause(level, ps, removable, useExtra);
    return cid;
  }

  Clause& operator[](CRef r)
  {
    return reinterpret_cast<Clause&>(RegionAllocator<uint32_t>::operator[](r));
  }
  const Clause& operator[](CRef r) const
  {
    return reinterpret_cast<const Clause&>(
        RegionAllocator<uint32_t>::operator[](r));
  }
  Clause* lea(CRef r)
  {
    return reinterpret_cast<Clause*>(RegionAllocator<uint32_t>::lea(r));
  }
  CRef ael(const Clause* t) const
  {
    return RegionAllocator<uint32_t>::ael(reinterpret_cast<const uint32_t*>(t));
  }

  void free(CRef cid)
  {
    const Clause& c = operator[](cid);
    RegionAllocator<uint32_t>::free(
        static_cast<int32_t>(clauseWord32Size(c.size(), c.has_extra())));
  }

  /**
   * Moves the clause into to (once: a relocated clause leaves its new
   * reference behind) and rewrites cr. The lazy reference stays.
   */
  void reloc(CRef& cr, ClauseAllocator& to);

  /** Whether clauses without removable flag get the extra word. */
  bool extra_clause_field;
};

/* Conversions to and from the propositional engine's SAT types. */

/** Sign-extended: var_Undef becomes undefSatVariable. */
inline prop::SatVariable toSatVariable(Var var)
{
  return static_cast<prop::SatVariable>(static_cast<int64_t>(var));
}
/** The low 32 bits of the code: undefSatLiteral becomes lit_Undef. */
inline Lit toMinisatLit(prop::SatLiteral lit)
{
  return toLit(static_cast<int32_t>(static_cast<uint32_t>(lit.code())));
}
inline prop::SatLiteral toSatLiteral(Lit lit)
{
  if (lit == lit_Undef) return prop::undefSatLiteral;
  return prop::SatLiteral(toSatVariable(var(lit)), sign(lit));
}
inline prop::SatValue toSatLiteralValue(lbool res)
{
  if (res == l_True) return prop::SAT_VALUE_TRUE;
  if (res == l_Undef) return prop::SAT_VALUE_UNKNOWN;
  return prop::SAT_VALUE_FALSE;
}
inline lbool toMinisatlbool(prop::SatValue val)
{
  if (val == prop::SAT_VALUE_TRUE) return l_True;
  if (val == prop::SAT_VALUE_UNKNOWN) return l_Undef;
  return l_False;
}
/** Appends the converted literals; out is not emptied first. */
inline void toMinisatClause(const prop::SatClause& clause, vec<Lit>& out)
{
  for (const prop::SatLiteral& lit : clause) out.push(toMinisatLit(lit));
}
/** Appends the converted literals; out is not emptied first. */
inline void toSatClause(const Clause& clause, prop::SatClause& out)
{
  out.reserve(out.size() + clause.size());
  for (int32_t i = 0; i < clause.size(); i++)
  {
    out.push_back(toSatLiteral(clause[i]));
  }
}

}  // namespace tovra::internal::Minisat

#endif
