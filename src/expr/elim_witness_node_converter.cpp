#include "expr/elim_witness_node_converter.h"

#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "proof/valid_witness_proof_generator.h"
#include "smt/env.h"
#include "theory/quantifiers/quantifiers_attributes.h"
#include "util/rational.h"

namespace tovra::internal {

ElimWitnessNodeConverter::ElimWitnessNodeConverter(Env& env)
    : EnvObj(env), NodeConverter(env.getNodeManager())
{
}

Node ElimWitnessNodeConverter::postConvert(Node n)
{
  if (n.getKind() != kind::WITNESS)
  {
    return n;
  }
  NodeManager* nm = nodeManager();
  Node k;
  ProofRule r;
  std::vector<Node> args;
  if (n.getNumChildren() == 3 && n[2].getNumChildren() > 0
      && ValidWitnessProofGenerator::getProofSpec(n[2][0], r, args))
  {
    k = ValidWitnessProofGenerator::mkSkolem(nm, r, args);
    if (!k.isNull())
    {
      Node axiom = ValidWitnessProofGenerator::mkAxiom(nm, k, r, args);
      if (!axiom.isNull())
      {
        d_collectedAxioms.push_back(axiom);
      }
    }
  }
  if (k.isNull())
  {
    // An annotation that gives no skolem is dropped: a quantified formula
    // has room for one pattern list only.
    Node q = nm->mkNode(
        kind::FORALL,
        {n[0],
         n[1].notNode(),
         nm->mkNode(kind::INST_PATTERN_LIST,
                    theory::quantifiers::QuantAttributes::
                        mkAttrPreserveStructure(nm))});
    Node qn = getNormalFormFor(q);
    k = nm->getSkolemManager()->mkSkolemFunction(
        SkolemId::QUANTIFIERS_SKOLEMIZE, {qn, nm->mkConstInt(Rational(0))});
    d_collectedAxioms.push_back(q.notNode());
  }
  return k;
}

Node ElimWitnessNodeConverter::getNormalFormFor(const Node& q) { return q; }

}  // namespace tovra::internal
