// A SAT solver that records the clauses and variables it receives and
// decides the kept clauses by enumeration, and a registrar that records
// the atoms it hears of: for the tests of clause conversion.
#ifndef TOVRA__TEST__UNIT__PROP__RECORDING_SAT_SOLVER_H
#define TOVRA__TEST__UNIT__PROP__RECORDING_SAT_SOLVER_H

#include <cstdint>
#include <vector>

#include "expr/node.h"
#include "prop/cnf_stream.h"
#include "prop/sat_solver.h"

namespace tovra::internal::test {

using prop::SatClause;
using prop::SatLiteral;
using prop::SatValue;
using prop::SatVariable;

/** Records clauses; decides the kept ones by enumeration. */
class RecordingSatSolver : public prop::SatSolver
{
 public:
  struct Entry
  {
    SatClause d_clause;
    bool d_removable;
  };

  prop::ClauseId addClause(SatClause& clause, bool removable) override
  {
    d_clauses.push_back({clause, removable});
    return 0;
  }
  prop::ClauseId addXorClause(SatClause&, bool, bool) override { return 0; }
  SatVariable newVar(bool isTheoryAtom, bool canErase) override
  {
    d_theoryAtom.push_back(isTheoryAtom);
    d_canErase.push_back(canErase);
    return d_theoryAtom.size() - 1;
  }
  SatVariable trueVar() override { return constVar(true); }
  SatVariable falseVar() override { return constVar(false); }
  SatValue solve() override { return prop::SAT_VALUE_UNKNOWN; }
  SatValue solve(uint32_t&) override { return prop::SAT_VALUE_UNKNOWN; }
  void interrupt() override {}
  SatValue value(SatLiteral) override { return prop::SAT_VALUE_UNKNOWN; }
  SatValue modelValue(SatLiteral) override { return prop::SAT_VALUE_UNKNOWN; }
  uint32_t getAssertionLevel() const override { return 0; }
  bool ok() const override { return true; }

  /** Clause-database reduction: every removable clause goes. */
  void reduce()
  {
    std::vector<Entry> kept;
    for (const Entry& e : d_clauses)
    {
      if (!e.d_removable) kept.push_back(e);
    }
    d_clauses = kept;
  }
  /** Whether the recorded clauses have a model. */
  bool satisfiable() const
  {
    size_t n = d_theoryAtom.size();
    for (uint64_t bits = 0; bits < (uint64_t(1) << n); ++bits)
    {
      bool allSat = true;
      for (const Entry& e : d_clauses)
      {
        bool sat = false;
        for (const SatLiteral& l : e.d_clause)
        {
          bool v = ((bits >> l.variable()) & 1) != 0;
          sat = sat || (v != l.negated());
        }
        allSat = allSat && sat;
      }
      if (allSat) return true;
    }
    return false;
  }

  std::vector<Entry> d_clauses;
  std::vector<bool> d_theoryAtom;
  std::vector<bool> d_canErase;

 private:
  SatVariable constVar(bool value)
  {
    SatVariable& v = value ? d_true : d_false;
    if (v == prop::undefSatVariable)
    {
      v = newVar(false, false);
      SatClause unit{SatLiteral(v, !value)};
      addClause(unit, false);
    }
    return v;
  }
  SatVariable d_true = prop::undefSatVariable;
  SatVariable d_false = prop::undefSatVariable;
};

class RecordingRegistrar : public prop::Registrar
{
 public:
  void notifySatLiteral(Node n) override { d_atoms.push_back(n); }
  std::vector<Node> d_atoms;
};

}  // namespace tovra::internal::test

#endif
