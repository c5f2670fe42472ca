#include "prop/zero_level_learner.h"

#include "context/context.h"
#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "expr/subs.h"
#include "options/options.h"
#include "smt/env.h"
#include "theory/engine/theory_engine.h"

namespace tovra::internal::prop {

using modes::LearnedLitType;

namespace {

/** The printed name of a learned-literal type. */
const char* typeName(LearnedLitType ltype)
{
  switch (ltype)
  {
    case LearnedLitType::PREPROCESS_SOLVED: return "preprocess_solved";
    case LearnedLitType::PREPROCESS: return "preprocess";
    case LearnedLitType::INPUT: return "input";
    case LearnedLitType::SOLVABLE: return "solvable";
    case LearnedLitType::CONSTANT_PROP: return "constant_prop";
    case LearnedLitType::INTERNAL: return "internal";
    default: return "unknown";
  }
}

}  // namespace

ZeroLevelLearner::ZeroLevelLearner(Env& env, TheoryEngine* theoryEngine)
    : EnvObj(env),
      d_theoryEngine(theoryEngine),
      d_levelZeroAsserts(userContext()),
      d_ldb(userContext()),
      d_nonZeroAssert(context(), false),
      d_ppnAtoms(userContext()),
      d_ppnTerms(userContext()),
      d_ppnSyms(userContext()),
      d_assertNoLearnCount(0),
      d_deepRestartThreshold(0),
      d_tsmap(env,
              userContext(),
              "ZllSimplificationMap",
              TrustId::UNKNOWN_PREPROCESS_LEMMA,
              MethodId::SB_DEFAULT)
{
  switch (options().smt.deepRestart)
  {
    case options::DeepRestartMode::Input:
      d_learnedTypes = {LearnedLitType::INPUT};
      break;
    case options::DeepRestartMode::InputAndSolvable:
      d_learnedTypes = {LearnedLitType::INPUT, LearnedLitType::SOLVABLE};
      break;
    case options::DeepRestartMode::InputAndProp:
      d_learnedTypes = {LearnedLitType::INPUT,
                        LearnedLitType::SOLVABLE,
                        LearnedLitType::CONSTANT_PROP};
      break;
    case options::DeepRestartMode::All:
      d_learnedTypes = {LearnedLitType::INPUT,
                        LearnedLitType::INTERNAL,
                        LearnedLitType::SOLVABLE,
                        LearnedLitType::CONSTANT_PROP};
      break;
    default: break;
  }
}

ZeroLevelLearner::~ZeroLevelLearner() {}

void ZeroLevelLearner::getAtoms(TNode a,
                                std::unordered_set<TNode>& visited,
                                std::unordered_set<Node>& ppLits)
{
  std::vector<TNode> visit{a};
  while (!visit.empty())
  {
    TNode cur = visit.back();
    visit.pop_back();
    if (!visited.insert(cur).second)
    {
      continue;
    }
    if (expr::isBooleanConnective(cur))
    {
      visit.insert(visit.end(), cur.begin(), cur.end());
    }
    else
    {
      ppLits.insert(cur);
    }
  }
}

void ZeroLevelLearner::notifyInputFormulas(const std::vector<Node>& assertions)
{
  std::unordered_set<TNode> visited;
  std::unordered_set<Node> atoms;
  expr::NodeSet symbols;
  expr::TNodeSet symVisited;
  std::vector<Node> work(assertions.begin(), assertions.end());
  for (size_t i = 0; i < work.size(); ++i)
  {
    Node lit = work[i];
    if (lit.getKind() == kind::AND)
    {
      work.insert(work.end(), lit.begin(), lit.end());
      continue;
    }
    TNode atom = lit.getKind() == kind::NOT ? lit[0] : lit;
    if (expr::isBooleanConnective(atom))
    {
      continue;
    }
    visited.insert(atom);
    if (!(lit.isConst() && lit.getConst<bool>()))
    {
      computeLearnedLiteralType(lit);
      processLearnedLiteral(lit, LearnedLitType::PREPROCESS);
      expr::getSymbols(atom, symbols, symVisited);
    }
    d_levelZeroAsserts.insert(lit);
  }
  for (const Node& a : assertions)
  {
    getAtoms(a, visited, atoms);
  }
  for (const Node& a : atoms)
  {
    d_ppnAtoms.insert(a);
    expr::getSymbols(a, symbols, symVisited);
  }
  for (TNode t : symVisited)
  {
    d_ppnTerms.insert(t);
  }
  for (const Node& s : symbols)
  {
    d_ppnSyms.insert(s);
  }
  d_deepRestartThreshold = static_cast<uint64_t>(
      static_cast<double>(d_ppnAtoms.size())
      * options().smt.deepRestartFactor);
}

void ZeroLevelLearner::notifyTopLevelSubstitution(const Node& lhs,
                                                  const Node& rhs)
{
  processLearnedLiteral(lhs.eqNode(rhs), LearnedLitType::PREPROCESS_SOLVED);
}

bool ZeroLevelLearner::notifyAsserted(TNode assertion, int32_t alevel)
{
  if (d_nonZeroAssert.get())
  {
    d_assertNoLearnCount++;
  }
  else if (alevel != 0)
  {
    d_nonZeroAssert = true;
    d_assertNoLearnCount++;
  }
  else if (!d_levelZeroAsserts.contains(assertion))
  {
    d_levelZeroAsserts.insert(assertion);
    Node lit = assertion;
    processLearnedLiteral(lit, computeLearnedLiteralType(lit));
    return true;
  }
  if (options().smt.deepRestart != options::DeepRestartMode::None)
  {
    for (LearnedLitType ltype : d_learnedTypes)
    {
      if (d_ldb.getNumLearnedLiterals(ltype) > 0)
      {
        return d_assertNoLearnCount <= d_deepRestartThreshold;
      }
    }
  }
  return true;
}

LearnedLitType ZeroLevelLearner::computeLearnedLiteralType(const Node& lit)
{
  TNode aatom = lit.getKind() == kind::NOT ? lit[0] : lit;
  LearnedLitType ltype = d_ppnAtoms.contains(aatom) ? LearnedLitType::INPUT
                                                    : LearnedLitType::INTERNAL;
  Node simp = d_tsmap.apply(lit, d_env.getRewriter());
  if (simp.isConst())
  {
    return ltype;
  }
  bool recorded = false;
  Subs subs;
  if (getSolved(simp, subs))
  {
    bool simple = options().theory.lemmaInprocessSubs
                  == options::LemmaInprocessSubsMode::Simple;
    for (size_t i = 0, n = subs.size(); i < n; ++i)
    {
      Node eq = subs.getEquality(i);
      Node v = eq[0];
      Node t = eq[1];
      if (d_ppnSyms.contains(v) && ltype == LearnedLitType::INTERNAL)
      {
        ltype = LearnedLitType::SOLVABLE;
      }
      if (simple && t.getNumChildren() > 0)
      {
        continue;
      }
      if (!d_tsmap.get().hasSubstitution(v))
      {
        d_tsmap.addSubstitution(v, t);
      }
      recorded = true;
    }
  }
  if (recorded && ltype == LearnedLitType::SOLVABLE)
  {
    return ltype;
  }
  if (simp.getKind() != kind::EQUAL)
  {
    return ltype;
  }
  Node constSide;
  Node otherSide;
  if (simp[0].isConst())
  {
    constSide = simp[0];
    otherSide = simp[1];
  }
  else if (!recorded && expr::hasSubterm(simp[1], simp[0]))
  {
    addSimplification(simp[1], simp[0]);
    return ltype;
  }
  else if (simp[1].isConst())
  {
    constSide = simp[1];
    otherSide = simp[0];
  }
  else if (!recorded && expr::hasSubterm(simp[0], simp[1]))
  {
    addSimplification(simp[0], simp[1]);
    return ltype;
  }
  else
  {
    return ltype;
  }
  if (ltype == LearnedLitType::INTERNAL && d_ppnTerms.contains(otherSide))
  {
    ltype = LearnedLitType::CONSTANT_PROP;
  }
  if (!recorded)
  {
    addSimplification(otherSide, constSide);
  }
  return ltype;
}

void ZeroLevelLearner::processLearnedLiteral(const Node& lit,
                                             LearnedLitType ltype)
{
  d_ldb.addLearnedLiteral(lit, ltype);
  if (isLearnable(ltype))
  {
    d_assertNoLearnCount = 0;
  }
  if (isOutputOn(options::OutputTag::LearnedLits))
  {
    output(options::OutputTag::LearnedLits)
        << "(learned-lit " << SkolemManager::getOriginalForm(lit) << " :"
        << typeName(ltype) << ")" << std::endl;
  }
}

bool ZeroLevelLearner::getSolved(const Node& lit, Subs& subs)
{
  context::Context dummyContext;
  theory::TrustSubstitutionMap subsOut(d_env,
                                       &dummyContext,
                                       "TrustSubstitutionMap",
                                       TrustId::UNKNOWN_PREPROCESS_LEMMA,
                                       MethodId::SB_DEFAULT);
  TrustNode tlit = TrustNode::mkTrustLemma(lit);
  theory::PreprocessAssertStatus status
      = d_theoryEngine->solve(tlit, subsOut);
  if (status == theory::PreprocessAssertStatus::UNSOLVED)
  {
    return false;
  }
  for (const auto& s : subsOut.get().getSubstitutions())
  {
    subs.add(s.first, s.second);
  }
  return true;
}

void ZeroLevelLearner::addSimplification(const Node& x, const Node& t)
{
  if (!d_tsmap.get().hasSubstitution(x))
  {
    d_tsmap.addSubstitution(x, t);
  }
}

std::vector<Node> ZeroLevelLearner::getLearnedZeroLevelLiterals(
    LearnedLitType ltype) const
{
  return d_ldb.getLearnedLiterals(ltype);
}

std::vector<Node> ZeroLevelLearner::getLearnedZeroLevelLiteralsForRestart()
    const
{
  std::vector<Node> ret;
  for (LearnedLitType ltype : d_learnedTypes)
  {
    std::vector<Node> lits = d_ldb.getLearnedLiterals(ltype);
    ret.insert(ret.end(), lits.begin(), lits.end());
  }
  return ret;
}

bool ZeroLevelLearner::isLearnable(LearnedLitType ltype) const
{
  return d_learnedTypes.find(ltype) != d_learnedTypes.end();
}

theory::TrustSubstitutionMap& ZeroLevelLearner::getSimplifications()
{
  return d_tsmap;
}

}  // namespace tovra::internal::prop
