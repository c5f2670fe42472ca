#include "theory/quantifiers/ematching/inst_match_generator.h"

#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "smt/env.h"
#include "theory/rewriter.h"
#include "theory/datatypes/theory_datatypes_utils.h"
#include "theory/quantifiers/ematching/candidate_generator.h"
#include "theory/quantifiers/ematching/inst_match_generator_multi_linear.h"
#include "theory/quantifiers/ematching/pattern_term_selector.h"
#include "theory/quantifiers/ematching/relational_match_generator.h"
#include "theory/quantifiers/ematching/trigger_term_info.h"
#include "theory/quantifiers/ematching/var_match_generator.h"
#include "theory/quantifiers/inst_match.h"
#include "theory/quantifiers/quantifiers_state.h"
#include "theory/quantifiers/term_database.h"
#include "theory/quantifiers/term_registry.h"
#include "theory/quantifiers/term_util.h"
#include "util/rational.h"

namespace tovra::internal::theory::quantifiers::inst {

namespace {

int64_t varNum(const Node& v)
{
  return static_cast<int64_t>(TermUtil::getInstVarNum(v));
}

}  // namespace

InstMatchGenerator::InstMatchGenerator(Env& env, Trigger* tparent, Node pat)
    : IMGenerator(env, tparent), d_patternTerm(pat), d_matchTerm(pat)
{
  if (!pat.isNull())
  {
    d_matchType = pat.getType();
  }
}

InstMatchGenerator::~InstMatchGenerator()
{
  for (InstMatchGenerator* g : d_childGens)
  {
    delete g;
  }
}

void InstMatchGenerator::setActiveAdd(bool val)
{
  for (InstMatchGenerator* g = this; g != nullptr; g = g->d_nextGen)
  {
    g->d_activeAdd = val;
  }
}

int InstMatchGenerator::getActiveScore()
{
  if (d_matchTerm.isNull())
  {
    return -1;
  }
  TermDb* tdb = d_termRegistry.getTermDatabase();
  if (TriggerTermInfo::isAtomicTrigger(d_matchTerm))
  {
    return static_cast<int>(
        tdb->getNumGroundTerms(tdb->getMatchOperator(d_matchTerm)));
  }
  if (d_matchTerm.getKind() == kind::INST_CONSTANT)
  {
    return static_cast<int>(tdb->getNumTypeGroundTerms(d_matchTerm.getType()));
  }
  return -1;
}

InferenceId InstMatchGenerator::getInferenceId()
{
  return InferenceId::QUANTIFIERS_INST_E_MATCHING;
}

void InstMatchGenerator::initialize(Node q,
                                    std::vector<InstMatchGenerator*>& gens)
{
  if (d_patternTerm.isNull())
  {
    gens.insert(gens.end(), d_childGens.begin(), d_childGens.end());
    return;
  }
  NodeManager* nm = nodeManager();
  if (d_matchTerm.getKind() == kind::NOT)
  {
    d_matchTerm = d_matchTerm[0];
  }
  Kind mk = d_matchTerm.getKind();
  if (d_patternTerm.getKind() == kind::NOT && mk == kind::EQUAL
      && d_matchTerm[0].getKind() == kind::INST_CONSTANT
      && d_matchTerm[1].getKind() == kind::INST_CONSTANT)
  {
    // a disequality of two variables: matched against the class of false
  }
  else if (mk == kind::EQUAL || mk == kind::GEQ)
  {
    for (size_t i = 0; i < 2; i++)
    {
      Node mp = d_matchTerm[i];
      Node mpo = d_matchTerm[1 - i];
      if (TermUtil::hasInstConstAttr(mp)
          && (!TermUtil::hasInstConstAttr(mpo)
              || mpo.getKind() == kind::INST_CONSTANT))
      {
        if (i == 1)
        {
          d_patternTerm = mk == kind::GEQ ? nm->mkNode(kind::GT, mp, mpo).notNode()
                                          : nm->mkNode(kind::EQUAL, mp, mpo);
        }
        d_relTerm = mpo;
        d_matchTerm = mp;
        break;
      }
    }
  }
  TermDb* tdb = d_termRegistry.getTermDatabase();
  d_matchType = d_matchTerm.getType();
  d_matchOp = tdb->getMatchOperator(d_matchTerm);
  if (d_matchTerm.getKind() == kind::INST_CONSTANT)
  {
    d_argSlots.push_back(varNum(d_matchTerm));
    if (d_patternTerm.getKind() == kind::APPLY_SELECTOR)
    {
      Node selOp = tdb->getMatchOperator(d_patternTerm);
      const DType& dt = datatypes::utils::datatypeOf(selOp);
      size_t cindex = datatypes::utils::cindexOf(selOp);
      d_candGen = std::make_unique<CandidateGeneratorQE>(
          d_env, d_quantState, d_termRegistry, dt[cindex].getConstructor());
    }
    else
    {
      d_candGen = std::make_unique<CandidateGeneratorQEAll>(
          d_env, d_quantState, d_termRegistry, d_matchTerm);
    }
    gens.insert(gens.end(), d_childGens.begin(), d_childGens.end());
    return;
  }
  for (size_t i = 0, nc = d_matchTerm.getNumChildren(); i < nc; i++)
  {
    Node a = d_matchTerm[i];
    Node qa = TermUtil::getInstConstAttr(a);
    if (qa.isNull())
    {
      d_argSlots.push_back(ARG_GROUND);
    }
    else if (a.getKind() == kind::INST_CONSTANT && qa == q)
    {
      d_argSlots.push_back(varNum(a));
    }
    else
    {
      InstMatchGenerator* cimg = getInstMatchGenerator(d_env, d_trigger, q, a);
      if (cimg == nullptr)
      {
        d_argSlots.push_back(ARG_GROUND);
        continue;
      }
      d_childGens.push_back(cimg);
      d_childArgIndices.push_back(i);
      d_argSlots.push_back(ARG_CHILD);
    }
  }
  Kind k = d_matchTerm.getKind();
  if (k == kind::APPLY_SELECTOR)
  {
    d_candGen = std::make_unique<CandidateGeneratorSelector>(
        d_env, d_quantState, d_termRegistry, d_matchTerm);
  }
  else if (TriggerTermInfo::isAtomicTriggerKind(k)
           && k == kind::APPLY_CONSTRUCTOR
           && d_matchTerm.getType().getDType().getNumConstructors() == 1)
  {
    d_candGen = std::make_unique<CandidateGeneratorConsExpand>(
        d_env, d_quantState, d_termRegistry, d_matchTerm);
  }
  else if (TriggerTermInfo::isAtomicTriggerKind(k))
  {
    auto cg = std::make_unique<CandidateGeneratorQE>(
        d_env, d_quantState, d_termRegistry, d_matchTerm);
    if (d_patternTerm.getKind() == kind::NOT
        && d_patternTerm[0].getKind() == kind::EQUAL)
    {
      cg->addExcludedEqc(d_relTerm);
      d_relTerm = Node::null();
    }
    d_candGen = std::move(cg);
  }
  else if (k == kind::EQUAL && d_patternTerm.getKind() == kind::NOT)
  {
    d_candGen = std::make_unique<CandidateGeneratorQELitDeq>(
        d_env, d_quantState, d_termRegistry, d_matchTerm);
  }
  gens.insert(gens.end(), d_childGens.begin(), d_childGens.end());
}

void InstMatchGenerator::resetInstantiationRound()
{
  if (!d_matchTerm.isNull())
  {
    d_resetPending = true;
    if (d_candGen != nullptr)
    {
      d_candGen->resetInstantiationRound();
    }
  }
  if (d_nextGen != nullptr)
  {
    d_nextGen->resetInstantiationRound();
  }
  d_excludedCands.clear();
}

bool InstMatchGenerator::reset(Node eqc)
{
  if (d_candGen == nullptr)
  {
    return false;
  }
  if (!eqc.isNull())
  {
    eqc = d_quantState.getRepresentative(eqc);
  }
  if (!d_relTerm.isNull() && d_relTerm.getKind() != kind::INST_CONSTANT)
  {
    d_searchEqc = d_relTerm;
  }
  else if (!eqc.isNull())
  {
    d_searchEqc = eqc;
  }
  d_candGen->reset(d_searchEqc);
  d_resetPending = false;
  d_pendingCand = Node::null();
  do
  {
    d_pendingCand = d_candGen->getNextCandidate();
  } while (!d_pendingCand.isNull()
           && d_excludedCands.find(d_pendingCand) != d_excludedCands.end());
  return !d_pendingCand.isNull();
}

int InstMatchGenerator::getNextMatch(InstMatch& m)
{
  if (d_resetPending)
  {
    reset(d_searchEqc);
  }
  d_lastMatched = Node::null();
  Node t = d_pendingCand;
  int success = -1;
  while (!t.isNull())
  {
    if (d_excludedCands.find(t) == d_excludedCands.end())
    {
      success = getMatch(t, m);
      if (success < 0 && d_independent)
      {
        d_excludedCands[t] = true;
      }
    }
    if (success < 0)
    {
      t = d_quantState.isInConflict() ? Node::null()
                                      : d_candGen->getNextCandidate();
    }
    else
    {
      d_pendingCand = d_candGen->getNextCandidate();
      break;
    }
  }
  d_lastMatched = t;
  if (success < 0)
  {
    reset(d_searchEqc);
  }
  return success;
}

int InstMatchGenerator::getMatch(Node t, InstMatch& m)
{
  if (d_candGen == nullptr)
  {
    return -2;
  }
  // a generator is not re-entered while it matches: its scratch list holds
  // the slots bound by this call, without an allocation per candidate
  std::vector<int64_t>& prevBound = d_boundSlots;
  prevBound.clear();
  bool success = true;
  auto bind = [&](int64_t v, TNode val) {
    bool wasEmpty = m.get(v).isNull();
    if (!m.set(v, val))
    {
      return false;
    }
    if (wasEmpty)
    {
      prevBound.push_back(v);
    }
    return true;
  };
  for (size_t i = 0, na = d_argSlots.size(); i < na && success; i++)
  {
    int64_t ct = d_argSlots[i];
    if (ct >= 0 && d_matchTerm.getKind() != kind::INST_CONSTANT)
    {
      success = bind(ct, t[i]);
    }
    else if (ct == ARG_GROUND)
    {
      success = d_quantState.areEqual(d_matchTerm[i], t[i]);
    }
  }
  if (success && d_matchTerm.getKind() == kind::INST_CONSTANT)
  {
    success = bind(d_argSlots[0], t);
  }
  if (success && !d_relTerm.isNull()
      && d_relTerm.getKind() == kind::INST_CONSTANT)
  {
    int64_t v = varNum(d_relTerm);
    Node val = t;
    bool neg = d_patternTerm.getKind() == kind::NOT;
    Node p = neg ? d_patternTerm[0] : d_patternTerm;
    NodeManager* nm = nodeManager();
    if (neg)
    {
      TypeNode tt = t.getType();
      if (p.getKind() == kind::EQUAL && tt.isBoolean())
      {
        val = nm->mkConst(!d_quantState.areEqual(t, nm->mkConst(true)));
      }
      else if (p.getKind() != kind::GT && tt.isRealOrInt())
      {
        val = nm->mkNode(kind::ADD, t, nm->mkConstRealOrInt(tt, Rational(1)));
      }
      else if (p.getKind() != kind::GT)
      {
        // no successor exists at other sorts: the variable stays unbound
        val = Node::null();
      }
    }
    if (!val.isNull())
    {
      success = bind(v, val);
    }
  }
  int ret = -1;
  if (success)
  {
    bool childrenOk = true;
    for (size_t i = 0, nc = d_childGens.size(); i < nc; i++)
    {
      if (!d_childGens[i]->reset(t[d_childArgIndices[i]]))
      {
        childrenOk = false;
        break;
      }
    }
    if (childrenOk)
    {
      ret = continueNextMatch(m);
    }
  }
  if (ret < 0)
  {
    for (int64_t v : prevBound)
    {
      m.reset(v);
    }
  }
  return ret;
}

int InstMatchGenerator::continueNextMatch(InstMatch& m)
{
  if (d_nextGen != nullptr)
  {
    return d_nextGen->getNextMatch(m);
  }
  if (d_activeAdd)
  {
    std::vector<Node> mc = m.get();
    return sendInstantiation(mc) ? 1 : -1;
  }
  return 1;
}

uint64_t InstMatchGenerator::addInstantiations(InstMatch& m)
{
  uint64_t addedLemmas = 0;
  m.resetAll();
  while (getNextMatch(m) > 0)
  {
    if (d_activeAdd)
    {
      addedLemmas++;
      if (d_quantState.isInConflict())
      {
        break;
      }
    }
    else
    {
      std::vector<Node> mc = m.get();
      if (sendInstantiation(mc))
      {
        addedLemmas++;
        if (d_quantState.isInConflict())
        {
          break;
        }
      }
    }
    m.resetAll();
  }
  return addedLemmas;
}

InstMatchGenerator* InstMatchGenerator::mkInstMatchGenerator(Env& env,
                                                             Trigger* tparent,
                                                             Node q,
                                                             Node pat)
{
  return mkInstMatchGenerator(env, tparent, q, {pat}, {nullptr});
}

InstMatchGenerator* InstMatchGenerator::mkInstMatchGeneratorMulti(
    Env& env, Trigger* tparent, Node q, std::vector<Node>& pats)
{
  InstMatchGeneratorMultiLinear* imml =
      new InstMatchGeneratorMultiLinear(env, tparent, q, pats);
  std::vector<InstMatchGenerator*> gens;
  imml->initialize(q, gens);
  std::vector<Node> patsNew;
  for (InstMatchGenerator* g : gens)
  {
    patsNew.push_back(g->d_matchTerm);
  }
  imml->d_nextGen = mkInstMatchGenerator(env, tparent, q, patsNew, gens);
  return imml;
}

InstMatchGenerator* InstMatchGenerator::mkInstMatchGenerator(
    Env& env,
    Trigger* tparent,
    Node q,
    const std::vector<Node>& pats,
    const std::vector<InstMatchGenerator*>& gens)
{
  InstMatchGenerator* oinit = nullptr;
  InstMatchGenerator* prev = nullptr;
  for (size_t i = 0, np = pats.size(); i < np; i++)
  {
    InstMatchGenerator* init = gens[i] != nullptr
                                   ? gens[i]
                                   : getInstMatchGenerator(env, tparent, q, pats[i]);
    if (i == 0)
    {
      oinit = init;
    }
    std::vector<InstMatchGenerator*> worklist{init};
    for (size_t j = 0; j < worklist.size(); j++)
    {
      InstMatchGenerator* cur = worklist[j];
      if (prev != nullptr)
      {
        prev->d_nextGen = cur;
      }
      cur->initialize(q, worklist);
      prev = cur;
    }
  }
  return oinit;
}

InstMatchGenerator* InstMatchGenerator::getInstMatchGenerator(Env& env,
                                                              Trigger* tparent,
                                                              Node q,
                                                              Node n)
{
  if (n.getKind() != kind::INST_CONSTANT
      && env.getOptions().quantifiers.purifyTriggers)
  {
    Node x = PatternTermSelector::getInversionVariable(n);
    if (!x.isNull() && TermUtil::getInstConstAttr(x) == q)
    {
      Node s = env.getRewriter()->rewrite(PatternTermSelector::getInversion(n, x));
      return new VarMatchGeneratorTermSubs(env, tparent, x, s);
    }
  }
  bool hasPol = false;
  bool pol = false;
  Node lit;
  if (TriggerTermInfo::isUsableRelationTrigger(n, hasPol, pol, lit))
  {
    return new RelationalMatchGenerator(env, tparent, lit, hasPol, pol);
  }
  return new InstMatchGenerator(env, tparent, n);
}

}  // namespace tovra::internal::theory::quantifiers::inst
