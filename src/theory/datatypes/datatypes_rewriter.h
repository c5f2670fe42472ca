// The rewriter of the datatypes theory: clashing constructor equalities,
// selectors, testers and updaters over constructor terms, size and height
// unfolding, match expansion, tuple projection, nullable lifting, ascribed
// constructors of parametric datatypes and one canonical form for every
// datatype and codatatype constant. It also expands selectors, updaters
// and nullable lifts into core terms, and applies the datatypes proof
// rewrite rules one at a time.
#ifndef TOVRA__THEORY__DATATYPES__DATATYPES_REWRITER_H
#define TOVRA__THEORY__DATATYPES__DATATYPES_REWRITER_H

#include <cstdint>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"
#include "theory/theory_rewriter.h"

namespace tovra::internal {

class Options;

namespace theory {

class Evaluator;

namespace datatypes {

/** Stateless apart from its fields and the rule table of the base. */
class DatatypesRewriter : public TheoryRewriter
{
 public:
  /** Registers the proof rewrite rules tried when rewrites are proven. */
  DatatypesRewriter(NodeManager* nm, Evaluator* evaluator, const Options& options);

  RewriteResponse postRewrite(TNode in) override;
  RewriteResponse preRewrite(TNode in) override;
  /**
   * Selectors (shared ones only for synthesis), updaters and nullable
   * lifts in core terms; null when n has nothing to expand.
   */
  Node expandDefinition(Node n) override;
  /** The rule applied to n; null when it does not apply. */
  Node rewriteViaRule(ProofRewriteRule id, const Node& n) override;

  /** With sharedSel, the selection by the shared selector of the field. */
  static Node expandApplySelector(Node n, bool sharedSel);
  /** ITE(is-C(x), C(.., v, ..), x) for the updater of a field of C. */
  static Node expandUpdater(const Node& n);
  /**
   * Nested ITE terms over the testers of the head, with selections in
   * place of the bound variables of each case.
   */
  static Node expandMatch(Node n);
  /** A lift over constant arguments: null or the lifted application. */
  RewriteResponse rewriteNullableLift(TNode n);
  /** ITE(some argument is null, null, some(f(val(a1), ..., val(ak)))). */
  Node expandNullableLift(TNode n);

  /**
   * The canonical form of a constant; n itself for a type that cannot
   * reach a codatatype; null for a codatatype constant with an ill-formed
   * back-reference.
   */
  static Node normalizeConstant(Node n);
  /** The canonical form of a codatatype constant, or null. */
  static Node normalizeCodatatypeConstant(Node n);
  /**
   * n with each back-reference of type origType that points to the
   * application depth codatatype levels above it replaced by orig.
   */
  Node replaceDebruijn(Node n, Node orig, TypeNode origType, uint32_t depth);

 private:
  RewriteResponse rewriteConstructor(TNode in);
  RewriteResponse rewriteSelector(TNode in);
  RewriteResponse rewriteTester(TNode in);
  RewriteResponse rewriteUpdater(TNode in);
  RewriteResponse rewriteEquality(TNode in);
  /** The sum of the sizes of the datatype children and the weight. */
  Node unfoldSize(TNode in);
  /** The height bounds of the datatype children, one lower. */
  Node unfoldHeightBound(TNode in);

  /** Not owned; for the evaluation of synthesis terms. */
  Evaluator* d_evaluator;
  const Options& d_options;
};

}  // namespace datatypes
}  // namespace theory
}  // namespace tovra::internal

#endif
