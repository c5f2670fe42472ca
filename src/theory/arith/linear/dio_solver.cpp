#include "theory/arith/linear/dio_solver.h"

#include "expr/node_manager.h"
#include "options/options.h"
#include "util/fatal_stream.h"
#include "util/statistics_registry.h"

namespace tovra::internal::theory::arith::linear {

Variable makeIntegerVariable(NodeManager* nm)
{
  return Variable(NodeManager::mkDummySkolem("intvar", nm->integerType()));
}

DioSolver::Statistics::Statistics(StatisticsRegistry& sr)
    : d_conflictCalls(sr.registerInt("theory::arith::dio::conflictCalls", true)),
      d_cutCalls(sr.registerInt("theory::arith::dio::cutCalls", true)),
      d_cuts(sr.registerInt("theory::arith::dio::cuts", true)),
      d_conflicts(sr.registerInt("theory::arith::dio::conflicts", true)),
      d_conflictTimer(sr.registerTimer("theory::arith::dio::conflictTimer", true)),
      d_cutTimer(sr.registerTimer("theory::arith::dio::cutTimer", true))
{
}

DioSolver::DioSolver(Env& env)
    : EnvObj(env),
      d_lastUsedProofVariable(context(), 0),
      d_inputConstraints(context()),
      d_nextInputConstraintToEnqueue(context(), 0),
      d_trail(context()),
      d_subs(context()),
      d_savedQueue(context()),
      d_savedQueueIndex(context(), 0),
      d_conflictIndex(context()),
      d_maxInputCoefficientLength(context(), 0),
      d_pureSubstitionIter(context(), 0),
      d_decompositionLemmaQueue(context()),
      d_statistics(statisticsRegistry())
{
}

size_t DioSolver::allocateProofVariable()
{
  size_t k = d_lastUsedProofVariable;
  if (k == d_proofVariablePool.size())
  {
    d_proofVariablePool.push_back(makeIntegerVariable(nodeManager()));
  }
  d_lastUsedProofVariable = k + 1;
  return k;
}

Node DioSolver::nextPureSubstitution()
{
  size_t i = d_pureSubstitionIter;
  const Substitution& sub = d_subs[i];
  d_pureSubstitionIter = i + 1;
  const SumPair& eq = d_trail[sub.d_constraint].d_eq;
  Polynomial p = eq.getPolynomial();
  Polynomial q = p + Polynomial(Monomial::mkMonomial(sub.d_eliminated))
                 + Polynomial(Monomial(eq.getConstant()));
  return sub.d_eliminated.getNode().eqNode(q.getNode());
}

void DioSolver::pushInputConstraint(const Comparison& eq, Node reason)
{
  SumPair sp = eq.toSumPair();
  uint32_t length = static_cast<uint32_t>(sp.maxLength());
  if (length > d_maxInputCoefficientLength)
  {
    d_maxInputCoefficientLength = length;
  }
  size_t varIndex = allocateProofVariable();
  const Variable& proofVariable = d_proofVariablePool[varIndex];
  TrailIndex posInTrail = d_trail.size();
  d_trail.push_back(
      Constraint(sp, Polynomial(Monomial::mkMonomial(proofVariable))));
  InputConstraintIndex posInConstraintList = d_inputConstraints.size();
  d_inputConstraints.push_back(InputConstraint(reason, posInTrail));
  d_varToInputConstraintMap[proofVariable.getNode()] = posInConstraintList;
}

Node DioSolver::proofVariableToReason(const Variable& v) const
{
  InputConstraintIndex pos = d_varToInputConstraintMap.at(v.getNode());
  return d_inputConstraints[pos].d_reason;
}

Node DioSolver::processEquationsForConflict()
{
  CodeTimer timer(d_statistics.d_conflictTimer);
  ++d_statistics.d_conflictCalls;
  if (processEquations(true))
  {
    ++d_statistics.d_conflicts;
    return proveIndex(d_conflictIndex.get());
  }
  return Node::null();
}

SumPair DioSolver::processEquationsForCut()
{
  CodeTimer timer(d_statistics.d_cutTimer);
  ++d_statistics.d_cutCalls;
  if (processEquations(true))
  {
    ++d_statistics.d_cuts;
    return purifyIndex(d_conflictIndex.get());
  }
  return SumPair::mkZero(nodeManager());
}

void DioSolver::enqueueInputConstraints()
{
  size_t savedIndex = d_savedQueueIndex;
  while (savedIndex < d_savedQueue.size())
  {
    d_currentF.push_back(d_savedQueue[savedIndex]);
    ++savedIndex;
  }
  d_savedQueueIndex = savedIndex;
  while (d_nextInputConstraintToEnqueue < d_inputConstraints.size()
         && !inConflict())
  {
    size_t curr = d_nextInputConstraintToEnqueue;
    d_nextInputConstraintToEnqueue = curr + 1;
    TrailIndex i = d_inputConstraints[curr].d_trailPos;
    TrailIndex j = applyAllSubstitutionsToIndex(i);
    if (triviallySat(j))
    {
      continue;
    }
    if (triviallyUnsat(j))
    {
      raiseConflict(j);
      continue;
    }
    TrailIndex k = reduceByGCD(j);
    if (inConflict())
    {
      break;
    }
    if (triviallyUnsat(k))
    {
      raiseConflict(k);
    }
    else if (!(triviallySat(k) || anyCoefficientExceedsMaximum(k)))
    {
      d_currentF.push_back(k);
    }
  }
}

bool DioSolver::processEquations(bool allowDecomposition)
{
  enqueueInputConstraints();
  while (!queueEmpty() && !inConflict())
  {
    moveMinimumByAbsToQueueFront();
    TrailIndex minimum = d_currentF.front();
    TrailIndex reduceIndex;
    std::pair<SubIndex, TrailIndex> p;
    if (d_trail[minimum].d_minimalMonomial.absCoefficientIsOne())
    {
      d_currentF.pop_front();
      p = solveIndex(minimum);
      reduceIndex = minimum;
    }
    else
    {
      TrailIndex implied = impliedGcdOfOne();
      if (implied != 0)
      {
        p = solveIndex(implied);
        reduceIndex = implied;
      }
      else if (allowDecomposition)
      {
        d_currentF.pop_front();
        p = decomposeIndex(minimum);
        reduceIndex = minimum;
      }
      else
      {
        saveQueue();
        break;
      }
    }
    subAndReduceCurrentFByIndex(p.first);
    if (p.second != reduceIndex)
    {
      if (triviallyUnsat(p.second))
      {
        raiseConflict(p.second);
      }
      else if (!triviallySat(p.second))
      {
        d_currentF.push_back(p.second);
      }
    }
  }
  d_currentF.clear();
  return inConflict();
}

void DioSolver::moveMinimumByAbsToQueueFront()
{
  size_t indexInQueue = 0;
  Monomial minMonomial = d_trail[d_currentF[indexInQueue]].d_minimalMonomial;
  for (size_t i = 1; i < d_currentF.size(); ++i)
  {
    const Monomial& curr = d_trail[d_currentF[i]].d_minimalMonomial;
    if (curr.absCmp(minMonomial) < 0)
    {
      indexInQueue = i;
      minMonomial = curr;
    }
  }
  std::swap(d_currentF[0], d_currentF[indexInQueue]);
}

std::pair<DioSolver::SubIndex, DioSolver::TrailIndex> DioSolver::solveIndex(
    TrailIndex i)
{
  const Monomial& m = d_trail[i].d_minimalMonomial;
  Variable v = m.getVarList().getHead();
  TrailIndex ci = m.getConstant().sgn() >= 0 ? scaleEqAtIndex(i, Integer(-1))
                                             : i;
  SubIndex subBy = d_subs.size();
  d_subs.push_back(Substitution(Node::null(), v, ci));
  return {subBy, i};
}

std::pair<DioSolver::SubIndex, DioSolver::TrailIndex> DioSolver::decomposeIndex(
    TrailIndex i)
{
  const Monomial& minMonomial = d_trail[i].d_minimalMonomial;
  Variable v = minMonomial.getVarList().getHead();
  const Integer a = minMonomial.getConstant().getValue().getNumerator();
  SumPair eq = d_trail[i].d_eq;
  Node qr = SumPair::computeQR(eq, a);
  SumPair q(qr[0]);
  SumPair r(qr[1]);
  NodeManager* nm = nodeManager();
  Variable fresh = makeIntegerVariable(nm);
  SumPair fresh_one = SumPair::mkSumPair(fresh);
  SumPair fresh_a = fresh_one * Constant::mkConstant(nm, Rational(a));
  SumPair newSI = fresh_one - q;
  TrailIndex ci = d_trail.size();
  d_trail.push_back(Constraint(newSI, Polynomial::mkZero(nm)));
  addTrailElementAsLemma(ci);
  SumPair newFact = r + fresh_a;
  TrailIndex nextIndex = d_trail.size();
  d_trail.push_back(Constraint(newFact, d_trail[i].d_proof));
  SubIndex subBy = d_subs.size();
  d_subs.push_back(Substitution(fresh.getNode(), v, ci));
  return {subBy, nextIndex};
}

DioSolver::TrailIndex DioSolver::impliedGcdOfOne()
{
  Node canReduce = columnGcdIsOne();
  if (canReduce.isNull())
  {
    return 0;
  }
  VarList vl(canReduce);
  size_t i = 0;
  size_t N = d_currentF.size();
  TrailIndex current = 0;
  Integer currentCoeff;
  for (; i < N; ++i)
  {
    TrailIndex inQueue = d_currentF[i];
    Constant c = d_trail[inQueue].d_eq.getPolynomial().getCoefficient(vl);
    if (!c.isZero())
    {
      currentCoeff = c.getValue().getNumerator();
      current = inQueue;
      break;
    }
  }
  Integer currentGcd = currentCoeff.abs();
  for (++i; i < N; ++i)
  {
    TrailIndex inQueue = d_currentF[i];
    Constant c = d_trail[inQueue].d_eq.getPolynomial().getCoefficient(vl);
    if (c.isZero())
    {
      continue;
    }
    Integer inQueueCoeff = c.getValue().getNumerator();
    Integer g;
    Integer s;
    Integer t;
    Integer::extendedGcd(g, s, t, currentCoeff, inQueueCoeff);
    if (g < currentGcd)
    {
      if (s.isZero())
      {
        current = inQueue;
        currentCoeff = inQueueCoeff;
        currentGcd = inQueueCoeff.abs();
      }
      else
      {
        current = combineEqAtIndexes(current, s, inQueue, t);
        currentCoeff = g;
        currentGcd = g;
        if (currentGcd.isOne())
        {
          return current;
        }
      }
    }
  }
  Unreachable();
  return 0;
}

Node DioSolver::columnGcdIsOne() const
{
  std::unordered_map<Node, Integer> gcdMap;
  for (TrailIndex curr : d_currentF)
  {
    Polynomial p = d_trail[curr].d_eq.getPolynomial();
    for (Polynomial::iterator m = p.begin(), mend = p.end(); m != mend; ++m)
    {
      Monomial mon = *m;
      Node var = mon.getVarList().getNode();
      Integer coeff = mon.getConstant().getValue().getNumerator();
      auto it = gcdMap.find(var);
      if (it == gcdMap.end())
      {
        Integer g = coeff.abs();
        if (g.isOne())
        {
          return var;
        }
        gcdMap.emplace(var, g);
      }
      else
      {
        it->second = it->second.gcd(coeff);
        if (it->second.isOne())
        {
          return var;
        }
      }
    }
  }
  return Node::null();
}

void DioSolver::subAndReduceCurrentFByIndex(SubIndex subIndex)
{
  size_t N = d_currentF.size();
  size_t readIter = 0;
  size_t writeIter = 0;
  for (; readIter < N && !inConflict(); ++readIter)
  {
    TrailIndex curr = d_currentF[readIter];
    TrailIndex nextTI = applySubstitution(subIndex, curr);
    if (nextTI == curr)
    {
      d_currentF[writeIter++] = curr;
      continue;
    }
    if (triviallyUnsat(nextTI))
    {
      raiseConflict(nextTI);
    }
    else if (!triviallySat(nextTI))
    {
      TrailIndex nextNextTI = reduceByGCD(nextTI);
      if (!(inConflict() || anyCoefficientExceedsMaximum(nextNextTI)))
      {
        d_currentF[writeIter++] = nextNextTI;
      }
    }
  }
  if (!inConflict() && writeIter < N)
  {
    d_currentF.resize(writeIter);
  }
}

DioSolver::TrailIndex DioSolver::applySubstitution(SubIndex si, TrailIndex ti)
{
  const Variable& var = d_subs[si].d_eliminated;
  TrailIndex subIndex = d_subs[si].d_constraint;
  Constant a = d_trail[ti].d_eq.getPolynomial().getCoefficient(VarList(var));
  if (a.isZero())
  {
    return ti;
  }
  return combineEqAtIndexes(
      ti, Integer(1), subIndex, a.getValue().getNumerator());
}

DioSolver::TrailIndex DioSolver::applyAllSubstitutionsToIndex(TrailIndex trailIndex)
{
  TrailIndex currentIndex = trailIndex;
  for (SubIndex subIter = 0, siEnd = d_subs.size(); subIter < siEnd; ++subIter)
  {
    currentIndex = applySubstitution(subIter, currentIndex);
  }
  return currentIndex;
}

DioSolver::TrailIndex DioSolver::reduceByGCD(TrailIndex ti)
{
  const SumPair& sp = d_trail[ti].d_eq;
  Integer g = sp.getPolynomial().gcd();
  Integer c = sp.getConstant().getValue().getNumerator();
  if (g.divides(c))
  {
    return g > Integer(1) ? scaleEqAtIndex(ti, g) : ti;
  }
  raiseConflict(ti);
  return ti;
}

DioSolver::TrailIndex DioSolver::scaleEqAtIndex(TrailIndex i, const Integer& g)
{
  NodeManager* nm = nodeManager();
  Constant invg = Constant::mkConstant(nm, Rational(Integer(1), g));
  const SumPair& sp = d_trail[i].d_eq;
  const Polynomial& proof = d_trail[i].d_proof;
  SumPair newSP = sp * invg;
  Polynomial newProof = proof * invg;
  TrailIndex j = d_trail.size();
  d_trail.push_back(Constraint(newSP, newProof));
  return j;
}

DioSolver::TrailIndex DioSolver::combineEqAtIndexes(TrailIndex i,
                                                    const Integer& q,
                                                    TrailIndex j,
                                                    const Integer& r)
{
  NodeManager* nm = nodeManager();
  Constant cq = Constant::mkConstant(nm, Rational(q));
  Constant cr = Constant::mkConstant(nm, Rational(r));
  SumPair sp = d_trail[i].d_eq * cq + d_trail[j].d_eq * cr;
  Polynomial pf = d_trail[i].d_proof * cq + d_trail[j].d_proof * cr;
  TrailIndex k = d_trail.size();
  d_trail.push_back(Constraint(sp, pf));
  return k;
}

bool DioSolver::anyCoefficientExceedsMaximum(TrailIndex j) const
{
  const SumPair& eq = d_trail[j].d_eq;
  if (eq.getPolynomial().size() < 2)
  {
    return false;
  }
  uint32_t length = static_cast<uint32_t>(eq.maxLength());
  uint32_t max = d_maxInputCoefficientLength;
  return length > max + 3;
}

void DioSolver::addTrailElementAsLemma(TrailIndex i)
{
  if (options().arith.dioDecomps)
  {
    d_decompositionLemmaQueue.push(i);
  }
}

Node DioSolver::trailIndexToEquality(TrailIndex i) const
{
  const SumPair& sp = d_trail[i].d_eq;
  Node n = sp.getNode();
  Node zero = nodeManager()->mkConstRealOrInt(n.getType(), Rational(0));
  return n.eqNode(zero);
}

Node DioSolver::popDecompositionLemma()
{
  TrailIndex front = d_decompositionLemmaQueue.front();
  d_decompositionLemmaQueue.pop();
  return trailIndexToEquality(front);
}

Node DioSolver::proveIndex(TrailIndex i)
{
  std::vector<Node> children;
  const Polynomial& proof = d_trail[i].d_proof;
  for (Polynomial::iterator iter = proof.begin(), end = proof.end();
       iter != end;
       ++iter)
  {
    Monomial m = *iter;
    Node reason = proofVariableToReason(m.getVarList().getHead());
    if (reason.getKind() == kind::AND)
    {
      children.insert(children.end(), reason.begin(), reason.end());
    }
    else
    {
      children.push_back(reason);
    }
  }
  return children.size() == 1 ? children.front()
                              : nodeManager()->mkNode(kind::AND, children);
}

SumPair DioSolver::purifyIndex(TrailIndex i)
{
  SumPair curr = d_trail[i].d_eq;
  Constant negOne = Constant::mkConstant(nodeManager(), Rational(-1));
  for (size_t k = d_subs.size(); k > 0; --k)
  {
    const Substitution& sub = d_subs[k - 1];
    if (sub.d_fresh.isNull())
    {
      continue;
    }
    Constant a = curr.getPolynomial().getCoefficient(VarList(sub.d_fresh));
    if (!a.isZero())
    {
      const SumPair& defining = d_trail[sub.d_constraint].d_eq;
      curr = curr * negOne + defining * a;
    }
  }
  return curr;
}

void DioSolver::saveQueue()
{
  for (TrailIndex t : d_currentF)
  {
    d_savedQueue.push_back(t);
  }
}

bool DioSolver::triviallySat(TrailIndex i) const
{
  const SumPair& eq = d_trail[i].d_eq;
  return eq.isConstant() && eq.getConstant().isZero();
}

bool DioSolver::triviallyUnsat(TrailIndex i) const
{
  const SumPair& eq = d_trail[i].d_eq;
  return eq.isConstant() && !eq.getConstant().isZero();
}

bool DioSolver::gcdIsOne(TrailIndex i) const
{
  return d_trail[i].d_eq.gcd().isOne();
}

}  // namespace tovra::internal::theory::arith::linear
