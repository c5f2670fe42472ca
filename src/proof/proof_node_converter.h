// Rebuilds a proof bottom-up into a new proof through a conversion
// callback, leaving the input proof untouched and sharing every subproof
// that nothing changed.
#ifndef TOVRA__PROOF__PROOF_NODE_CONVERTER_H
#define TOVRA__PROOF__PROOF_NODE_CONVERTER_H

#include <memory>
#include <vector>

#include "expr/node.h"
#include "proof/proof_rule.h"
#include "smt/env_obj.h"

namespace tovra::internal {

class CDProof;
class ProofNode;

class ProofNodeConverterCallback
{
 public:
  ProofNodeConverterCallback() {}
  virtual ~ProofNodeConverterCallback() {}
  /** Whether to rebuild a step none of whose premises changed. */
  virtual bool shouldConvert(std::shared_ptr<ProofNode> pn);
  /**
   * The fact that the rebuilt step proves, after recording in cdp how it
   * follows from the rebuilt premises' facts children; null when the step
   * cannot be rebuilt.
   */
  virtual Node convert(Node res,
                       ProofRule id,
                       const std::vector<Node>& children,
                       const std::vector<Node>& args,
                       CDProof* cdp) = 0;
};

class ProofNodeConverter : protected EnvObj
{
 public:
  /** The flag has no effect. */
  ProofNodeConverter(Env& env,
                     ProofNodeConverterCallback& cb,
                     bool autoSym = false);

  /**
   * The root of the converted proof: pf itself when nothing was rebuilt,
   * null when the callback gave up on some step. A cyclic proof is fatal.
   */
  std::shared_ptr<ProofNode> process(std::shared_ptr<ProofNode> pf);

 private:
  /** The rebuilt step of pf over the rebuilt premises pchildren. */
  std::shared_ptr<ProofNode> processInternal(
      std::shared_ptr<ProofNode> pf,
      const std::vector<std::shared_ptr<ProofNode>>& pchildren);

  ProofNodeConverterCallback& d_callback;
};

}  // namespace tovra::internal

#endif
