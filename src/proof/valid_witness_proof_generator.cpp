#include "proof/valid_witness_proof_generator.h"

#include "expr/bound_var_manager.h"
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "expr/proof_attributes.h"
#include "expr/skolem_manager.h"
#include "proof/proof.h"
#include "proof/proof_rule_checker.h"
#include "util/rational.h"
#include "util/string.h"

namespace tovra::internal {

Node mkProofSpec(NodeManager* nm, ProofRule r, const std::vector<Node>& args)
{
  NodeBuilder sexpr(nm, kind::SEXPR);
  sexpr << nm->mkConstInt(Rational(static_cast<uint32_t>(r)));
  for (const Node& a : args)
  {
    sexpr << a;
  }
  return nm->mkNode(
      kind::INST_ATTRIBUTE, nm->mkConst(String("witness")), sexpr.constructNode());
}

ValidWitnessProofGenerator::ValidWitnessProofGenerator(Env& env)
    : EnvObj(env)
{
}

ValidWitnessProofGenerator::~ValidWitnessProofGenerator() {}

std::shared_ptr<ProofNode> ValidWitnessProofGenerator::getProofFor(Node fact)
{
  CDProof cdp(d_env);
  Node spec = fact.getAttribute(ValidWitnessAxiomAttribute());
  ProofRule r;
  std::vector<Node> args;
  if (!spec.isNull() && getProofSpec(spec, r, args))
  {
    cdp.addStep(fact, r, {}, args);
  }
  else
  {
    cdp.addTrustedStep(fact, TrustId::VALID_WITNESS, {}, {});
  }
  return cdp.getProofFor(fact);
}

std::string ValidWitnessProofGenerator::identify() const
{
  return "ValidWitnessProofGenerator";
}

bool ValidWitnessProofGenerator::getProofSpec(const Node& spec,
                                              ProofRule& r,
                                              std::vector<Node>& args)
{
  if (spec.getKind() != kind::INST_ATTRIBUTE || spec.getNumChildren() != 2
      || spec[0].getKind() != kind::CONST_STRING
      || spec[1].getKind() != kind::SEXPR || spec[1].getNumChildren() == 0
      || spec[0].getConst<String>().toString() != "witness")
  {
    return false;
  }
  uint32_t id;
  if (!ProofRuleChecker::getUInt32(spec[1][0], id))
  {
    return false;
  }
  r = static_cast<ProofRule>(id);
  args.insert(args.end(), spec[1].begin() + 1, spec[1].end());
  return true;
}

Node ValidWitnessProofGenerator::mkSkolem(NodeManager* nm,
                                          ProofRule r,
                                          const std::vector<Node>& args)
{
  SkolemManager* sm = nm->getSkolemManager();
  // Ill-formed arguments (no type term first) make no skolem.
  if (r != ProofRule::EXISTS_STRING_LENGTH
      || sm->getTypeFor(SkolemId::WITNESS_STRING_LENGTH, args).isNull())
  {
    return Node::null();
  }
  return sm->mkSkolemFunction(SkolemId::WITNESS_STRING_LENGTH, args);
}

Node ValidWitnessProofGenerator::mkAxiom(NodeManager* nm,
                                         const Node& t,
                                         ProofRule r,
                                         const std::vector<Node>& args)
{
  Node spec = mkProofSpec(nm, r, args);
  if (r != ProofRule::EXISTS_STRING_LENGTH || args.size() < 2
      || args[1].getKind() != kind::CONST_INTEGER
      || args[1].getConst<Rational>().sgn() < 0)
  {
    return Node::null();
  }
  Node axiom = nm->mkNode(kind::STRING_LENGTH, t).eqNode(args[1]);
  nm->setAttribute(axiom, ValidWitnessAxiomAttribute(), spec);
  return axiom;
}

Node ValidWitnessProofGenerator::mkWitness(NodeManager* nm,
                                           ProofRule r,
                                           const std::vector<Node>& args)
{
  Node k = mkSkolem(nm, r, args);
  if (k.isNull())
  {
    return Node::null();
  }
  Node v = nm->getBoundVarManager()->mkBoundVar(
      BoundVarId::VALID_WITNESS, k, "@var.witness", k.getType());
  Node axiom = mkAxiom(nm, k, r, args);
  if (axiom.isNull())
  {
    return Node::null();
  }
  return nm->mkNode(kind::WITNESS,
                    {nm->mkNode(kind::BOUND_VAR_LIST, v),
                     axiom.substitute(k, v),
                     nm->mkNode(kind::INST_PATTERN_LIST,
                                mkProofSpec(nm, r, args))});
}

}  // namespace tovra::internal
