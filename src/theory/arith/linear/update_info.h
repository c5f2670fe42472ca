// One candidate step of a simplex procedure: which non-basic variable
// moves, by how much, which bound stops it, what the move does to the
// errors and the focus function, and how good it is (the witness).
#ifndef TOVRA__THEORY__ARITH__LINEAR__UPDATE_INFO_H
#define TOVRA__THEORY__ARITH__LINEAR__UPDATE_INFO_H

#include <iosfwd>
#include <optional>

#include "theory/arith/linear/arithvar.h"
#include "theory/arith/linear/constraint_forward.h"
#include "theory/arith/linear/delta_rational.h"

namespace tovra::internal::theory::arith::linear {

/** From the best step to the worst. */
enum WitnessImprovement
{
  ConflictFound = 0,
  ErrorDropped = 1,
  FocusImproved = 2,
  FocusShrank = 3,
  Degenerate = 4,
  BlandsDegenerate = 5,
  HeuristicDegenerate = 6,
  AntiProductive = 7
};

inline bool strongImprovement(WitnessImprovement w)
{
  return w <= FocusImproved;
}

std::ostream& operator<<(std::ostream& out, WitnessImprovement w);
std::ostream& operator<<(std::ostream& out, const std::optional<int>& m);

class UpdateInfo
{
 public:
  UpdateInfo();
  UpdateInfo(ArithVar nb, int dir);

  static UpdateInfo conflict(ArithVar nb,
                             const DeltaRational& delta,
                             const Rational& r,
                             ConstraintP lim);

  void updateUnbounded(const DeltaRational& d, int ec, int f);
  void updatePureFocus(const DeltaRational& d, ConstraintP c);
  void updatePivot(const DeltaRational& d, ConstraintP c);
  void updatePivot(const DeltaRational& d,
                   const Rational& r,
                   ConstraintP c,
                   int ec);
  void witnessedUpdate(const DeltaRational& d, ConstraintP c, int ec, int fd);
  void update(const DeltaRational& d,
              const Rational& r,
              ConstraintP c,
              int ec,
              int fd);

  ArithVar nonbasic() const { return d_nonbasic; }
  bool uninitialized() const { return d_nonbasic == ARITHVAR_SENTINEL; }
  int nonbasicDirection() const { return d_nonbasicDirection; }
  bool unbounded() const { return d_limiting == NullConstraint; }
  bool describesPivot() const;
  ArithVar leaving() const;
  bool foundConflict() const { return d_foundConflict; }
  const DeltaRational& nonbasicDelta() const { return *d_nonbasicDelta; }
  bool hasNonbasicDelta() const { return d_nonbasicDelta.has_value(); }
  const Rational& getCoefficient() const { return *d_tableauCoefficient; }
  bool hasCoefficient() const { return d_tableauCoefficient != nullptr; }
  bool errorsChangeIsKnown() const { return d_errorsChange.has_value(); }
  int errorsChange() const { return *d_errorsChange; }
  void setErrorsChange(int ec)
  {
    d_errorsChange = ec;
    updateWitness();
  }
  bool focusDirectionIsKnown() const { return d_focusDirection.has_value(); }
  int focusDirection() const { return *d_focusDirection; }
  void setFocusDirection(int fd)
  {
    d_focusDirection = fd;
    updateWitness();
  }
  ConstraintP limiting() const { return d_limiting; }
  WitnessImprovement getWitness(bool useBlands = false) const
  {
    if (d_witness == Degenerate)
    {
      return useBlands ? BlandsDegenerate : HeuristicDegenerate;
    }
    return d_witness;
  }

  void output(std::ostream& out) const;

 private:
  void updateWitness();

  ArithVar d_nonbasic;
  int d_nonbasicDirection;
  std::optional<DeltaRational> d_nonbasicDelta;
  bool d_foundConflict;
  std::optional<int> d_errorsChange;
  std::optional<int> d_focusDirection;
  const Rational* d_tableauCoefficient;
  ConstraintP d_limiting;
  WitnessImprovement d_witness;
};

std::ostream& operator<<(std::ostream& out, const UpdateInfo& up);

}  // namespace tovra::internal::theory::arith::linear

#endif
