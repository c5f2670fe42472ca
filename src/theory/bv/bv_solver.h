// The interface of the bit-blasting sub-solvers of the bit-vector theory:
// the theory forwards almost every operation to the one it owns.
#ifndef TOVRA__THEORY__BV__BV_SOLVER_H
#define TOVRA__THEORY__BV__BV_SOLVER_H

#include <set>
#include <string>
#include <vector>

#include "expr/node.h"
#include "expr/node_manager.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/ee_setup_info.h"
#include "theory/equality_status.h"
#include "theory/theory.h"
#include "util/bitvector.h"
#include "util/integer.h"

namespace tovra::internal::theory {

class TheoryInferenceManager;
class TheoryModel;
class TheoryState;

namespace bv {

class BVSolver : protected EnvObj
{
 public:
  BVSolver(Env& env, TheoryState& state, TheoryInferenceManager& inferMgr)
      : EnvObj(env), d_theoryState(&state), d_inferenceManager(inferMgr)
  {
  }
  ~BVSolver() override {}

  virtual bool needsEqualityEngine(EeSetupInfo& esi) = 0;
  virtual void finishInit() {}
  virtual void preRegisterTerm(TNode node) = 0;
  /** True: the check is done. */
  virtual bool preCheck(Theory::Effort level) { return false; }
  virtual void postCheck(Theory::Effort level) {}
  /** True: the fact needs no further handling by the theory. */
  virtual bool preNotifyFact(
      TNode atom, bool pol, TNode fact, bool isPrereg, bool isInternal) = 0;
  virtual void notifyFact(TNode atom, bool pol, TNode fact, bool isInternal)
  {
  }
  virtual bool needsCheckLastEffort() { return false; }
  virtual void propagate(Theory::Effort e) {}
  virtual TrustNode explain(TNode n) = 0;
  virtual void computeRelevantTerms(std::set<Node>& termSet) {}
  virtual bool collectModelValues(TheoryModel* m,
                                  const std::set<Node>& termSet) = 0;
  virtual std::string identify() const = 0;
  virtual TrustNode ppRewrite(TNode node) { return TrustNode::null(); }
  virtual void ppStaticLearn(TNode atom, std::vector<TrustNode>& learned) {}
  virtual void presolve() {}
  virtual void notifySharedTerm(TNode t) {}
  virtual EqualityStatus getEqualityStatus(TNode a, TNode b)
  {
    return EqualityStatus::EQUALITY_UNKNOWN;
  }
  /**
   * The value of the bit-vector term as a constant; null when it has none
   * and useDefault is false, else unassigned bits read 0.
   */
  virtual Node getValue(TNode node, bool useDefault) = 0;

 protected:
  /**
   * getValue over the bits that bitblaster gives node, where
   * bitValue(bit, value) tells whether the Boolean term bit has a value
   * and sets it.
   */
  template <class Bitblaster, class BitValue>
  static Node valueOfBits(TNode node,
                          bool useDefault,
                          Bitblaster& bitblaster,
                          BitValue bitValue)
  {
    if (node.isConst())
    {
      return node;
    }
    NodeManager* nm = node.getNodeManager();
    uint32_t size = node.getType().getBitVectorSize();
    if (!bitblaster.hasBBTerm(node))
    {
      return useDefault ? nm->mkConst(BitVector(size, 0u))
                        : Node::null();
    }
    std::vector<Node> bits;
    bitblaster.getBBTerm(node, bits);
    Integer value(0);
    for (size_t i = bits.size(); i-- > 0;)
    {
      bool bit = false;
      bool hasValue = bitValue(bits[i], bit);
      if (!hasValue && !useDefault)
      {
        return Node::null();
      }
      value = value * 2 + (hasValue && bit ? 1 : 0);
    }
    return nm->mkConst(BitVector(size, value));
  }

  TheoryState* d_theoryState;
  TheoryInferenceManager& d_inferenceManager;
};

}  // namespace bv
}  // namespace tovra::internal::theory

#endif
