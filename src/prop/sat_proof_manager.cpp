#include "prop/sat_proof_manager.h"

#include <algorithm>
#include <unordered_set>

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
      d_satProof(env, env.getUserContext(), "SatProofManager::restored"),
      d_stepStore(env, env.getUserContext(), true, false),
      d_chains(env.getUserContext()),
      d_trueNode(env.getNodeManager()->mkConst(true)),
      d_falseNode(env.getNodeManager()->mkConst(false)),
      d_assumptionSet(env.getUserContext()),
      d_unitConflict(undefSatLiteral),
      d_lowerChains(env.getUserContext()),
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
  return getClauseNode(toSatClause(clause));
}

Node SatProofManager::getClauseNode(const SatClause& clause)
{
  if (clause.size() == 1)
  {
    return d_cnf->getNode(clause[0]);
  }
  // Sorted by identifier, each read once.
  std::vector<std::pair<uint64_t, Node>>& byId = d_clauseLitsById;
  byId.clear();
  for (const SatLiteral& l : clause)
  {
    Node n = d_cnf->getNode(l);
    byId.emplace_back(n.getId(), n);
  }
  std::sort(byId.begin(), byId.end(), [](const auto& a, const auto& b) {
    return a.first < b.first;
  });
  std::vector<Node>& lits = d_clauseLits;
  lits.clear();
  for (const auto& p : byId)
  {
    lits.push_back(p.second);
  }
  Node c = nodeManager()->mkOr(lits);
  lits.clear();
  byId.clear();
  return c;
}

template <class It>
void SatProofManager::Links::add(
    It begin, It end, bool removable, SatLiteral pivot, bool pol)
{
  size_t header = d_data.size();
  d_data.push_back(0);
  uint64_t n = 0;
  for (; begin != end; ++begin, ++n)
  {
    d_data.push_back((*begin).code());
  }
  d_data[header] = (n << 2) | (static_cast<uint64_t>(removable) << 1)
                   | static_cast<uint64_t>(pol);
  if (d_size > 0)
  {
    d_data.push_back(pivot.code());
  }
  ++d_size;
}

void SatProofManager::Links::add(const Minisat::Clause& c,
                                 SatLiteral pivot,
                                 bool pol)
{
  size_t n = static_cast<size_t>(c.size());
  size_t pos = d_data.size();
  d_data.resize(pos + 1 + n + (d_size > 0 ? 1 : 0));
  uint64_t* out = d_data.data() + pos;
  *out++ = (static_cast<uint64_t>(n) << 2)
           | (static_cast<uint64_t>(c.removable()) << 1)
           | static_cast<uint64_t>(pol);
  for (size_t k = 0; k < n; ++k)
  {
    *out++ = Minisat::toSatLiteral(c[static_cast<int32_t>(k)]).code();
  }
  if (d_size > 0)
  {
    *out = pivot.code();
  }
  ++d_size;
}

template <class F>
void SatProofManager::Links::forEach(F f) const
{
  size_t pos = 0;
  for (size_t i = 0; i < d_size; ++i)
  {
    uint64_t header = d_data[pos++];
    size_t n = static_cast<size_t>(header >> 2);
    const uint64_t* lits = d_data.data() + pos;
    pos += n;
    SatLiteral pivot = undefSatLiteral;
    if (i > 0)
    {
      pivot = fromCode(d_data[pos++]);
    }
    f(i, lits, n, (header & 2) != 0, pivot, (header & 1) != 0);
  }
}


void SatProofManager::startResChain(const Minisat::Clause& start)
{
  d_chainLinks.add(start, undefSatLiteral, true);
}

void SatProofManager::addResolutionStep(Minisat::Lit lit, bool redundant)
{
  SatLiteral l = Minisat::toSatLiteral(lit);
  if (redundant)
  {
    d_minimizedLits.push_back(l);
    return;
  }
  SatLiteral unit = ~l;
  d_chainLinks.add(&unit, &unit + 1, false, l, !l.negated());
}

void SatProofManager::addResolutionStep(const Minisat::Clause& clause,
                                        Minisat::Lit lit)
{
  SatLiteral l = Minisat::toSatLiteral(lit);
  d_chainLinks.add(clause, l, l.negated());
}

void SatProofManager::endResChain(Minisat::Lit lit)
{
  SatClause& lits = d_conclusionLits;
  lits.assign(1, Minisat::toSatLiteral(lit));
  endResChain(lits, UINT32_MAX);
}

void SatProofManager::endResChain(const Minisat::Clause& clause)
{
  SatClause& lits = d_conclusionLits;
  lits.clear();
  for (int32_t i = 0, n = clause.size(); i < n; ++i)
  {
    lits.push_back(Minisat::toSatLiteral(clause[i]));
  }
  std::sort(lits.begin(), lits.end());
  endResChain(lits, clause.level() + 1);
}

void SatProofManager::endResChain(const SatClause& conclusionLits,
                                  uint32_t level)
{
  d_probe.assign(conclusionLits.begin(), conclusionLits.end());
  if (findProbe() != nullptr)
  {
    // Derived before.
    d_chainLinks.clear();
    d_minimizedLits.clear();
    return;
  }
  processRedundantLits(conclusionLits);
  d_minimizedLits.clear();
  // No step when a premise is the conclusion itself.
  bool trivial = d_chainLinks.size() == 1;
  d_chainLinks.forEach([&](size_t,
                           const uint64_t* lits,
                           size_t n,
                           bool,
                           SatLiteral,
                           bool) {
    trivial = trivial
              || (n == conclusionLits.size()
                  && std::all_of(lits, lits + n, [&](uint64_t c) {
                       return std::binary_search(conclusionLits.begin(),
                                                 conclusionLits.end(),
                                                 fromCode(c));
                     }));
  });
  if (trivial)
  {
    d_chainLinks.clear();
    return;
  }
  auto chain = std::make_shared<Chain>();
  chain->d_lits = conclusionLits;
  // Copied at their sizes; the buffers stay for the next chain.
  chain->d_links = d_chainLinks;
  d_chainLinks.clear();
  if (userContext()->getLevel() > level)
  {
    chain->d_level = static_cast<int>(level);
    d_lowerChains.push_back(chain);
  }
  d_chains.insert(chain->d_lits, chain);
}

SatClause SatProofManager::toSatClause(const Minisat::Clause& clause)
{
  SatClause lits;
  lits.reserve(static_cast<size_t>(clause.size()));
  for (int32_t i = 0, n = clause.size(); i < n; ++i)
  {
    lits.push_back(Minisat::toSatLiteral(clause[i]));
  }
  return lits;
}

size_t SatProofManager::SatClauseHash::operator()(const SatClause& c) const
{
  size_t h = c.size();
  for (const SatLiteral& l : c)
  {
    h = h * 1000003u ^ static_cast<size_t>(l.code());
  }
  return h;
}

void SatProofManager::pushChainPremises(const Chain& chain,
                                        std::vector<WalkItem>& todo)
{
  chain.d_links.forEach(
      [&](size_t,
          const uint64_t* lits,
          size_t n,
          bool removable,
          SatLiteral,
          bool) {
        if (n == 1)
        {
          todo.push_back(WalkItem{d_cnf->getNode(fromCode(lits[0])), nullptr});
          return;
        }
        if (!removable)
        {
          return;
        }
        d_probe.clear();
        for (size_t j = 0; j < n; ++j)
        {
          d_probe.push_back(fromCode(lits[j]));
        }
        Chain* c = findProbe();
        if (c != nullptr)
        {
          todo.push_back(WalkItem{Node::null(), c});
        }
      });
}

bool SatProofManager::hasChain(const Node& fact)
{
  return d_stepStore.hasProofFor(fact) || findChain(fact) != nullptr;
}

SatProofManager::Chain* SatProofManager::findProbe()
{
  std::sort(d_probe.begin(), d_probe.end());
  context::CDHashMap<SatClause, std::shared_ptr<Chain>, SatClauseHash>::
      const_iterator it = d_chains.find(d_probe);
  return it == d_chains.end() ? nullptr : (*it).second.get();
}

SatProofManager::Chain* SatProofManager::findChain(const Node& fact)
{
  // A literal's formula concludes the unit clause of the literal; a
  // disjunction of literals' formulas concludes the clause of those
  // literals. A disjunction with a literal of its own may be either.
  if (d_cnf->hasLiteral(fact))
  {
    d_probe.assign(1, d_cnf->getLiteral(fact));
    Chain* c = findProbe();
    if (c != nullptr)
    {
      return c;
    }
  }
  if (fact.getKind() != kind::OR)
  {
    return nullptr;
  }
  d_probe.clear();
  for (const Node& child : fact)
  {
    if (!d_cnf->hasLiteral(child))
    {
      return nullptr;
    }
    d_probe.push_back(d_cnf->getLiteral(child));
  }
  return findProbe();
}

void SatProofManager::buildChain(Chain& chain)
{
  if (chain.d_built)
  {
    return;
  }
  chain.d_built = true;
  chain.d_conclusion = getClauseNode(chain.d_lits);
  LazyCDProof* cnfProof = d_propPm->getCnfProof();
  if (cnfProof->hasStep(chain.d_conclusion)
      || cnfProof->hasGenerator(chain.d_conclusion))
  {
    // Proved by the clause conversion.
    chain.d_links = Links();
    return;
  }
  std::vector<Node> premises;
  std::vector<Node> pols;
  std::vector<Node> pivots;
  SatClause clause;
  chain.d_links.forEach([&](size_t i,
                            const uint64_t* lits,
                            size_t n,
                            bool,
                            SatLiteral pivot,
                            bool pol) {
    clause.clear();
    for (size_t j = 0; j < n; ++j)
    {
      clause.push_back(fromCode(lits[j]));
    }
    premises.push_back(getClauseNode(clause));
    if (i > 0)
    {
      pols.push_back(pol ? d_trueNode : d_falseNode);
      pivots.push_back(getAtom(pivot));
    }
  });
  NodeManager* nm = nodeManager();
  std::vector<Node> args{chain.d_conclusion,
                         nm->mkNode(kind::SEXPR, pols),
                         nm->mkNode(kind::SEXPR, pivots)};
  chain.d_step = std::make_unique<ProofStep>(
      ProofRule::CHAIN_M_RESOLUTION, premises, args);
  chain.d_links = Links();
}

const ProofStep* SatProofManager::getChainStep(const Node& fact)
{
  const ProofStep* ps = d_stepStore.getStep(fact);
  if (ps != nullptr)
  {
    return ps;
  }
  Chain* chain = findChain(fact);
  if (chain == nullptr)
  {
    return nullptr;
  }
  buildChain(*chain);
  return chain->d_step.get();
}

std::shared_ptr<ProofNode> SatProofManager::buildProof(const Node& fact)
{
  ProofNodeManager* pnm = d_env.getProofNodeManager();
  struct Frame
  {
    Node d_fact;
    /** The premises: those of the step, or the leaves of a restored proof. */
    std::vector<Node> d_premises;
    const ProofStep* d_step;
    std::shared_ptr<ProofNode> d_restored;
    std::map<Node, std::vector<std::shared_ptr<ProofNode>>> d_leaves;
    size_t d_next;
  };
  std::unordered_map<Node, std::shared_ptr<ProofNode>> built;
  std::unordered_map<Node, std::shared_ptr<ProofNode>> assumes;
  std::unordered_set<Node> inProgress;
  auto assume = [&](const Node& f) {
    std::shared_ptr<ProofNode>& a = assumes[f];
    if (a == nullptr)
    {
      a = pnm->mkAssume(f);
    }
    return a;
  };
  // The proof of f once built; the assumption of f if f is in progress.
  auto proofOf = [&](const Node& f) {
    std::unordered_map<Node, std::shared_ptr<ProofNode>>::const_iterator it =
        built.find(f);
    return it != built.end() ? it->second : assume(f);
  };
  std::vector<Frame> stack;
  // Opens a frame for f, or makes f a leaf.
  auto open = [&](const Node& f) {
    const ProofStep* ps = getChainStep(f);
    if (ps != nullptr)
    {
      inProgress.insert(f);
      stack.push_back(Frame{f, ps->d_children, ps, nullptr, {}, 0});
      return;
    }
    if (d_satProof.hasStep(f))
    {
      Frame fr{f, {}, nullptr, d_satProof.CDProof::getProofFor(f)->clone(), {}, 0};
      expr::getFreeAssumptionsMap(fr.d_restored, fr.d_leaves);
      for (const auto& leaf : fr.d_leaves)
      {
        fr.d_premises.push_back(leaf.first);
      }
      inProgress.insert(f);
      stack.push_back(std::move(fr));
      return;
    }
    built[f] = assume(f);
  };
  open(fact);
  while (!stack.empty())
  {
    Frame& fr = stack.back();
    if (fr.d_next < fr.d_premises.size())
    {
      // A copy: opening a frame moves the frames.
      Node p = fr.d_premises[fr.d_next++];
      if (built.find(p) == built.end() && inProgress.find(p) == inProgress.end())
      {
        open(p);
      }
      continue;
    }
    std::shared_ptr<ProofNode> pn;
    if (fr.d_step != nullptr)
    {
      std::vector<std::shared_ptr<ProofNode>> children;
      for (const Node& p : fr.d_premises)
      {
        children.push_back(proofOf(p));
      }
      pn = pnm->mkNode(
          fr.d_step->d_rule, children, fr.d_step->d_args, fr.d_fact);
    }
    else
    {
      pn = fr.d_restored;
      for (const auto& [leafFact, leaves] : fr.d_leaves)
      {
        std::shared_ptr<ProofNode> lp = proofOf(leafFact);
        if (lp->getRule() == ProofRule::ASSUME)
        {
          continue;
        }
        for (const std::shared_ptr<ProofNode>& leaf : leaves)
        {
          pnm->updateNode(leaf.get(), lp.get());
        }
      }
    }
    inProgress.erase(fr.d_fact);
    built[fr.d_fact] = pn;
    stack.pop_back();
  }
  return built[fact];
}

void SatProofManager::addRefutationStep(const Node& fact, ProofStep step)
{
  d_stepStore.addStep(fact, std::move(step), CDPOverwrite::NEVER);
}


void SatProofManager::processRedundantLits(
    const std::vector<SatLiteral>& conclusionLits)
{
  if (d_minimizedLits.empty())
  {
    return;
  }
  // A literal is resolved after all the links that introduce it: its link
  // goes after those of the literals its reason brings in. The links are
  // collected in reverse and appended last to first.
  struct Frame
  {
    SatLiteral d_lit;
    bool d_removable;
    /** The reason's literals in buf; its first one is the literal itself. */
    size_t d_begin;
    size_t d_next;
    size_t d_end;
  };
  struct Inserted
  {
    size_t d_begin;
    size_t d_end;
    bool d_removable;
    SatLiteral d_pivot;
  };
  // The clauses' literals, copied when met: a reason built later may move
  // the clause memory.
  std::vector<SatLiteral>& buf = d_redundantBuf;
  buf.clear();
  if (++d_stamp == 0)
  {
    std::fill(d_redundantStamp.begin(), d_redundantStamp.end(), 0);
    std::fill(d_conclusionStamp.begin(), d_conclusionStamp.end(), 0);
    d_stamp = 1;
  }
  auto processed = [this](SatLiteral l) {
    return l.code() < d_redundantStamp.size()
           && d_redundantStamp[l.code()] == d_stamp;
  };
  auto markProcessed = [this](SatLiteral l) {
    if (l.code() >= d_redundantStamp.size())
    {
      d_redundantStamp.resize(l.code() + 1, 0);
    }
    d_redundantStamp[l.code()] = d_stamp;
  };
  // The conclusion's literals carry the stamp in the second array.
  for (const SatLiteral& l : conclusionLits)
  {
    if (l.code() >= d_conclusionStamp.size())
    {
      d_conclusionStamp.resize(l.code() + 1, 0);
    }
    d_conclusionStamp[l.code()] = d_stamp;
  }
  auto inConclusion = [this](SatLiteral l) {
    return l.code() < d_conclusionStamp.size()
           && d_conclusionStamp[l.code()] == d_stamp;
  };
  std::vector<Inserted> inserted;
  std::vector<Frame> stack;
  auto start = [&](SatLiteral l) {
    if (processed(l))
    {
      return;
    }
    Minisat::CRef r = d_minisat->reason(Minisat::var(Minisat::toMinisatLit(l)));
    if (r == Minisat::CRef_Undef)
    {
      markProcessed(l);
      buf.push_back(~l);
      inserted.push_back(Inserted{buf.size() - 1, buf.size(), false, l});
      return;
    }
    const Minisat::Clause& c = d_minisat->getClause(r);
    size_t begin = buf.size();
    for (int32_t k = 0, n = c.size(); k < n; ++k)
    {
      buf.push_back(Minisat::toSatLiteral(c[k]));
    }
    stack.push_back(Frame{l, c.removable(), begin, begin + 1, buf.size()});
  };
  for (const SatLiteral& l : d_minimizedLits)
  {
    start(l);
    while (!stack.empty())
    {
      Frame& f = stack.back();
      if (f.d_next < f.d_end)
      {
        SatLiteral m = buf[f.d_next++];
        if (!inConclusion(m))
        {
          start(m);
        }
        continue;
      }
      markProcessed(f.d_lit);
      inserted.push_back(
          Inserted{f.d_begin, f.d_end, f.d_removable, f.d_lit});
      stack.pop_back();
    }
  }
  for (auto it = inserted.rbegin(); it != inserted.rend(); ++it)
  {
    d_chainLinks.add(buf.begin() + it->d_begin,
                     buf.begin() + it->d_end,
                     it->d_removable,
                     it->d_pivot,
                     !it->d_pivot.negated());
  }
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
  addRefutationStep(d_falseNode,
                    ProofStep(ProofRule::CHAIN_M_RESOLUTION, premises, args));
  // Explain the literals the proof of false still assumes, until only
  // assumptions of the SAT proof and formulas without a literal are left.
  // The stored steps are walked; no proof node is built.
  const CnfStream::NodeToLiteralMap& lits2 = d_cnf->getTranslationCache();
  std::unordered_set<Node> visited;
  std::unordered_set<const Chain*> visitedChains;
  std::vector<WalkItem> todo{WalkItem{d_falseNode, nullptr}};
  auto pushPremises = [&todo](const ProofStep& ps) {
    for (const Node& p : ps.d_children)
    {
      todo.push_back(WalkItem{p, nullptr});
    }
  };
  while (!todo.empty())
  {
    WalkItem item = todo.back();
    todo.pop_back();
    Chain* chain = item.d_chain;
    if (chain == nullptr)
    {
      const Node& f = item.d_fact;
      if (!visited.insert(f).second)
      {
        continue;
      }
      const ProofStep* ps = d_stepStore.getStep(f);
      if (ps != nullptr)
      {
        pushPremises(*ps);
        continue;
      }
      chain = findChain(f);
      if (chain == nullptr)
      {
        // A proof put back after a pop: its leaves are what it assumes.
        if (d_satProof.hasStep(f))
        {
          std::shared_ptr<ProofNode> restored =
              d_satProof.CDProof::getProofFor(f);
          std::vector<Node> leaves;
          expr::getFreeAssumptions(restored.get(), leaves);
          for (const Node& l : leaves)
          {
            todo.push_back(WalkItem{l, nullptr});
          }
          continue;
        }
        if (seen.contains(f) || d_assumptionSet.contains(f))
        {
          continue;
        }
        CnfStream::NodeToLiteralMap::const_iterator it = lits2.find(f);
        if (it != lits2.end())
        {
          explainLit((*it).second, seen);
        }
        seen.add(f);
        if (d_stepStore.getStep(f) != nullptr)
        {
          // Walk the premises of the step just recorded.
          visited.erase(f);
          todo.push_back(WalkItem{f, nullptr});
        }
        continue;
      }
    }
    if (!visitedChains.insert(chain).second)
    {
      continue;
    }
    if (!chain->d_built)
    {
      // Walked by its literals: its formulas are built only for a proof.
      pushChainPremises(*chain, todo);
    }
    else if (chain->d_step != nullptr)
    {
      pushPremises(*chain->d_step);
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
    if (d_assumptionSet.contains(f) || hasChain(f))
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
      addRefutationStep(
          fr.d_fact,
          ProofStep(ProofRule::CHAIN_M_RESOLUTION, fr.d_premises, args));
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
  for (const std::shared_ptr<Chain>& chain : d_lowerChains)
  {
    buildChain(*chain);
    const Node& conclusion = chain->d_conclusion;
    if (!d_savedChainConclusions[chain->d_level].insert(conclusion).second)
    {
      continue;
    }
    std::shared_ptr<ProofNode> pf = buildProof(conclusion);
    if (pf != nullptr && pf->getRule() != ProofRule::ASSUME)
    {
      d_savedChainProofs[chain->d_level].push_back(pf->clone());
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
  std::shared_ptr<ProofNode> pf =
      hasChain(d_falseNode) ? buildProof(d_falseNode) : nullptr;
  if (pf == nullptr)
  {
    pf = d_env.getProofNodeManager()->mkAssume(d_falseNode);
  }
  return pf;
}

}  // namespace tovra::internal::prop
