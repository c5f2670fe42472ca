#include "theory/arith/linear/update_info.h"

#include <ostream>

#include "theory/arith/linear/constraint.h"

namespace tovra::internal::theory::arith::linear {

std::ostream& operator<<(std::ostream& out, WitnessImprovement w)
{
  switch (w)
  {
    case ConflictFound: return out << "ConflictFound";
    case ErrorDropped: return out << "ErrorDropped";
    case FocusImproved: return out << "FocusImproved";
    case FocusShrank: return out << "FocusShrank";
    case Degenerate: return out << "Degenerate";
    case BlandsDegenerate: return out << "BlandsDegenerate";
    case HeuristicDegenerate: return out << "HeuristicDegenerate";
    case AntiProductive: return out << "AntiProductive";
    default: return out;
  }
}

std::ostream& operator<<(std::ostream& out, const std::optional<int>& m)
{
  out << "{";
  if (m.has_value())
  {
    out << "Just " << *m;
  }
  else
  {
    out << "Nothing";
  }
  return out << "}";
}

namespace {

std::ostream& operator<<(std::ostream& out,
                         const std::optional<DeltaRational>& m)
{
  out << "{";
  if (m.has_value())
  {
    out << "Just " << *m;
  }
  else
  {
    out << "Nothing";
  }
  return out << "}";
}

}  // namespace

UpdateInfo::UpdateInfo() : UpdateInfo(ARITHVAR_SENTINEL, 0) {}

UpdateInfo::UpdateInfo(ArithVar nb, int dir)
    : d_nonbasic(nb),
      d_nonbasicDirection(dir),
      d_foundConflict(false),
      d_tableauCoefficient(nullptr),
      d_limiting(NullConstraint),
      d_witness(AntiProductive)
{
}

UpdateInfo UpdateInfo::conflict(ArithVar nb,
                                const DeltaRational& delta,
                                const Rational& r,
                                ConstraintP lim)
{
  UpdateInfo u(nb, delta.sgn());
  u.d_nonbasicDelta = delta;
  u.d_foundConflict = true;
  u.d_tableauCoefficient = &r;
  u.d_limiting = lim;
  u.updateWitness();
  return u;
}

void UpdateInfo::updateUnbounded(const DeltaRational& d, int ec, int f)
{
  d_limiting = NullConstraint;
  d_nonbasicDelta = d;
  d_errorsChange = ec;
  d_focusDirection = f;
  d_tableauCoefficient = nullptr;
  updateWitness();
}

void UpdateInfo::updatePureFocus(const DeltaRational& d, ConstraintP c)
{
  d_limiting = c;
  d_nonbasicDelta = d;
  d_errorsChange.reset();
  d_focusDirection = 1;
  d_tableauCoefficient = nullptr;
  updateWitness();
}

void UpdateInfo::updatePivot(const DeltaRational& d, ConstraintP c)
{
  d_limiting = c;
  d_nonbasicDelta = d;
  d_errorsChange.reset();
  d_focusDirection.reset();
  updateWitness();
}

void UpdateInfo::updatePivot(const DeltaRational& d,
                             const Rational& r,
                             ConstraintP c,
                             int ec)
{
  d_limiting = c;
  d_nonbasicDelta = d;
  d_errorsChange = ec;
  d_focusDirection.reset();
  d_tableauCoefficient = &r;
  updateWitness();
}

void UpdateInfo::witnessedUpdate(const DeltaRational& d,
                                 ConstraintP c,
                                 int ec,
                                 int fd)
{
  d_limiting = c;
  d_nonbasicDelta = d;
  d_errorsChange = ec;
  d_focusDirection = fd;
  d_tableauCoefficient = nullptr;
  updateWitness();
}

void UpdateInfo::update(const DeltaRational& d,
                        const Rational& r,
                        ConstraintP c,
                        int ec,
                        int fd)
{
  d_limiting = c;
  d_nonbasicDelta = d;
  d_errorsChange = ec;
  d_focusDirection = fd;
  d_tableauCoefficient = &r;
  updateWitness();
}

bool UpdateInfo::describesPivot() const
{
  return !unbounded() && d_nonbasic != d_limiting->getVariable();
}

ArithVar UpdateInfo::leaving() const { return d_limiting->getVariable(); }

void UpdateInfo::updateWitness()
{
  if (d_foundConflict)
  {
    d_witness = ConflictFound;
  }
  else if (d_errorsChange.has_value() && *d_errorsChange < 0)
  {
    d_witness = ErrorDropped;
  }
  else if (d_errorsChange.has_value() && *d_errorsChange > 0)
  {
    d_witness = AntiProductive;
  }
  else if (d_focusDirection.has_value())
  {
    d_witness = *d_focusDirection > 0
                    ? FocusImproved
                    : (*d_focusDirection == 0 ? Degenerate : AntiProductive);
  }
  else
  {
    d_witness = AntiProductive;
  }
}

void UpdateInfo::output(std::ostream& out) const
{
  out << "{UpdateInfo"
      << ", nb = " << d_nonbasic << ", dir = " << d_nonbasicDirection
      << ", delta = " << d_nonbasicDelta
      << ", conflict = " << (d_foundConflict ? 1 : 0)
      << ", errorChange = " << d_errorsChange
      << ", focusDir = " << d_focusDirection << ", witness = " << d_witness
      << ", limiting = " << d_limiting << "}";
}

std::ostream& operator<<(std::ostream& out, const UpdateInfo& up)
{
  up.output(out);
  return out;
}

}  // namespace tovra::internal::theory::arith::linear
