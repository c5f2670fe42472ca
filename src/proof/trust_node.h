// A derived formula (conflict, lemma, explained propagation or rewrite)
// together with the generator that can prove it. Components pass their
// conflicts, lemmas, explanations and rewrites to one another as these.
#ifndef TOVRA__PROOF__TRUST_NODE_H
#define TOVRA__PROOF__TRUST_NODE_H

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "expr/node.h"

namespace tovra::internal {

class Options;
class ProofGenerator;
class ProofNode;

enum class TrustNodeKind : uint32_t
{
  CONFLICT,
  LEMMA,
  PROP_EXP,
  REWRITE,
  INVALID,
};

/** The kind's name; "?" for INVALID and any other value. */
const char* toString(TrustNodeKind tnk);
std::ostream& operator<<(std::ostream& out, TrustNodeKind tnk);

/**
 * Stores what is proven: (not c) for a conflict c, the lemma itself,
 * (=> e l) for a literal l propagated with explanation e, (= t t') for a
 * rewrite of t to t'. The generator is not owned and must outlive every
 * trust node naming it; it may be null (no proof available).
 */
class TrustNode
{
 public:
  TrustNode() : TrustNode(null()) {}
  TrustNode(TrustNodeKind tnk, Node p, ProofGenerator* g = nullptr);
  TrustNode(const TrustNode& other) = default;
  TrustNode& operator=(const TrustNode& other) = default;

  static TrustNode mkTrustConflict(Node conf, ProofGenerator* g = nullptr);
  static TrustNode mkTrustLemma(Node lem, ProofGenerator* g = nullptr);
  static TrustNode mkTrustPropExp(TNode lit,
                                  Node exp,
                                  ProofGenerator* g = nullptr);
  static TrustNode mkTrustRewrite(TNode n,
                                  Node nr,
                                  ProofGenerator* g = nullptr);
  /** The fields exactly as given. */
  static TrustNode mkTrustNode(TrustNodeKind tnk,
                               Node p,
                               ProofGenerator* g = nullptr);
  /** orig with g as its generator. */
  static TrustNode mkReplaceGenTrustNode(const TrustNode& orig,
                                         ProofGenerator* g);
  static TrustNode null();

  /** (not conf), with no simplification. */
  static Node getConflictProven(Node conf);
  static Node getLemmaProven(Node lem);
  /** (=> exp lit). */
  static Node getPropExpProven(TNode lit, Node exp);
  /** (= n nr). */
  static Node getRewriteProven(TNode n, Node nr);

  TrustNodeKind getKind() const { return d_tnk; }
  /** The proven formula. */
  Node getProven() const { return d_proven; }
  /**
   * The conflict, the lemma, the explanation of a propagation, or the
   * rewritten term; callers test isNull first.
   */
  Node getNode() const;
  ProofGenerator* getGenerator() const { return d_gen; }
  bool isNull() const { return d_proven.isNull(); }

  /** The generator's proof of the proven formula; null without one. */
  std::shared_ptr<ProofNode> toProofNode() const;
  /**
   * Checks, in debugging configurations of the options, that the proven
   * formula has a closed proof; reqNullGen makes a missing generator fail.
   */
  void debugCheckClosed(const Options& opts,
                        const char* c,
                        const char* ctx,
                        bool reqNullGen = true) const;
  /** The generator's identify text, or "null". */
  std::string identifyGenerator() const;

 private:
  TrustNodeKind d_tnk;
  Node d_proven;
  ProofGenerator* d_gen;
};

/** "(" kind " " proven " " generator ")". */
std::ostream& operator<<(std::ostream& out, TrustNode n);

}  // namespace tovra::internal

#endif
