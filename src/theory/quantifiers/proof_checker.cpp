#include "theory/quantifiers/proof_checker.h"

#include <algorithm>
#include <unordered_set>

#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "proof/proof_checker.h"
#include "theory/quantifiers/skolemize.h"
#include "util/rational.h"

namespace tovra::internal::theory::quantifiers {

namespace {

/** Whether every child of the SEXPR l is a bound variable, none twice. */
bool isVariableList(const Node& l)
{
  std::unordered_set<Node> seen;
  for (const Node& v : l)
  {
    if (v.getKind() != kind::BOUND_VARIABLE || !seen.insert(v).second)
    {
      return false;
    }
  }
  return true;
}

}  // namespace

void QuantifiersProofRuleChecker::registerTo(ProofChecker* pc)
{
  for (ProofRule r : {ProofRule::SKOLEM_INTRO,
                      ProofRule::SKOLEMIZE,
                      ProofRule::INSTANTIATE,
                      ProofRule::ALPHA_EQUIV,
                      ProofRule::QUANT_VAR_REORDERING,
                      ProofRule::EXISTS_STRING_LENGTH})
  {
    pc->registerChecker(r, this);
  }
}

Node QuantifiersProofRuleChecker::checkInternal(
    ProofRule id,
    const std::vector<Node>& children,
    const std::vector<Node>& args)
{
  NodeManager* nm = nodeManager();
  switch (id)
  {
    case ProofRule::SKOLEM_INTRO:
    {
      if (args.empty())
      {
        return Node::null();
      }
      return args[0].eqNode(SkolemManager::getUnpurifiedForm(args[0]));
    }
    case ProofRule::SKOLEMIZE:
    {
      if (children.empty() || children[0].getKind() != kind::NOT
          || children[0][0].getKind() != kind::FORALL)
      {
        return Node::null();
      }
      Node q = children[0][0];
      std::vector<Node> vars(q[0].begin(), q[0].end());
      std::vector<Node> sks = Skolemize::getSkolemConstants(q);
      return q[1]
          .substitute(vars.begin(), vars.end(), sks.begin(), sks.end())
          .notNode();
    }
    case ProofRule::INSTANTIATE:
    {
      if (children.empty() || children[0].getKind() != kind::FORALL
          || args.empty() || args[0].getKind() != kind::SEXPR
          || args[0].getNumChildren() != children[0][0].getNumChildren())
      {
        return Node::null();
      }
      Node q = children[0];
      std::vector<Node> vars(q[0].begin(), q[0].end());
      std::vector<Node> terms(args[0].begin(), args[0].end());
      return q[1].substitute(
          vars.begin(), vars.end(), terms.begin(), terms.end());
    }
    case ProofRule::ALPHA_EQUIV:
    {
      if (args.size() < 3 || args[1].getKind() != kind::SEXPR
          || args[2].getKind() != kind::SEXPR
          || args[1].getNumChildren() != args[2].getNumChildren()
          || !isVariableList(args[1]) || !isVariableList(args[2]))
      {
        return Node::null();
      }
      std::vector<Node> from(args[1].begin(), args[1].end());
      std::vector<Node> to(args[2].begin(), args[2].end());
      return args[0].eqNode(
          args[0].substitute(from.begin(), from.end(), to.begin(), to.end()));
    }
    case ProofRule::QUANT_VAR_REORDERING:
    {
      if (args.empty() || args[0].getKind() != kind::EQUAL
          || args[0][0].getKind() != kind::FORALL
          || args[0][1].getKind() != kind::FORALL
          || args[0][0][1] != args[0][1][1])
      {
        return Node::null();
      }
      std::unordered_set<Node> vars[2];
      for (size_t i = 0; i < 2; ++i)
      {
        for (const Node& v : args[0][i][0])
        {
          if (!vars[i].insert(v).second)
          {
            return Node::null();
          }
        }
      }
      return vars[0] == vars[1] ? args[0] : Node::null();
    }
    case ProofRule::EXISTS_STRING_LENGTH:
    {
      // The witness of a string of length n: (= (str.len k) n).
      if (args.size() < 2 || args[1].getKind() != kind::CONST_INTEGER
          || args[1].getConst<Rational>().sgn() < 0)
      {
        return Node::null();
      }
      Node k = nm->getSkolemManager()->mkSkolemFunction(
          SkolemId::WITNESS_STRING_LENGTH, args);
      return nm->mkNode(kind::STRING_LENGTH, k).eqNode(args[1]);
    }
    default: return Node::null();
  }
}

}  // namespace tovra::internal::theory::quantifiers
