// Constraints, value collections and the constraint database.
#include "theory/arith/linear/constraint.h"

#include <ostream>

#include "options/options.h"
#include "proof/eager_proof_generator.h"
#include "smt/env.h"
#include "theory/arith/linear/arith_variables.h"
#include "theory/arith/linear/comparison.h"
#include "util/fatal_stream.h"
#include "util/statistics_registry.h"

namespace tovra::internal::theory::arith::linear {

std::ostream& operator<<(std::ostream& o, ConstraintType t)
{
  switch (t)
  {
    case LowerBound: return o << ">=";
    case Equality: return o << "=";
    case UpperBound: return o << "<=";
    case Disequality: return o << "!=";
    default: Unreachable();
  }
  return o;
}

std::ostream& operator<<(std::ostream& o, ArithProofType t)
{
  switch (t)
  {
    case NoAP: return o << "NoAP";
    case AssumeAP: return o << "AssumeAP";
    case InternalAssumeAP: return o << "InternalAssumeAP";
    case FarkasAP: return o << "FarkasAP";
    case TrichotomyAP: return o << "TrichotomyAP";
    case EqualityEngineAP: return o << "EqualityEngineAP";
    case IntTightenAP: return o << "IntTightenAP";
    case IntHoleAP: return o << "IntHoleAP";
    default: return o;
  }
}

std::ostream& operator<<(std::ostream& o, const Constraint& c)
{
  o << c.getVariable() << " " << c.getType() << " " << c.getValue();
  if (c.hasLiteral())
  {
    o << "(node " << c.getLiteral() << ")";
  }
  return o;
}

std::ostream& operator<<(std::ostream& o, ConstraintP c)
{
  if (c == NullConstraint)
  {
    return o << "NullConstraint";
  }
  return o << *c;
}

std::ostream& operator<<(std::ostream& o, ConstraintCP c)
{
  if (c == NullConstraint)
  {
    return o << "NullConstraint";
  }
  return o << *c;
}

std::ostream& operator<<(std::ostream& o, const ValueCollection& vc)
{
  o << "{";
  bool pending = false;
  auto entry = [&](const char* tag, ConstraintP c) {
    if (c == NullConstraint)
    {
      return;
    }
    if (pending)
    {
      o << ", ";
    }
    o << tag << c;
    pending = true;
  };
  entry("eq: ", vc.getEquality());
  entry("lb: ", vc.getLowerBound());
  entry("ub: ", vc.getUpperBound());
  entry("de: ", vc.getDisequality());
  return o << "}";
}

namespace {

template <class Vec>
std::ostream& printConstraintVector(std::ostream& o, const Vec& v)
{
  o << "[" << v.size() << "x";
  for (ConstraintCP c : v)
  {
    o << ", " << c;
  }
  return o << "]";
}

}  // namespace

std::ostream& operator<<(std::ostream& o, const std::vector<ConstraintP>& v)
{
  return printConstraintVector(o, v);
}

std::ostream& operator<<(std::ostream& o, const ConstraintCPVec& v)
{
  return printConstraintVector(o, v);
}

ValueCollection ValueCollection::mkFromConstraint(ConstraintP c)
{
  ValueCollection vc;
  vc.add(c);
  return vc;
}

bool ValueCollection::hasConstraintOfType(ConstraintType t) const
{
  switch (t)
  {
    case LowerBound: return hasLowerBound();
    case UpperBound: return hasUpperBound();
    case Equality: return hasEquality();
    case Disequality: return hasDisequality();
    default: Unreachable();
  }
  return false;
}

ConstraintP ValueCollection::getConstraintOfType(ConstraintType t) const
{
  switch (t)
  {
    case LowerBound: return d_lowerBound;
    case UpperBound: return d_upperBound;
    case Equality: return d_equality;
    case Disequality: return d_disequality;
    default: Unreachable();
  }
  return NullConstraint;
}

void ValueCollection::add(ConstraintP c)
{
  switch (c->getType())
  {
    case LowerBound: d_lowerBound = c; break;
    case UpperBound: d_upperBound = c; break;
    case Equality: d_equality = c; break;
    case Disequality: d_disequality = c; break;
    default: Unreachable();
  }
}

void ValueCollection::remove(ConstraintType t)
{
  switch (t)
  {
    case LowerBound: d_lowerBound = NullConstraint; break;
    case UpperBound: d_upperBound = NullConstraint; break;
    case Equality: d_equality = NullConstraint; break;
    case Disequality: d_disequality = NullConstraint; break;
    default: Unreachable();
  }
}

ConstraintP ValueCollection::nonNull() const
{
  if (hasLowerBound())
  {
    return d_lowerBound;
  }
  if (hasUpperBound())
  {
    return d_upperBound;
  }
  if (hasEquality())
  {
    return d_equality;
  }
  return d_disequality;
}

ArithVar ValueCollection::getVariable() const
{
  return nonNull()->getVariable();
}

const DeltaRational& ValueCollection::getValue() const
{
  return nonNull()->getValue();
}

bool ValueCollection::empty() const
{
  return !(hasLowerBound() || hasUpperBound() || hasEquality()
           || hasDisequality());
}

void ValueCollection::push_into(std::vector<ConstraintP>& vec) const
{
  if (hasEquality())
  {
    vec.push_back(d_equality);
  }
  if (hasLowerBound())
  {
    vec.push_back(d_lowerBound);
  }
  if (hasUpperBound())
  {
    vec.push_back(d_upperBound);
  }
  if (hasDisequality())
  {
    vec.push_back(d_disequality);
  }
}

Constraint::Constraint(ArithVar x,
                       ConstraintType t,
                       const DeltaRational& v,
                       bool produceProofs)
    : d_variable(x),
      d_type(t),
      d_value(v),
      d_database(nullptr),
      d_negation(NullConstraint),
      d_canBePropagated(false),
      d_assertionOrder(ASSERTION_ORDER_SENTINEL),
      d_ruleId(ConstraintRuleIdSentinel),
      d_split(false),
      d_produceProofs(produceProofs)
{
}

Constraint::~Constraint()
{
  if (!initialized())
  {
    return;
  }
  ValueCollection& vc = d_variablePosition->second;
  vc.remove(getType());
  if (vc.empty())
  {
    SortedConstraintMap& scm = constraintSet();
    scm.erase(d_variablePosition);
  }
  if (hasLiteral())
  {
    d_database->d_nodetoConstraintMap.erase(getLiteral());
  }
}

void Constraint::initialize(ConstraintDatabase* db,
                            SortedConstraintMapIterator v,
                            ConstraintP negation)
{
  d_database = db;
  d_variablePosition = v;
  d_negation = negation;
}

const ValueCollection& Constraint::getValueCollection() const
{
  return d_variablePosition->second;
}

SortedConstraintMap& Constraint::constraintSet() const
{
  return d_database->getVariableSCM(d_variable);
}

void Constraint::setLiteral(Node n)
{
  d_literal = n;
  d_database->d_nodetoConstraintMap.emplace(n, this);
}

void Constraint::setAssertedToTheTheory(TNode witness, bool)
{
  d_database->pushAssertionOrderWatch(this, witness);
}

void Constraint::setCanBePropagated()
{
  d_database->pushCanBePropagatedWatch(this);
}

void Constraint::setAssumption(bool) { pushRule(AssumeAP); }

void Constraint::tryToPropagate()
{
  if (canBePropagated() && !assertedToTheTheory() && !isAssumption()
      && !isInternalAssumption())
  {
    propagate();
  }
}

void Constraint::propagate() { d_database->d_toPropagate.push(this); }

bool Constraint::contextDependentDataIsSet() const
{
  return hasProof() || isSplit() || canBePropagated()
         || assertedToTheTheory();
}

bool Constraint::safeToGarbageCollect() const
{
  return !contextDependentDataIsSet()
         && !getNegation()->contextDependentDataIsSet();
}

bool Constraint::satisfiedBy(const DeltaRational& dr) const
{
  switch (getType())
  {
    case LowerBound: return getValue() <= dr;
    case Equality: return getValue() == dr;
    case UpperBound: return dr <= getValue();
    case Disequality: return getValue() != dr;
    default: Unreachable();
  }
  return false;
}

ConstraintP Constraint::getCeiling()
{
  DeltaRational ceiling(Rational(getValue().ceiling()));
  return d_database->getConstraint(getVariable(), getType(), ceiling);
}

ConstraintP Constraint::getFloor()
{
  DeltaRational floor(Rational(getValue().floor()));
  return d_database->getConstraint(getVariable(), getType(), floor);
}

ConstraintP Constraint::getStrictlyWeakerLowerBound(bool hasLiteral,
                                                    bool asserted) const
{
  SortedConstraintMapConstIterator i = d_variablePosition;
  const SortedConstraintMap& scm = constraintSet();
  SortedConstraintMapConstIterator begin = scm.begin();
  while (i != begin)
  {
    --i;
    const ValueCollection& vc = i->second;
    if (vc.hasLowerBound())
    {
      ConstraintP weaker = vc.getLowerBound();
      if ((!hasLiteral || weaker->hasLiteral())
          && (!asserted || weaker->assertedToTheTheory()))
      {
        return weaker;
      }
    }
  }
  return NullConstraint;
}

ConstraintP Constraint::getStrictlyWeakerUpperBound(bool hasLiteral,
                                                    bool asserted) const
{
  SortedConstraintMapConstIterator i = d_variablePosition;
  const SortedConstraintMap& scm = constraintSet();
  SortedConstraintMapConstIterator end = scm.end();
  ++i;
  for (; i != end; ++i)
  {
    const ValueCollection& vc = i->second;
    if (vc.hasUpperBound())
    {
      ConstraintP weaker = vc.getUpperBound();
      if ((!hasLiteral || weaker->hasLiteral())
          && (!asserted || weaker->assertedToTheTheory()))
      {
        return weaker;
      }
    }
  }
  return NullConstraint;
}

ConstraintType Constraint::constraintTypeOfComparison(const Comparison& cmp)
{
  Kind k = cmp.comparisonKind();
  switch (k)
  {
    case kind::LT:
    case kind::LEQ:
      return cmp.getLeft().leadingCoefficientIsPositive() ? UpperBound
                                                          : LowerBound;
    case kind::GT:
    case kind::GEQ:
      return cmp.getLeft().leadingCoefficientIsPositive() ? LowerBound
                                                          : UpperBound;
    case kind::EQUAL: return Equality;
    case kind::DISTINCT: return Disequality;
    default: Unhandled() << k;
  }
  return LowerBound;
}

ConstraintP Constraint::makeNegation(ArithVar v,
                                     ConstraintType t,
                                     const DeltaRational& r,
                                     bool produceProofs)
{
  switch (t)
  {
    case LowerBound:
    {
      int32_t delta = r.getDeltaPart().sgn() > 0 ? 0 : -1;
      DeltaRational dropped(r.getRealPart(), Rational(delta));
      return new Constraint(v, UpperBound, dropped, produceProofs);
    }
    case UpperBound:
    {
      int32_t delta = r.getDeltaPart().sgn() < 0 ? 0 : 1;
      DeltaRational added(r.getRealPart(), Rational(delta));
      return new Constraint(v, LowerBound, added, produceProofs);
    }
    case Equality: return new Constraint(v, Disequality, r, produceProofs);
    case Disequality: return new Constraint(v, Equality, r, produceProofs);
    default: Unreachable();
  }
  return NullConstraint;
}

void Constraint::ConstraintRuleCleanup::operator()(ConstraintRule& crp)
{
  ConstraintP constraint = crp.d_constraint;
  constraint->d_ruleId = ConstraintRuleIdSentinel;
  if (constraint->d_produceProofs)
  {
    delete crp.d_farkasCoefficients;
    crp.d_farkasCoefficients = nullptr;
  }
}

ConstraintDatabase::Watches::Watches(context::Context* satContext,
                                     context::Context* userContext)
    : d_constraintProofs(satContext),
      d_canBePropagatedWatches(satContext),
      d_assertionOrderWatches(satContext),
      d_splitWatches(userContext)
{
}

ConstraintDatabase::Statistics::Statistics(StatisticsRegistry& sr)
    : d_unatePropagateCalls(
        sr.registerInt("theory::arith::cd::unatePropagateCalls", true)),
      d_unatePropagateImplications(
          sr.registerInt("theory::arith::cd::unatePropagateImplications", true))
{
}

ConstraintDatabase::ConstraintDatabase(Env& env,
                                       const ArithVariables& avars,
                                       RaiseConflict raiseConflict,
                                       EagerProofGenerator* pfGen)
    : EnvObj(env),
      d_toPropagate(context()),
      d_antecedents(context()),
      d_watches(std::make_unique<Watches>(context(), userContext())),
      d_avariables(avars),
      d_pfGen(pfGen),
      d_pnm(env.isTheoryProofProducing() ? env.getProofNodeManager()
                                         : nullptr),
      d_raiseConflict(raiseConflict),
      d_statistics(statisticsRegistry())
{
  // The null separator of the first antecedent run.
}

ConstraintDatabase::~ConstraintDatabase()
{
  // The clean-ups run while every constraint still exists.
  d_watches.reset();
  for (size_t i = d_varDatabases.size(); i > 0; --i)
  {
    deleteConstraintsOf(*d_varDatabases[i - 1]);
    d_varDatabases[i - 1].reset();
  }
}

void ConstraintDatabase::deleteConstraintsOf(PerVariableDatabase& vdb)
{
  std::vector<ConstraintP> constraints;
  for (const auto& [value, vc] : vdb.d_constraints)
  {
    vc.push_into(constraints);
  }
  for (size_t i = constraints.size(); i > 0; --i)
  {
    delete constraints[i - 1];
  }
}

SortedConstraintMap& ConstraintDatabase::getVariableSCM(ArithVar v) const
{
  return d_varDatabases[v]->d_constraints;
}

void ConstraintDatabase::addVariable(ArithVar v)
{
  if (d_reclaimable.contains(v))
  {
    deleteConstraintsOf(*d_varDatabases[v]);
    d_reclaimable.remove(v);
  }
  else
  {
    d_varDatabases.push_back(std::make_unique<PerVariableDatabase>(v));
  }
}

void ConstraintDatabase::removeVariable(ArithVar v) { d_reclaimable.add(v); }

ConstraintP ConstraintDatabase::getConstraint(ArithVar v,
                                              ConstraintType t,
                                              const DeltaRational& r)
{
  SortedConstraintMap& scm = getVariableSCM(v);
  SortedConstraintMapIterator pos =
      scm.emplace(r, ValueCollection()).first;
  ValueCollection& vc = pos->second;
  if (vc.hasConstraintOfType(t))
  {
    return vc.getConstraintOfType(t);
  }
  bool proofs = keepFarkasCoefficients(options().smt.produceProofs);
  ConstraintP c = new Constraint(v, t, r, proofs);
  ConstraintP negC = Constraint::makeNegation(v, t, r, proofs);
  SortedConstraintMapIterator negPos =
      (t == Equality || t == Disequality)
          ? pos
          : scm.emplace(negC->getValue(), ValueCollection()).first;
  c->initialize(this, pos, negC);
  negC->initialize(this, negPos, c);
  pos->second.add(c);
  negPos->second.add(negC);
  return c;
}

ConstraintP ConstraintDatabase::ensureConstraint(ValueCollection& vc,
                                                 ConstraintType t)
{
  if (vc.hasConstraintOfType(t))
  {
    return vc.getConstraintOfType(t);
  }
  return getConstraint(vc.getVariable(), t, vc.getValue());
}

ConstraintP ConstraintDatabase::getBestImpliedBound(
    ArithVar v, ConstraintType t, const DeltaRational& r) const
{
  const SortedConstraintMap& scm = getVariableSCM(v);
  if (t == UpperBound)
  {
    for (SortedConstraintMapConstIterator i = scm.lower_bound(r);
         i != scm.end();
         ++i)
    {
      if (i->second.hasUpperBound())
      {
        return i->second.getUpperBound();
      }
    }
    return NullConstraint;
  }
  SortedConstraintMapConstIterator i = scm.upper_bound(r);
  while (i != scm.begin())
  {
    --i;
    if (i->second.hasLowerBound())
    {
      return i->second.getLowerBound();
    }
  }
  return NullConstraint;
}

void ConstraintDatabase::deleteConstraintAndNegation(ConstraintP c)
{
  ConstraintP neg = c->getNegation();
  delete c;
  delete neg;
}

ConstraintCP ConstraintDatabase::assertedConstraintViolated() const
{
  for (ConstraintP c : d_watches->d_assertionOrderWatches)
  {
    if (!c->satisfiedBy(d_avariables.getAssignment(c->getVariable())))
    {
      return c;
    }
  }
  return NullConstraint;
}

ConstraintP ConstraintDatabase::lookup(TNode literal) const
{
  auto it = d_nodetoConstraintMap.find(literal);
  return it == d_nodetoConstraintMap.end() ? NullConstraint : it->second;
}

ConstraintP ConstraintDatabase::addLiteral(TNode literal)
{
  bool isNot = literal.getKind() == kind::NOT;
  Node atomNode = isNot ? Node(literal[0]) : Node(literal);
  Node negationNode = atomNode.notNode();

  Comparison posCmp = Comparison::parseNormalForm(atomNode);
  ConstraintType posType = Constraint::constraintTypeOfComparison(posCmp);
  ArithVar v = d_avariables.asArithVar(posCmp.normalizedVariablePart().getNode());
  DeltaRational posDR = posCmp.normalizedDeltaRational();

  SortedConstraintMap& scm = getVariableSCM(v);
  SortedConstraintMapIterator posI = scm.emplace(posDR, ValueCollection()).first;
  ValueCollection& posVc = posI->second;
  if (posVc.hasConstraintOfType(posType))
  {
    ConstraintP hit = posVc.getConstraintOfType(posType);
    hit->setLiteral(atomNode);
    hit->getNegation()->setLiteral(negationNode);
    return isNot ? hit->getNegation() : hit;
  }
  bool proofs = keepFarkasCoefficients(options().smt.produceProofs);
  ConstraintP posC = new Constraint(v, posType, posDR, proofs);
  Comparison negCmp = Comparison::parseNormalForm(negationNode);
  ConstraintType negType = Constraint::constraintTypeOfComparison(negCmp);
  DeltaRational negDR = negCmp.normalizedDeltaRational();
  ConstraintP negC = new Constraint(v, negType, negDR, proofs);
  SortedConstraintMapIterator negI =
      posType == Equality ? posI : scm.emplace(negDR, ValueCollection()).first;
  posI->second.add(posC);
  negI->second.add(negC);
  posC->initialize(this, posI, negC);
  negC->initialize(this, negI, posC);
  posC->setLiteral(atomNode);
  negC->setLiteral(negationNode);
  return isNot ? negC : posC;
}

void ConstraintDatabase::pushSplitWatch(ConstraintP c)
{
  c->d_split = true;
  d_watches->d_splitWatches.push_back(c);
}

void ConstraintDatabase::pushCanBePropagatedWatch(ConstraintP c)
{
  c->d_canBePropagated = true;
  d_watches->d_canBePropagatedWatches.push_back(c);
}

void ConstraintDatabase::pushAssertionOrderWatch(ConstraintP c, TNode witness)
{
  c->d_assertionOrder = d_watches->d_assertionOrderWatches.size();
  c->d_witness = witness;
  d_watches->d_assertionOrderWatches.push_back(c);
}

void ConstraintDatabase::pushConstraintRule(const ConstraintRule& crp)
{
  crp.d_constraint->d_ruleId = d_watches->d_constraintProofs.size();
  d_watches->d_constraintProofs.push_back(crp);
}

AntecedentId ConstraintDatabase::pushAntecedents(const ConstraintCPVec& run)
{
  d_antecedents.push_back(NullConstraint);
  for (ConstraintCP c : run)
  {
    d_antecedents.push_back(c);
  }
  return d_antecedents.size() - 1;
}

}  // namespace tovra::internal::theory::arith::linear
