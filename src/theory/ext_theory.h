// The bookkeeping of a theory's extended functions: terms of the kinds the
// theory declares extended are registered with their variables and stay
// active until the theory's current substitution simplifies them to a form
// it calls reduced. The generic inference substitutes, rewrites and sends
// the lemma that the explanation implies the term equals its simplified
// form; this object also proves those lemmas on request.
#ifndef TOVRA__THEORY__EXT_THEORY_H
#define TOVRA__THEORY__EXT_THEORY_H

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "context/cdhashmap.h"
#include "context/cdhashset.h"
#include "context/cdo.h"
#include "expr/node.h"
#include "proof/proof_generator.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/inference_id.h"

namespace tovra::internal::theory {

class TheoryInferenceManager;

/** Why an extended term is inactive. */
enum class ExtReducedId : uint32_t
{
  NONE,
  SR_CONST,
  REDUCTION,
  ARITH_SR_ZERO,
  ARITH_SR_LINEAR,
  STRINGS_SR_CONST,
  STRINGS_NEG_CTN_DEQ,
  STRINGS_CTN_DECOMPOSE,
  STRINGS_REGEXP_INTER,
  STRINGS_REGEXP_INTER_SUBSUME,
  STRINGS_REGEXP_INCLUDE,
  STRINGS_REGEXP_INCLUDE_NEG,
  STRINGS_REGEXP_RE_SYM_NF,
  STRINGS_REGEXP_PDERIVATIVE,
  STRINGS_NTH_REV,
  UNKNOWN,
};

/** The enumerator name; "?" for UNKNOWN. */
const char* toString(ExtReducedId id);
std::ostream& operator<<(std::ostream& out, ExtReducedId id);

/** What ExtTheory asks of its owning theory. */
class ExtTheoryCallback
{
 public:
  virtual ~ExtTheoryCallback() {}

  /**
   * Fills subs with one substitute per variable of vars and exp with the
   * literals justifying each; false when there is no substitution.
   */
  virtual bool getCurrentSubstitution(
      int effort,
      const std::vector<Node>& vars,
      std::vector<Node>& subs,
      std::map<Node, std::vector<Node>>& exp);
  /**
   * Whether n is reduced by its simplified form on; exp may be extended.
   * When true, id is the reason. The default: on is a constant.
   */
  virtual bool isExtfReduced(int effort,
                             Node on,
                             Node n,
                             std::vector<Node>& exp,
                             ExtReducedId& id);
  /**
   * A reduction of n, satDep telling whether it depends on the SAT
   * context; for the owning theory's own use. The default has none.
   */
  virtual bool getReduction(int effort, Node n, Node& nr, bool& satDep);
};

class ExtTheory : protected EnvObj, public ProofGenerator
{
 public:
  ExtTheory(Env& env, ExtTheoryCallback& p, TheoryInferenceManager& im);
  ~ExtTheory() override;

  /** Declares k extended; before any term is registered. */
  void addExtendedFunctionKind(Kind k);
  /** Registers n when its kind is extended and it is new to this context. */
  void registerTerm(Node n);
  /**
   * Makes n inactive for reason rid: in this SAT context when
   * satContextDepend, otherwise until the user context is popped.
   */
  void markInactive(Node n, ExtReducedId rid, bool satContextDepend = true);

  /**
   * Appends to sterms the terms under the theory's current substitution and
   * to exp, per term, the literals that justify its change.
   */
  void getSubstitutedTerms(int effort,
                           const std::vector<Node>& terms,
                           std::vector<Node>& sterms,
                           std::vector<std::vector<Node>>& exp);
  /**
   * The generic inference on terms (on every active term in the second
   * form): the terms that are not reduced are appended to nred. True when
   * a lemma was sent.
   */
  bool doInferences(int effort,
                    const std::vector<Node>& terms,
                    std::vector<Node>& nred);
  bool doInferences(int effort, std::vector<Node>& nred);

  /** The active terms (of kind k), in registration order. */
  std::vector<Node> getActive() const;
  std::vector<Node> getActive(Kind k) const;
  /** Appends every registered term, active or not. */
  void getTerms(std::vector<Node>& terms) const;
  /**
   * Whether an active term may exist: cheap, and still true after the
   * last active term became inactive.
   */
  bool hasActiveTerm() const;
  bool isActive(Node n) const;
  /** When false for a registered term, rid is its reason. */
  bool isActive(Node n, ExtReducedId& rid) const;

  std::shared_ptr<ProofNode> getProofFor(Node fact) override;
  std::string identify() const override;

 private:
  /** Per term: its variables. */
  struct ExtfInfo
  {
    std::vector<Node> d_variables;
  };

  /** The leaves of n that are not constants, each once. */
  static std::vector<Node> collectVars(Node n);
  bool isContextIndependentInactive(Node n) const;
  bool isContextIndependentInactive(Node n, ExtReducedId& rid) const;
  bool doInferencesInternal(int effort,
                            const std::vector<Node>& terms,
                            std::vector<Node>& nred);
  /** False when the lemma was sent before or the manager refused it. */
  bool sendLemma(TrustNode lem, InferenceId id);

  ExtTheoryCallback& d_callback;
  TheoryInferenceManager& d_im;
  /** Every registered term; true while active. */
  context::CDHashMap<Node, bool> d_extTerms;
  /** The reason of each term marked inactive. */
  context::CDHashMap<Node, ExtReducedId> d_reducedIds;
  /** Terms inactive in every SAT context of this user context. */
  context::CDHashMap<Node, ExtReducedId> d_ciInactive;
  /** A term that was active when recorded; null before any registration. */
  context::CDO<Node> d_activeMarker;
  std::map<Kind, bool> d_functionKinds;
  std::map<Node, ExtfInfo> d_termInfo;
  /** The formulas of the lemmas sent. */
  context::CDHashSet<Node> d_sentLemmas;
};

}  // namespace tovra::internal::theory

#endif
