// Decides when the theories preregister an atom: as soon as it gets a SAT
// literal ("eager") or when it is asserted to the theories ("lazy").
#ifndef TOVRA__PROP__THEORY_PREREGISTRAR_H
#define TOVRA__PROP__THEORY_PREREGISTRAR_H

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "context/context.h"
#include "expr/node.h"
#include "smt/env_obj.h"

namespace tovra::internal {

class TheoryEngine;

namespace prop {

class CDCLTSatSolver;
class CnfStream;
class TheoryPreregistrar;

/** Forgets the registered literals after every user pop. */
class TheoryPreregistrarNotify : public context::ContextNotifyObj
{
 public:
  TheoryPreregistrarNotify(Env& env, TheoryPreregistrar& prr);

 protected:
  void contextNotifyPop() override;

 private:
  TheoryPreregistrar& d_prr;
};

class TheoryPreregistrar : protected EnvObj
{
  friend class TheoryPreregistrarNotify;

 public:
  TheoryPreregistrar(Env& env,
                     TheoryEngine* te,
                     CDCLTSatSolver* ss,
                     CnfStream* cs);
  ~TheoryPreregistrar() override;
  TheoryPreregistrar(const TheoryPreregistrar&) = delete;
  TheoryPreregistrar& operator=(const TheoryPreregistrar&) = delete;

  virtual bool needsActiveSkolemDefs() const;
  /** The start of a theory check. */
  virtual void check();
  /** A formula asserted as input or lemma; skolem: the one it defines. */
  virtual void addAssertion(TNode n, TNode skolem, bool isLemma);
  virtual void notifyActiveSkolemDefs(std::vector<TNode>& defs);
  /** n got a SAT literal. */
  virtual void notifySatLiteral(TNode n);
  /** The SAT solver backtracked. */
  virtual void notifyBacktrack();
  /** Whether the assigned literal n goes on to the theory engine. */
  virtual bool notifyAsserted(TNode n);

 private:
  bool isEager() const;

  TheoryEngine* d_theoryEngine;
  /** Eagerly preregistered literals with the SAT level of their last
   * registration; the levels never decrease along the vector. */
  std::vector<std::pair<Node, uint32_t>> d_sat;
  std::unique_ptr<TheoryPreregistrarNotify> d_notify;
};

}  // namespace prop
}  // namespace tovra::internal

#endif
