// Alpha-equivalence of quantified formulas: a formula that equals one
// registered earlier in the user context up to the names of its bound
// variables, the order of its variable list and the order of the children
// of commutative operators is reduced to that representative by the lemma
// (= representative formula).
#ifndef TOVRA__THEORY__QUANTIFIERS__ALPHA_EQUIVALENCE_H
#define TOVRA__THEORY__QUANTIFIERS__ALPHA_EQUIVALENCE_H

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "context/cdhashmap.h"
#include "expr/node.h"
#include "expr/term_canonize.h"
#include "expr/type_node.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"

namespace tovra::internal {

class CDProof;
class EagerProofGenerator;

namespace theory::quantifiers {

/**
 * One node of the trie of variable-type signatures: an edge per (type,
 * number of variables of that type), and at each node the representative
 * of each canonical body.
 */
class AlphaEquivalenceTypeNode
{
 public:
  explicit AlphaEquivalenceTypeNode(context::Context* c);

  /**
   * The representative of the canonical body t among the formulas whose
   * variable types, in typs order, come with the counts of typCount;
   * q itself when it is the first.
   */
  Node registerNode(context::Context* c,
                    Node q,
                    Node t,
                    const std::vector<TypeNode>& typs,
                    std::map<TypeNode, size_t>& typCount);

 private:
  std::map<std::pair<TypeNode, size_t>,
           std::unique_ptr<AlphaEquivalenceTypeNode>>
      d_children;
  context::CDHashMap<Node, Node> d_quant;
};

/** Orders types by their number in a canonizer. */
struct sortTypeOrder
{
  expr::TermCanonize* d_tu;
  bool operator()(const TypeNode& a, const TypeNode& b) const
  {
    return d_tu->getIdForType(a) < d_tu->getIdForType(b);
  }
};

/** The classes of quantified formulas up to alpha-equivalence. */
class AlphaEquivalenceDb
{
 public:
  AlphaEquivalenceDb(context::Context* c,
                     expr::TermCanonize* tc,
                     bool sortCommChildren);

  /** The representative of q's class; q when it is the first. */
  Node addTerm(Node q);
  /**
   * The same; when the representative r is not q, vars and subs pair
   * variables of r with the variables of q they stand for.
   */
  Node addTermWithSubstitution(Node q,
                               std::vector<Node>& vars,
                               std::vector<Node>& subs);

 private:
  Node addTermToTypeTrie(Node t, Node q);

  context::Context* d_context;
  AlphaEquivalenceTypeNode d_root;
  expr::TermCanonize* d_tc;
  bool d_sortCommutativeOpChildren;
  /** Of each formula, its variable standing for each canonical variable. */
  std::map<Node, std::map<Node, TNode>> d_bvmap;
};

class AlphaEquivalence : protected EnvObj
{
 public:
  explicit AlphaEquivalence(Env& env);
  ~AlphaEquivalence() override;

  /**
   * The lemma (= r q) for the representative r of q's class, or the null
   * trust node when q is its own representative.
   */
  TrustNode reduceQuantifier(Node q);
  /** Whether the lemmas carry proofs. */
  bool isProofEnabled() const;

 private:
  /** The proof of (= r q) in cdp; false when it cannot be built. */
  bool proveEquivalence(CDProof& cdp,
                        Node r,
                        Node q,
                        std::vector<Node>& vars,
                        std::vector<Node>& subs);
  /** Adds the ALPHA_EQUIV step of f with vars renamed to subs. */
  Node addAlphaEquivStep(CDProof& cdp,
                         const Node& f,
                         const std::vector<Node>& vars,
                         const std::vector<Node>& subs);

  expr::TermCanonize d_termCanon;
  AlphaEquivalenceDb d_aedb;
  std::unique_ptr<EagerProofGenerator> d_pfAlpha;
};

}  // namespace theory::quantifiers
}  // namespace tovra::internal

#endif
