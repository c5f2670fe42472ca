// Model values: the value of delta that keeps the relevant values ordered,
// the values of terms, and equality status.
#include <set>
#include <unordered_set>

#include "expr/node_manager.h"
#include "expr/type_node.h"
#include "theory/arith/linear/theory_arith_private.h"
#include "theory/theory_state.h"

namespace tovra::internal::theory::arith::linear {

DeltaRational TheoryArithPrivate::getDeltaValue(TNode term) const
{
  if (d_qflraStatus == Result::UNKNOWN)
  {
    // An undecided relaxation (for instance after a resource limit) has
    // no model to read values from.
    throw ModelException(term, "No model assignment.");
  }
  // Terms whose value comes from their operands are evaluated with an
  // explicit stack: a sum can be as deep as the input.
  std::vector<std::pair<TNode, bool>> stack{{term, false}};
  std::unordered_map<TNode, DeltaRational> values;
  while (!stack.empty())
  {
    auto [t, expanded] = stack.back();
    if (values.find(t) != values.end())
    {
      stack.pop_back();
      continue;
    }
    if (d_varTable.hasArithVar(t))
    {
      values[t] = d_varTable.getAssignment(d_varTable.asArithVar(t));
      stack.pop_back();
      continue;
    }
    Kind k = t.getKind();
    if (k == kind::CONST_RATIONAL || k == kind::CONST_INTEGER)
    {
      values[t] = DeltaRational(t.getConst<Rational>());
      stack.pop_back();
      continue;
    }
    bool evaluable = k == kind::ADD || k == kind::MULT
                     || k == kind::NONLINEAR_MULT || k == kind::SUB
                     || k == kind::NEG || k == kind::DIVISION
                     || k == kind::DIVISION_TOTAL
                     || k == kind::INTS_DIVISION_TOTAL
                     || k == kind::INTS_MODULUS_TOTAL;
    if (!evaluable)
    {
      throw ModelException(t, "No model assignment.");
    }
    bool total = k == kind::DIVISION_TOTAL || k == kind::INTS_DIVISION_TOTAL
                 || k == kind::INTS_MODULUS_TOTAL;
    if (!expanded)
    {
      stack.back().second = true;
      if (total)
      {
        // The divisor first: a zero divisor makes the dividend irrelevant.
        stack.emplace_back(t[1], false);
      }
      else
      {
        for (size_t i = t.getNumChildren(); i > 0; --i)
        {
          stack.emplace_back(t[i - 1], false);
        }
      }
      continue;
    }
    if (total)
    {
      const DeltaRational& d = values.at(t[1]);
      if (d.isZero())
      {
        values[t] = DeltaRational();
        stack.pop_back();
        continue;
      }
      if (values.find(t[0]) == values.end())
      {
        stack.emplace_back(t[0], false);
        continue;
      }
    }
    DeltaRational res;
    switch (k)
    {
      case kind::ADD:
        for (TNode c : t)
        {
          res = res + values.at(c);
        }
        break;
      case kind::MULT:
      case kind::NONLINEAR_MULT:
        res = DeltaRational(Rational(1));
        for (TNode c : t)
        {
          res = res * values.at(c);
        }
        break;
      case kind::SUB: res = values.at(t[0]) - values.at(t[1]); break;
      case kind::NEG: res = -values.at(t[0]); break;
      case kind::DIVISION:
      case kind::DIVISION_TOTAL: res = values.at(t[0]) / values.at(t[1]); break;
      case kind::INTS_DIVISION_TOTAL:
        res = DeltaRational(Rational(
            values.at(t[0]).euclidianDivideQuotient(values.at(t[1]))));
        break;
      case kind::INTS_MODULUS_TOTAL:
        res = DeltaRational(Rational(
            values.at(t[0]).euclidianDivideRemainder(values.at(t[1]))));
        break;
      default: break;
    }
    values[t] = res;
    stack.pop_back();
  }
  return values.at(term);
}

Rational TheoryArithPrivate::deltaValueForTotalOrder() const
{
  Rational min(2);
  std::set<DeltaRational> relevantDeltaValues;
  for (auto i = d_pendingDisequalities.begin() + d_pendingDisequalities.frontIndex();
       i != d_pendingDisequalities.end();
       ++i)
  {
    relevantDeltaValues.insert((*i)->getValue());
  }
  for (TNode sharedTerm : d_theoryState.getSharedTerms())
  {
    TNode n = sharedTerm.getKind() == kind::TO_REAL ? TNode(sharedTerm[0])
                                                    : sharedTerm;
    relevantDeltaValues.insert(getDeltaValue(n));
  }
  for (ArithVariables::var_iterator vi = d_varTable.var_begin(),
                                    vend = d_varTable.var_end();
       vi != vend;
       ++vi)
  {
    ArithVar v = *vi;
    relevantDeltaValues.insert(d_varTable.getAssignment(v));
    if (d_varTable.hasLowerBound(v))
    {
      relevantDeltaValues.insert(d_varTable.getLowerBound(v));
    }
    if (d_varTable.hasUpperBound(v))
    {
      relevantDeltaValues.insert(d_varTable.getUpperBound(v));
    }
  }
  if (relevantDeltaValues.size() >= 2)
  {
    auto prev = relevantDeltaValues.begin();
    for (auto curr = std::next(prev); curr != relevantDeltaValues.end();
         prev = curr, ++curr)
    {
      DeltaRational::seperatingDelta(min, *prev, *curr);
    }
  }
  return min / Rational(2);
}

Node TheoryArithPrivate::getCandidateModelValue(TNode term)
{
  try
  {
    DeltaRational drv = getDeltaValue(term);
    const Rational& delta = d_varTable.getDelta();
    Rational qmodel = drv.getRealPart() + drv.getDeltaPart() * delta;
    return nodeManager()->mkConstRealOrInt(term.getType(), qmodel);
  }
  catch (const DeltaRationalException&)
  {
    return Node::null();
  }
  catch (const ModelException&)
  {
    return Node::null();
  }
}

EqualityStatus TheoryArithPrivate::getEqualityStatus(TNode a, TNode b)
{
  if (d_qflraStatus == Result::UNKNOWN)
  {
    return EqualityStatus::EQUALITY_UNKNOWN;
  }
  try
  {
    DeltaRational amod = getDeltaValue(a);
    DeltaRational bmod = getDeltaValue(b);
    if (amod == bmod)
    {
      return EqualityStatus::EQUALITY_TRUE_IN_MODEL;
    }
    return EqualityStatus::EQUALITY_FALSE_IN_MODEL;
  }
  catch (const DeltaRationalException&)
  {
    return EqualityStatus::EQUALITY_UNKNOWN;
  }
  catch (const ModelException&)
  {
    return EqualityStatus::EQUALITY_UNKNOWN;
  }
}

void TheoryArithPrivate::collectModelValues(
    const std::set<Node>& termSet,
    std::map<Node, Node>& arithModel,
    std::map<Node, Node>& arithModelIllTyped)
{
  // A relaxation left undecided (for instance by a resource limit) has no
  // model to give: no value is offered.
  if (d_qflraStatus != Result::SAT)
  {
    return;
  }
  const Rational& delta = d_varTable.getDelta();
  std::unordered_set<TNode> shared;
  for (TNode t : d_theoryState.getSharedTerms())
  {
    shared.insert(t);
  }
  NodeManager* nm = nodeManager();
  for (ArithVariables::var_iterator vi = d_varTable.var_begin(),
                                    vend = d_varTable.var_end();
       vi != vend;
       ++vi)
  {
    ArithVar v = *vi;
    if (d_varTable.isAuxiliary(v))
    {
      continue;
    }
    Node term = d_varTable.asNode(v);
    if (theoryOf(term) != THEORY_ARITH && shared.find(term) == shared.end())
    {
      continue;
    }
    if (termSet.find(term) == termSet.end())
    {
      continue;
    }
    const DeltaRational& mod = d_varTable.getAssignment(v);
    Rational qmodel = mod.getRealPart() + mod.getDeltaPart() * delta;
    if (qmodel.isIntegral())
    {
      arithModel[term] = nm->mkConstRealOrInt(term.getType(), qmodel);
    }
    else if (term.getType().isInteger())
    {
      arithModelIllTyped[term] = nm->mkConstReal(qmodel);
    }
    else
    {
      arithModel[term] = nm->mkConstReal(qmodel);
    }
  }
}

bool TheoryArithPrivate::entireStateIsConsistent(const std::string& s)
{
  bool result = true;
  for (ArithVariables::var_iterator vi = d_varTable.var_begin(),
                                    vend = d_varTable.var_end();
       vi != vend;
       ++vi)
  {
    ArithVar var = *vi;
    const char* problem = nullptr;
    if (!d_varTable.assignmentIsConsistent(var))
    {
      problem = "Assignment is not consistent for ";
    }
    else if (d_varTable.isInteger(var) && !d_varTable.integralAssignment(var))
    {
      problem = "Assignment is not integer for integer variable ";
    }
    if (problem != nullptr)
    {
      d_varTable.printModel(var);
      warning() << s << ":" << problem << var << d_varTable.asNode(var);
      if (d_simplexTableau.isBasic(var))
      {
        warning() << " (basic)";
      }
      warning() << std::endl;
      result = false;
    }
  }
  return result;
}

bool TheoryArithPrivate::satModelIsSound()
{
  if (!entireStateIsConsistent("sat model"))
  {
    return false;
  }
  ArithVar off = d_equalityModule.basicOffItsRow();
  if (off != ARITHVAR_SENTINEL)
  {
    warning() << "sat model: " << off << " is not the value of its row"
              << std::endl;
    return false;
  }
  ConstraintCP violated = d_constraintDb.assertedConstraintViolated();
  if (violated != NullConstraint)
  {
    warning() << "sat model violates " << violated << std::endl;
    return false;
  }
  return true;
}

void TheoryArithPrivate::checkRowBoundCounts() const
{
  if (s_selfChecking)
  {
    ArithVar stale = d_equalityModule.basicWithStaleBoundCounts();
    AlwaysAssert(stale == ARITHVAR_SENTINEL)
        << "stale row bound counts of " << stale;
  }
}

bool TheoryArithPrivate::unenqueuedVariablesAreConsistent()
{
  bool result = true;
  for (ArithVariables::var_iterator vi = d_varTable.var_begin(),
                                    vend = d_varTable.var_end();
       vi != vend;
       ++vi)
  {
    ArithVar var = *vi;
    if (!d_varTable.assignmentIsConsistent(var) && !d_violations.inError(var))
    {
      d_varTable.printModel(var);
      warning() << "Unenqueued var is not consistent for " << var
                << d_varTable.asNode(var);
      if (d_simplexTableau.isBasic(var))
      {
        warning() << " (basic)";
      }
      warning() << std::endl;
      result = false;
    }
  }
  return result;
}

void TheoryArithPrivate::debugPrintAssertions(std::ostream& out) const
{
  out << "Assertions:" << std::endl;
  for (ArithVariables::var_iterator vi = d_varTable.var_begin(),
                                    vend = d_varTable.var_end();
       vi != vend;
       ++vi)
  {
    ArithVar i = *vi;
    if (d_varTable.hasLowerBound(i))
    {
      out << d_varTable.getLowerBoundConstraint(i) << std::endl;
    }
    if (d_varTable.hasUpperBound(i))
    {
      out << d_varTable.getUpperBoundConstraint(i) << std::endl;
    }
  }
  for (auto i = d_pendingDisequalities.begin() + d_pendingDisequalities.frontIndex();
       i != d_pendingDisequalities.end();
       ++i)
  {
    out << *i << std::endl;
  }
}

void TheoryArithPrivate::debugPrintModel(std::ostream& out) const
{
  out << "Model:" << std::endl;
  for (ArithVariables::var_iterator vi = d_varTable.var_begin(),
                                    vend = d_varTable.var_end();
       vi != vend;
       ++vi)
  {
    ArithVar i = *vi;
    if (d_varTable.hasNode(i))
    {
      out << d_varTable.asNode(i) << " : " << d_varTable.getAssignment(i);
      if (d_simplexTableau.isBasic(i))
      {
        out << " (basic)";
      }
      out << std::endl;
    }
  }
}

}  // namespace tovra::internal::theory::arith::linear
