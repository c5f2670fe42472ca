#include "smt/assertions.h"

#include <sstream>

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "expr/type_checking_exception.h"
#include "options/language.h"
#include "options/options.h"
#include "smt/env.h"
#include "theory/rewriter.h"
#include "theory/substitutions.h"
#include "theory/trust_substitutions.h"
#include "util/exception.h"

namespace tovra::internal::smt {

namespace {

bool isSygusInput(const Options& opts)
{
  return opts.base.lang == Language::LANG_SYGUS_V2;
}

}  // namespace

Assertions::Assertions(Env& env)
    : EnvObj(env),
      d_assertionList(userContext()),
      d_definitionList(userContext()),
      d_globalDefinitionsIndex(userContext(), 0),
      d_recDefinedFuns(userContext())
{
}

Assertions::~Assertions() {}

void Assertions::refresh()
{
  for (size_t i = d_globalDefinitionsIndex.get(),
              n = d_globalDefinitions.size();
       i < n;
       ++i)
  {
    addFormula(d_globalDefinitions[i], true, false);
  }
  d_globalDefinitionsIndex = d_globalDefinitions.size();
}

void Assertions::assertFormula(const Node& n)
{
  ensureBoolean(n);
  addFormula(n, false, isSygusInput(options()));
}

void Assertions::addDefineFunDefinition(Node n, bool global)
{
  if (global)
  {
    d_globalDefinitions.push_back(n);
    return;
  }
  addFormula(n, true, isSygusInput(options()));
}

void Assertions::addRecDefinedFunctions(const std::vector<Node>& funcs,
                                        bool global)
{
  std::unordered_set<Node> seen;
  for (const Node& f : funcs)
  {
    if (!seen.insert(f).second || d_recDefinedFuns.contains(f)
        || d_globalRecDefinedFuns.count(f) > 0)
    {
      std::stringstream ss;
      ss << "Cannot define function " << f << " more than once.";
      throw RecoverableModalException(ss.str());
    }
  }
  for (const Node& f : funcs)
  {
    if (global)
    {
      d_globalRecDefinedFuns.insert(f);
    }
    else
    {
      d_recDefinedFuns.insert(f);
    }
  }
}

void Assertions::setAssumptions(const std::vector<Node>& assumptions)
{
  d_assumptions = assumptions;
  for (const Node& a : d_assumptions)
  {
    ensureBoolean(a);
    addFormula(a, false, false);
  }
}

void Assertions::ensureBoolean(const Node& n)
{
  TypeNode type = n.getType(options().expr.typeChecking);
  if (!type.isBoolean())
  {
    std::stringstream ss;
    ss << "Expected Boolean type\n"
       << "The assertion : " << n << "\n"
       << "Its type      : " << type;
    throw TypeCheckingExceptionPrivate(n, ss.str());
  }
}

std::unordered_set<Node> Assertions::getCurrentAssertionListDefitions() const
{
  return std::unordered_set<Node>(d_definitionList.begin(),
                                  d_definitionList.end());
}

void Assertions::addFormula(TNode n, bool isFunDef, bool maybeHasFv)
{
  d_assertionList.push_back(n);
  if (n.isConst() && n.getConst<bool>())
  {
    return;
  }
  // An assertion made a substitution would leave the unsat cores it
  // belongs to.
  if ((isFunDef
       || (!options().base.incremental && !options().smt.produceUnsatCores))
      && addDefinition(n, isFunDef))
  {
    return;
  }
  if (maybeHasFv && expr::hasFreeVar(n))
  {
    std::stringstream ss;
    ss << (isFunDef ? "Cannot process function definition with free variable."
                    : "Cannot process assertion with free variable.");
    if (isSygusInput(options()))
    {
      ss << " Perhaps you meant `constraint` instead of `assert`?";
    }
    throw ModalException(ss.str());
  }
}

bool Assertions::addDefinition(TNode n, bool isFunDef)
{
  if (n.getKind() != kind::EQUAL
      || n[0].getMetaKind() != kind::metakind::VARIABLE)
  {
    return false;
  }
  TNode x = n[0];
  Node rhs = n[1];
  theory::TrustSubstitutionMap& tls = d_env.getTopLevelSubstitutions();
  // A second substitution for x would replace the first one, which may
  // already have been applied; the formula stays an ordinary assertion.
  if (tls.get().hasSubstitution(x))
  {
    return false;
  }
  if (!isFunDef && rhs.getKind() != kind::LAMBDA)
  {
    return false;
  }
  if (rhs.getKind() == kind::LAMBDA)
  {
    TrustNode trn = tls.applyTrusted(rhs[1], d_env.getRewriter());
    if (!trn.isNull())
    {
      rhs = NodeManager::mkNode(kind::LAMBDA, rhs[0], trn.getNode());
    }
  }
  // A recursive equation, also one that is recursive only through earlier
  // substitutions, would make every application of the substitutions loop.
  if (expr::hasSubterm(rhs, x) || expr::hasSubterm(tls.apply(rhs), x))
  {
    return false;
  }
  d_definitionList.push_back(n);
  tls.addSubstitution(x, rhs);
  return true;
}

}  // namespace tovra::internal::smt
