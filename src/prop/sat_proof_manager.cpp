#include "prop/sat_proof_manager.h"

#include <algorithm>

#include "expr/node_manager.h"
#include "proof/proof_node.h"
#include "proof/proof_node_algorithm.h"
#include "proof/proof_node_manager.h"
#include "proof/proof_step_buffer.h"
#include "prop/cnf_stream.h"
#include "prop/minisat/core/solver.h"
#include "prop/minisat/core/solver_types.h"
#include "prop/prop_proof_manager.h"
#include "smt/env.h"

namespace tovra::internal::prop {

SatProofManager::SatProofManager(Env& env,
                                 Minisat::Solver* solver,
                                 CnfStream* cnfStream,
                                 PropPfManager* ppm)
    : EnvObj(env),
      d_minisat(solver),
      d_cnf(cnfStream),
      d_propPm(ppm),
      d_satProof(
          env, true, env.getUserContext(), nullptr, true, "LazyCDProofChain"),
      d_stepStore(env, env.getUserContext(), true, false),
      d_trueNode(env.getNodeManager()->mkConst(true)),
      d_falseNode(env.getNodeManager()->mkConst(false)),
      d_assumptionSet(env.getUserContext()),
      d_unitConflict(undefSatLiteral),
      d_chainLevel(env.getUserContext()),
      d_chainRestorer(env.getUserContext(), &d_satProof, d_savedChainProofs),
      d_cnfRestorer(env.getUserContext(), ppm->getCnfProof(), d_savedCnfProofs)
{
  d_chainRestorer.trackNodeHashSet(&d_assumptionSet, &d_assumptionsByLevel);
  ppm->d_satProofManager = this;
}

SatProofManager::~SatProofManager() {}

Node SatProofManager::getAtom(SatLiteral lit)
{
  Node f = d_cnf->getNode(lit);
  return lit.negated() ? f[0] : f;
}

Node SatProofManager::getClauseNode(const Minisat::Clause& clause)
{
  SatClause lits;
  for (int32_t i = 0, n = clause.size(); i < n; ++i)
  {
    lits.push_back(Minisat::toSatLiteral(clause[i]));
  }
  return getClauseNode(lits);
}

Node SatProofManager::getClauseNode(const SatClause& clause)
{
  std::vector<Node> lits;
  for (const SatLiteral& l : clause)
  {
    lits.push_back(d_cnf->getNode(l));
  }
  std::sort(lits.begin(), lits.end(), [](const Node& a, const Node& b) {
    return a.getId() < b.getId();
  });
  return nodeManager()->mkOr(lits);
}

void SatProofManager::startResChain(const Minisat::Clause& start)
{
  d_chainLinks.emplace_back(getClauseNode(start), Node::null(), true);
}

void SatProofManager::addResolutionStep(Minisat::Lit lit, bool redundant)
{
  SatLiteral l = Minisat::toSatLiteral(lit);
  if (redundant)
  {
    d_minimizedLits.push_back(l);
    return;
  }
  d_chainLinks.emplace_back(d_cnf->getNode(~l), getAtom(l), !l.negated());
}

void SatProofManager::addResolutionStep(const Minisat::Clause& clause,
                                        Minisat::Lit lit)
{
  SatLiteral l = Minisat::toSatLiteral(lit);
  d_chainLinks.emplace_back(getClauseNode(clause), getAtom(l), l.negated());
}

void SatProofManager::endResChain(Minisat::Lit lit)
{
  SatLiteral l = Minisat::toSatLiteral(lit);
  endResChain(d_cnf->getNode(l), {l}, UINT32_MAX);
}

void SatProofManager::endResChain(const Minisat::Clause& clause)
{
  std::set<SatLiteral> lits;
  for (int32_t i = 0, n = clause.size(); i < n; ++i)
  {
    lits.insert(Minisat::toSatLiteral(clause[i]));
  }
  endResChain(getClauseNode(clause), lits, clause.level() + 1);
}

void SatProofManager::endResChain(Node conclusion,
                                  const std::set<SatLiteral>& conclusionLits,
                                  uint32_t level)
{
  LazyCDProof* cnfProof = d_propPm->getCnfProof();
  if (cnfProof->hasStep(conclusion) || cnfProof->hasGenerator(conclusion)
      || d_satProof.hasGenerator(conclusion))
  {
    // Justified by the clause conversion, or derived before.
    d_chainLinks.clear();
    d_minimizedLits.clear();
    return;
  }
  processRedundantLits(conclusionLits, d_chainLinks.size());
  d_minimizedLits.clear();
  std::vector<Node> premises;
  std::vector<Node> pols;
  std::vector<Node> pivots;
  for (size_t i = 0, n = d_chainLinks.size(); i < n; ++i)
  {
    premises.push_back(std::get<0>(d_chainLinks[i]));
    if (i > 0)
    {
      pols.push_back(std::get<2>(d_chainLinks[i]) ? d_trueNode : d_falseNode);
      pivots.push_back(std::get<1>(d_chainLinks[i]));
    }
  }
  d_chainLinks.clear();
  if (premises.size() == 1
      || std::find(premises.begin(), premises.end(), conclusion)
             != premises.end())
  {
    return;
  }
  NodeManager* nm = nodeManager();
  std::vector<Node> args{
      conclusion, nm->mkNode(kind::SEXPR, pols), nm->mkNode(kind::SEXPR, pivots)};
  if (userContext()->getLevel() > level)
  {
    d_chainLevel.insert(conclusion, static_cast<int>(level));
  }
  d_stepStore.addStep(conclusion,
                      ProofStep(ProofRule::CHAIN_M_RESOLUTION, premises, args),
                      CDPOverwrite::NEVER);
  d_satProof.addLazyStep(conclusion, &d_stepStore);
}

void SatProofManager::processRedundantLits(
    const std::set<SatLiteral>& conclusionLits, size_t pos)
{
  // A literal is resolved after all the links that introduce it: its link
  // goes in after those of the literals its reason brings in, and every
  // link is inserted at pos, so a later one lands before earlier ones.
  struct Frame
  {
    SatLiteral d_lit;
    Node d_clause;
    SatClause d_lits;
    size_t d_next;
  };
  std::unordered_set<SatLiteral, SatLiteralHashFunction> processed;
  std::vector<Link> inserted;
  std::vector<Frame> stack;
  auto start = [&](SatLiteral l) {
    if (processed.count(l) > 0)
    {
      return;
    }
    Minisat::CRef r = d_minisat->reason(Minisat::var(Minisat::toMinisatLit(l)));
    if (r == Minisat::CRef_Undef)
    {
      processed.insert(l);
      inserted.emplace_back(d_cnf->getNode(~l), getAtom(l), !l.negated());
      return;
    }
    // Copied now: a reason built later may move the clause memory.
    const Minisat::Clause& c = d_minisat->getClause(r);
    Frame f{l, getClauseNode(c), {}, 0};
    for (int32_t i = 1, n = c.size(); i < n; ++i)
    {
      f.d_lits.push_back(Minisat::toSatLiteral(c[i]));
    }
    stack.push_back(std::move(f));
  };
  for (const SatLiteral& l : d_minimizedLits)
  {
    start(l);
    while (!stack.empty())
    {
      Frame& f = stack.back();
      if (f.d_next < f.d_lits.size())
      {
        SatLiteral m = f.d_lits[f.d_next++];
        if (conclusionLits.count(m) == 0)
        {
          start(m);
        }
        continue;
      }
      processed.insert(f.d_lit);
      inserted.emplace_back(f.d_clause, getAtom(f.d_lit), !f.d_lit.negated());
      stack.pop_back();
    }
  }
  d_chainLinks.insert(
      d_chainLinks.begin() + pos, inserted.rbegin(), inserted.rend());
}

void SatProofManager::storeUnitConflict(Minisat::Lit lit)
{
  d_unitConflict = Minisat::toSatLiteral(lit);
}

void SatProofManager::finalizeProof()
{
  SatLiteral u = d_unitConflict;
  d_unitConflict = undefSatLiteral;
  finalizeProof(d_cnf->getNode(u), {u});
}

void SatProofManager::finalizeProof(Minisat::Lit lit, bool adding)
{
  SatLiteral l = Minisat::toSatLiteral(lit);
  Node f = d_cnf->getNode(l);
  if (adding)
  {
    d_assumptionSet.insert(f);
  }
  finalizeProof(f, {l});
}

void SatProofManager::finalizeProof(const Minisat::Clause& clause, bool adding)
{
  SatClause lits;
  for (int32_t i = 0, n = clause.size(); i < n; ++i)
  {
    lits.push_back(Minisat::toSatLiteral(clause[i]));
  }
  Node f = getClauseNode(lits);
  if (adding)
  {
    d_assumptionSet.insert(f);
  }
  finalizeProof(f, lits);
}

void SatProofManager::finalizeProof(Node conflict,
                                    const std::vector<SatLiteral>& lits)
{
  if (conflict == d_falseNode)
  {
    return;
  }
  Seen seen;
  std::vector<Node> premises{conflict};
  std::vector<Node> pols;
  std::vector<Node> pivots;
  for (const SatLiteral& l : lits)
  {
    explainLit(~l, seen);
    Node fn = d_cnf->getNode(~l);
    premises.push_back(fn);
    pols.push_back(l.negated() ? d_falseNode : d_trueNode);
    pivots.push_back(getAtom(l));
    seen.add(fn);
  }
  NodeManager* nm = nodeManager();
  std::vector<Node> args{d_falseNode,
                         nm->mkNode(kind::SEXPR, pols),
                         nm->mkNode(kind::SEXPR, pivots)};
  d_stepStore.addStep(d_falseNode,
                      ProofStep(ProofRule::CHAIN_M_RESOLUTION, premises, args),
                      CDPOverwrite::NEVER);
  d_satProof.addLazyStep(d_falseNode, &d_stepStore);
  // Explain the literals the proof of false still assumes, until only
  // assumptions of the SAT proof and formulas without a literal are left.
  const CnfStream::NodeToLiteralMap& lits2 = d_cnf->getTranslationCache();
  bool explained = true;
  while (explained)
  {
    explained = false;
    std::shared_ptr<ProofNode> pf = d_satProof.getProofFor(d_falseNode);
    std::vector<Node> fassumps;
    expr::getFreeAssumptions(pf.get(), fassumps);
    for (const Node& a : fassumps)
    {
      if (seen.contains(a) || d_assumptionSet.contains(a))
      {
        continue;
      }
      CnfStream::NodeToLiteralMap::const_iterator it = lits2.find(a);
      if (it != lits2.end())
      {
        explainLit((*it).second, seen);
        explained = true;
      }
      seen.add(a);
    }
  }
}

void SatProofManager::explainLit(SatLiteral root, Seen& seen)
{
  struct Frame
  {
    SatLiteral d_lit;
    Node d_fact;
    std::vector<Node> d_children;
    size_t d_next;
    uint64_t d_start;
    std::vector<Node> d_premises;
    std::vector<Node> d_pols;
    std::vector<Node> d_pivots;
  };
  const CnfStream::NodeToLiteralMap& lits = d_cnf->getTranslationCache();
  std::vector<Frame> stack;
  auto start = [&](SatLiteral l) {
    Node f = d_cnf->getNode(l);
    if (d_assumptionSet.contains(f) || d_stepStore.hasProofFor(f))
    {
      return;
    }
    Minisat::CRef r = d_minisat->reason(Minisat::var(Minisat::toMinisatLit(l)));
    if (r == Minisat::CRef_Undef)
    {
      return;
    }
    Node k = getClauseNode(d_minisat->getClause(r));
    Frame fr{l, f, {}, 0, seen.d_clock, {k}, {}, {}};
    if (k.getKind() == kind::OR)
    {
      fr.d_children.assign(k.begin(), k.end());
    }
    else
    {
      fr.d_children.push_back(k);
    }
    seen.add(k);
    stack.push_back(std::move(fr));
  };
  start(root);
  while (!stack.empty())
  {
    Frame& fr = stack.back();
    if (fr.d_next < fr.d_children.size())
    {
      const Node& child = fr.d_children[fr.d_next++];
      SatLiteral c = (*lits.find(child)).second;
      if (c == fr.d_lit)
      {
        continue;
      }
      Node fn = d_cnf->getNode(~c);
      fr.d_premises.push_back(fn);
      fr.d_pols.push_back(c.negated() ? d_falseNode : d_trueNode);
      fr.d_pivots.push_back(getAtom(c));
      seen.add(fn);
      start(~c);
      continue;
    }
    // A literal met again within its own justification gets no step.
    if (!seen.metSince(fr.d_fact, fr.d_start))
    {
      NodeManager* nm = nodeManager();
      std::vector<Node> args{fr.d_fact,
                             nm->mkNode(kind::SEXPR, fr.d_pols),
                             nm->mkNode(kind::SEXPR, fr.d_pivots)};
      d_stepStore.addStep(
          fr.d_fact,
          ProofStep(ProofRule::CHAIN_M_RESOLUTION, fr.d_premises, args),
          CDPOverwrite::NEVER);
      d_satProof.addLazyStep(fr.d_fact, &d_stepStore);
    }
    stack.pop_back();
  }
}

void SatProofManager::registerSatLitAssumption(Minisat::Lit lit)
{
  d_assumptionSet.insert(d_cnf->getNode(Minisat::toSatLiteral(lit)));
}

void SatProofManager::registerSatAssumptions(
    const std::vector<Node>& assumptions)
{
  for (const Node& a : assumptions)
  {
    d_assumptionSet.insert(a);
  }
}

void SatProofManager::notifyPop()
{
  // The saved proofs above the level left by this pop go with it; those
  // saved at or below it are not saved again.
  int newLevel = static_cast<int>(userContext()->getLevel()) - 1;
  d_savedChainConclusions.erase(d_savedChainConclusions.upper_bound(newLevel),
                                d_savedChainConclusions.end());
  for (const auto& entry : d_chainLevel)
  {
    if (!d_savedChainConclusions[entry.second].insert(entry.first).second)
    {
      continue;
    }
    std::shared_ptr<ProofNode> pf = d_satProof.getProofFor(entry.first);
    if (pf != nullptr)
    {
      d_savedChainProofs[entry.second].push_back(pf->clone());
    }
  }
}

void SatProofManager::notifyClauseInsertedAtLevel(const SatClause& clause,
                                                  uint32_t level)
{
  Node f = getClauseNode(clause);
  d_savedCnfProofs[static_cast<int>(level) + 1].push_back(
      d_propPm->getCnfProof()->getProofFor(f)->clone());
  notifyAssumptionInsertedAtLevel(static_cast<int>(level), f);
}

void SatProofManager::notifyCurrPropagationInsertedAtLevel(uint32_t level)
{
  Node f = d_propPm->getLastExplainedPropagation();
  d_savedCnfProofs[static_cast<int>(level) + 1].push_back(
      d_propPm->getCnfProof()->getProofFor(f)->clone());
  notifyAssumptionInsertedAtLevel(static_cast<int>(level), f);
  d_propPm->resetLastExplainedPropagation();
}

void SatProofManager::notifyAssumptionInsertedAtLevel(int level, Node assumption)
{
  d_assumptionsByLevel[level].push_back(assumption);
}

std::shared_ptr<ProofNode> SatProofManager::getProof()
{
  std::shared_ptr<ProofNode> pf = d_satProof.getProofFor(d_falseNode);
  if (pf == nullptr)
  {
    pf = d_env.getProofNodeManager()->mkAssume(d_falseNode);
  }
  return pf;
}

}  // namespace tovra::internal::prop
