// Witness terms that carry their own justification: the proof rule, with
// its arguments, that proves the chosen value exists. The justification
// (the proof specification) is a small term kept among the witness's
// instantiation attributes; the axiom about the skolem that later replaces
// the witness remembers it in a node attribute.
#ifndef TOVRA__PROOF__VALID_WITNESS_PROOF_GENERATOR_H
#define TOVRA__PROOF__VALID_WITNESS_PROOF_GENERATOR_H

#include <memory>
#include <string>
#include <vector>

#include "expr/node.h"
#include "proof/proof_generator.h"
#include "proof/proof_rule.h"
#include "smt/env_obj.h"

namespace tovra::internal {

class NodeManager;

/** (INST_ATTRIBUTE "witness" (SEXPR <number of r> args...)). */
Node mkProofSpec(NodeManager* nm, ProofRule r, const std::vector<Node>& args);

/**
 * Proves a witness axiom by the rule and arguments of the specification
 * it remembers; any other fact by a trusted step.
 */
class ValidWitnessProofGenerator : public EnvObj, public ProofGenerator
{
 public:
  explicit ValidWitnessProofGenerator(Env& env);
  ~ValidWitnessProofGenerator() override;

  /** Never null. */
  std::shared_ptr<ProofNode> getProofFor(Node fact) override;
  std::string identify() const override;

  /**
   * Reads the rule and arguments of a specification; on failure leaves
   * both untouched and returns false.
   */
  static bool getProofSpec(const Node& spec,
                           ProofRule& r,
                           std::vector<Node>& args);
  /**
   * The skolem standing for the witness of r and args, or null: only
   * EXISTS_STRING_LENGTH (a type term, a length, an index) has one.
   */
  static Node mkSkolem(NodeManager* nm,
                       ProofRule r,
                       const std::vector<Node>& args);
  /**
   * The axiom about t, (= (str.len t) n) for EXISTS_STRING_LENGTH with a
   * length constant n >= 0, marked with its specification; otherwise null.
   */
  static Node mkAxiom(NodeManager* nm,
                      const Node& t,
                      ProofRule r,
                      const std::vector<Node>& args);
  /** (witness ((v T)) axiom[skolem := v] (spec)), or null. */
  static Node mkWitness(NodeManager* nm,
                        ProofRule r,
                        const std::vector<Node>& args);
};

}  // namespace tovra::internal

#endif
