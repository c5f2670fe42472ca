#include "prop/cnf_stream.h"

#include <unordered_map>
#include <unordered_set>

#include "expr/node_manager.h"
#include "expr/type_node.h"
#include "prop/sat_solver.h"
#include "smt/env.h"
#include "theory/interrupted.h"
#include "theory/theory_id.h"
#include "util/exception.h"
#include "util/resource_manager.h"

namespace tovra::internal::prop {

CnfStream::Statistics::Statistics(StatisticsRegistry& sr,
                                  const std::string& name)
    : d_cnfConversionTime(
        sr.registerTimer(name + "::CnfStream::cnfConversionTime", true)),
      d_numAtoms(sr.registerInt(name + "::CnfStream::numAtoms", true))
{
}

CnfStream::CnfStream(Env& env,
                     SatSolver* satSolver,
                     Registrar* registrar,
                     context::Context* c,
                     FormulaLitPolicy flpol,
                     std::string name)
    : EnvObj(env),
      d_satSolver(satSolver),
      d_booleanVariables(c),
      d_notifyFormulas(c),
      d_nodeToLiteralMap(c),
      d_literalToNodeMap(c),
      d_flitPolicy(flpol),
      d_registrar(registrar),
      d_name(name),
      d_removable(false),
      d_numAtoms(0),
      d_stats(statisticsRegistry(), name)
{
}

CnfStream::~CnfStream() {}

bool CnfStream::hasLiteral(TNode node) const
{
  return d_nodeToLiteralMap.contains(node);
}

SatLiteral CnfStream::getLiteral(TNode node)
{
  auto it = d_nodeToLiteralMap.find(node);
  AlwaysAssert(it != d_nodeToLiteralMap.end())
      << "no SAT literal for the formula " << node;
  return it->second;
}

Node CnfStream::getNode(const SatLiteral& literal)
{
  auto it = d_literalToNodeMap.find(literal);
  AlwaysAssert(it != d_literalToNodeMap.end())
      << "no formula for the SAT literal " << literal;
  return it->second;
}

const CnfStream::NodeToLiteralMap& CnfStream::getTranslationCache() const
{
  return d_nodeToLiteralMap;
}

const CnfStream::LiteralToNodeMap& CnfStream::getNodeCache() const
{
  return d_literalToNodeMap;
}

void CnfStream::getBooleanVariables(std::vector<Node>& outputVariables) const
{
  outputVariables.insert(
      outputVariables.end(), d_booleanVariables.begin(), d_booleanVariables.end());
}

uint64_t CnfStream::getNumAtoms() const { return d_numAtoms; }

bool CnfStream::isNotifyFormula(TNode node) const
{
  return d_notifyFormulas.contains(node);
}

void CnfStream::addNodeMapping(SatLiteral lit, TNode node)
{
  if (!d_literalToNodeMap.contains(lit))
  {
    d_literalToNodeMap.insert(lit, node);
  }
  if (!d_literalToNodeMap.contains(~lit))
  {
    d_literalToNodeMap.insert(~lit, node.notNode());
  }
}

SatLiteral CnfStream::newLiteral(TNode node,
                                 bool isTheoryAtom,
                                 bool preRegister,
                                 bool canEliminate)
{
  if (d_flitPolicy == FormulaLitPolicy::MAP_AND_NOTIFY_ALL && !isTheoryAtom)
  {
    d_notifyFormulas.insert(node);
    isTheoryAtom = true;
  }
  SatLiteral lit;
  auto it = d_nodeToLiteralMap.find(node);
  if (it != d_nodeToLiteralMap.end())
  {
    lit = it->second;
  }
  else
  {
    if (node.getKind() == kind::CONST_BOOLEAN)
    {
      lit = SatLiteral(node.getConst<bool>() ? d_satSolver->trueVar()
                                             : d_satSolver->falseVar());
    }
    else
    {
      lit = SatLiteral(d_satSolver->newVar(isTheoryAtom, canEliminate));
      ++d_stats.d_numAtoms;
      ++d_numAtoms;
    }
    d_nodeToLiteralMap.insert(node, lit);
    d_nodeToLiteralMap.insert(node.notNode(), ~lit);
  }
  if (isTheoryAtom || d_flitPolicy == FormulaLitPolicy::MAP_ALL_VARS_AS_ATOMS
      || d_flitPolicy == FormulaLitPolicy::MAP_ALL)
  {
    addNodeMapping(lit, node);
  }
  if (preRegister)
  {
    // The registrar may convert a lemma at once; keep our removability.
    bool removable = d_removable;
    d_registrar->notifySatLiteral(node);
    d_removable = removable;
  }
  return lit;
}

SatLiteral CnfStream::convertAtom(TNode node)
{
  if (node.getMetaKind() == kind::metakind::VARIABLE
      && !d_env.isBooleanTermSkolem(node))
  {
    d_booleanVariables.push_back(node);
    return newLiteral(node,
                      d_flitPolicy == FormulaLitPolicy::MAP_ALL_VARS_AS_ATOMS,
                      false,
                      true);
  }
  return newLiteral(node, true, true, false);
}

void CnfStream::ensureLiteral(TNode n)
{
  if (!hasLiteral(n) && !n.getType().isBoolean())
  {
    throw AssertArgumentException(
        "hasLiteral(n) || n.getType().isBoolean()",
        "n",
        "void tovra::internal::prop::CnfStream::ensureLiteral(TNode)",
        "src/prop/cnf_stream",
        126,
        "ProofCnfStream::ensureLiteral() requires a node of Boolean type.\n"
        "got node: %s\nits type: %s\n",
        n.toString().c_str(),
        n.getType().toString().c_str());
  }
  CodeTimer codeTimer(d_stats.d_cnfConversionTime, true);
  if (hasLiteral(n))
  {
    ensureMappingForLiteral(n);
    return;
  }
  if (n.getKind() == kind::NOT)
  {
    n = n[0];
  }
  if (d_env.theoryOf(n) == theory::THEORY_BOOL
      && n.getMetaKind() != kind::metakind::VARIABLE)
  {
    d_removable = false;
    SatLiteral lit = toCNF(n, false);
    addNodeMapping(lit, n);
  }
  else
  {
    convertAtom(n);
  }
}

void CnfStream::ensureMappingForLiteral(TNode n)
{
  SatLiteral lit = getLiteral(n);
  if (!d_literalToNodeMap.contains(lit))
  {
    d_literalToNodeMap.insert(lit, n);
    d_literalToNodeMap.insert(~lit, n.notNode());
  }
}

bool CnfStream::addClause(SatClause& clause, bool removable)
{
  // Each literal once, first occurrences in order.
  SatClause unique;
  unique.reserve(clause.size());
  std::unordered_set<SatLiteral, SatLiteralHashFunction> seen;
  for (const SatLiteral& l : clause)
  {
    if (seen.insert(l).second)
    {
      unique.push_back(l);
    }
  }
  return d_satSolver->addClause(unique, removable) != undefClauseId;
}

bool CnfStream::assertClause(TNode, SatClause& clause)
{
  return addClause(clause, d_removable);
}

bool CnfStream::assertClause(TNode node, SatLiteral a)
{
  SatClause clause{a};
  return assertClause(node, clause);
}

bool CnfStream::assertClause(TNode node, SatLiteral a, SatLiteral b)
{
  SatClause clause{a, b};
  return assertClause(node, clause);
}

bool CnfStream::assertClause(TNode node,
                             SatLiteral a,
                             SatLiteral b,
                             SatLiteral c)
{
  SatClause clause{a, b, c};
  return assertClause(node, clause);
}

void CnfStream::assertDefinition(SatClause clause)
{
  addClause(clause, false);
}

namespace {

bool isBooleanEquality(TNode n)
{
  return n.getKind() == kind::EQUAL && n[0].getType().isBoolean();
}

}  // namespace

SatLiteral CnfStream::handleXor(TNode node)
{
  SatLiteral a = getLiteral(node[0]);
  SatLiteral b = getLiteral(node[1]);
  SatLiteral x = newLiteral(node);
  assertDefinition({a, b, ~x});
  assertDefinition({~a, ~b, ~x});
  assertDefinition({a, ~b, x});
  assertDefinition({~a, b, x});
  return x;
}

SatLiteral CnfStream::handleOr(TNode node)
{
  SatLiteral x = newLiteral(node);
  SatClause clause;
  clause.reserve(node.getNumChildren() + 1);
  for (TNode child : node)
  {
    SatLiteral a = getLiteral(child);
    assertDefinition({x, ~a});
    clause.push_back(a);
  }
  clause.push_back(~x);
  assertDefinition(std::move(clause));
  return x;
}

SatLiteral CnfStream::handleAnd(TNode node)
{
  SatLiteral x = newLiteral(node);
  SatClause clause;
  clause.reserve(node.getNumChildren() + 1);
  for (TNode child : node)
  {
    SatLiteral a = getLiteral(child);
    assertDefinition({~x, a});
    clause.push_back(~a);
  }
  clause.push_back(x);
  assertDefinition(std::move(clause));
  return x;
}

SatLiteral CnfStream::handleImplies(TNode node)
{
  SatLiteral a = getLiteral(node[0]);
  SatLiteral b = getLiteral(node[1]);
  SatLiteral x = newLiteral(node);
  assertDefinition({~x, ~a, b});
  assertDefinition({a, x});
  assertDefinition({~b, x});
  return x;
}

SatLiteral CnfStream::handleIff(TNode node)
{
  SatLiteral a = getLiteral(node[0]);
  SatLiteral b = getLiteral(node[1]);
  SatLiteral x = newLiteral(node);
  assertDefinition({~a, b, ~x});
  assertDefinition({a, ~b, ~x});
  assertDefinition({~a, ~b, x});
  assertDefinition({a, b, x});
  return x;
}

SatLiteral CnfStream::handleIte(TNode node)
{
  SatLiteral c = getLiteral(node[0]);
  SatLiteral t = getLiteral(node[1]);
  SatLiteral e = getLiteral(node[2]);
  SatLiteral x = newLiteral(node);
  assertDefinition({~x, t, e});
  assertDefinition({~x, ~c, t});
  assertDefinition({~x, c, e});
  assertDefinition({x, ~t, ~e});
  assertDefinition({x, ~c, ~t});
  assertDefinition({x, c, ~e});
  return x;
}

void CnfStream::handleNestedNot(TNode node)
{
  // Rewritten formulas have no double negation; map one onto its child.
  SatLiteral lit = ~getLiteral(node[0]);
  d_nodeToLiteralMap.insert(node, lit);
  d_nodeToLiteralMap.insert(node.notNode(), ~lit);
  if (d_flitPolicy != FormulaLitPolicy::MAP_ATOMS_ONLY)
  {
    addNodeMapping(lit, node);
  }
}

void CnfStream::spendStep()
{
  ResourceManager* rm = resourceManager();
  rm->spendResource(Resource::CnfStep);
  if (d_stopOnBudget && rm->isCallOutOfBudget())
  {
    throw theory::Interrupted();
  }
}

SatLiteral CnfStream::toCNF(TNode node, bool negated)
{
  std::vector<TNode> stack{node};
  std::unordered_map<TNode, bool> visited;
  while (!stack.empty())
  {
    TNode cur = stack.back();
    if (hasLiteral(cur))
    {
      stack.pop_back();
      continue;
    }
    auto it = visited.find(cur);
    if (it != visited.end())
    {
      if (!it->second)
      {
        it->second = true;
        switch (cur.getKind())
        {
          case kind::NOT:
            if (!hasLiteral(cur))
            {
              handleNestedNot(cur);
            }
            break;
          case kind::AND: handleAnd(cur); break;
          case kind::IMPLIES: handleImplies(cur); break;
          case kind::OR: handleOr(cur); break;
          case kind::XOR: handleXor(cur); break;
          case kind::ITE: handleIte(cur); break;
          case kind::EQUAL:
            if (isBooleanEquality(cur))
            {
              handleIff(cur);
              break;
            }
            convertAtom(cur);
            break;
          default: convertAtom(cur); break;
        }
      }
      stack.pop_back();
      continue;
    }
    visited.emplace(cur, false);
    spendStep();
    Kind k = cur.getKind();
    if (k == kind::NOT || k == kind::AND || k == kind::IMPLIES
        || k == kind::OR || k == kind::XOR || k == kind::ITE
        || isBooleanEquality(cur))
    {
      for (size_t i = cur.getNumChildren(); i > 0; --i)
      {
        stack.push_back(cur[i - 1]);
      }
    }
  }
  SatLiteral lit = getLiteral(node);
  return negated ? ~lit : lit;
}

void CnfStream::convertAndAssert(TNode node, bool removable, bool negated)
{
  d_removable = removable;
  CodeTimer codeTimer(d_stats.d_cnfConversionTime, true);
  convertAndAssert(node, negated);
}

void CnfStream::convertAndAssert(TNode node, bool negated)
{
  // An explicit stack along the clause-level structure, parts pushed last
  // first so that they are asserted in order.
  std::vector<std::pair<TNode, bool>> stack{{node, negated}};
  while (!stack.empty())
  {
    auto [n, neg] = stack.back();
    stack.pop_back();
    spendStep();
    switch (n.getKind())
    {
      case kind::AND:
        if (neg)
        {
          convertAndAssertClause(n, true);
          break;
        }
        for (size_t i = n.getNumChildren(); i > 0; --i)
        {
          stack.emplace_back(n[i - 1], false);
        }
        break;
      case kind::OR:
        if (!neg)
        {
          convertAndAssertClause(n, false);
          break;
        }
        for (size_t i = n.getNumChildren(); i > 0; --i)
        {
          stack.emplace_back(n[i - 1], true);
        }
        break;
      case kind::NOT: stack.emplace_back(n[0], !neg); break;
      case kind::XOR: convertAndAssertXor(n, neg); break;
      case kind::IMPLIES:
        if (neg)
        {
          stack.emplace_back(n[1], true);
          stack.emplace_back(n[0], false);
          break;
        }
        convertAndAssertImplies(n);
        break;
      case kind::ITE: convertAndAssertIte(n, neg); break;
      case kind::EQUAL:
        if (isBooleanEquality(n))
        {
          convertAndAssertIff(n, neg);
          break;
        }
        assertClause(n, toCNF(n, neg));
        break;
      default: assertClause(n, toCNF(n, neg)); break;
    }
  }
}

void CnfStream::convertAndAssertClause(TNode node, bool negated)
{
  SatClause clause;
  clause.reserve(node.getNumChildren());
  for (TNode child : node)
  {
    clause.push_back(toCNF(child, negated));
  }
  assertClause(node, clause);
}

void CnfStream::convertAndAssertXor(TNode node, bool negated)
{
  SatLiteral a = toCNF(node[0], false);
  SatLiteral b = toCNF(node[1], false);
  if (!negated)
  {
    assertClause(node, ~a, ~b);
    assertClause(node, a, b);
  }
  else
  {
    assertClause(node, ~a, b);
    assertClause(node, a, ~b);
  }
}

void CnfStream::convertAndAssertIff(TNode node, bool negated)
{
  SatLiteral a = toCNF(node[0], false);
  SatLiteral b = toCNF(node[1], false);
  if (!negated)
  {
    assertClause(node, ~a, b);
    assertClause(node, a, ~b);
  }
  else
  {
    assertClause(node, ~a, ~b);
    assertClause(node, a, b);
  }
}

void CnfStream::convertAndAssertImplies(TNode node)
{
  SatLiteral a = toCNF(node[0], false);
  SatLiteral b = toCNF(node[1], false);
  assertClause(node, ~a, b);
}

void CnfStream::convertAndAssertIte(TNode node, bool negated)
{
  SatLiteral c = toCNF(node[0], false);
  SatLiteral t = toCNF(node[1], negated);
  SatLiteral e = toCNF(node[2], negated);
  assertClause(node, ~c, t);
  assertClause(node, c, e);
}

}  // namespace tovra::internal::prop
