// Small theory rewriters for the tests of the rewriter: they count their
// calls and apply a few fixed rules.
#ifndef TOVRA__TEST__UNIT__THEORY__REWRITER_TEST_REWRITERS_H
#define TOVRA__TEST__UNIT__THEORY__REWRITER_TEST_REWRITERS_H

#include <functional>
#include <vector>

#include "expr/node.h"
#include "theory/theory_rewriter.h"

namespace tovra::internal::test {

/**
 * Rewrites by the functions given (each answering the response, or a null
 * term for "no change, DONE"), records every term it sees.
 */
class ScriptedRewriter : public theory::TheoryRewriter
{
 public:
  using Rule = std::function<theory::RewriteResponse(TNode)>;

  explicit ScriptedRewriter(NodeManager* nm) : TheoryRewriter(nm) {}

  theory::RewriteResponse preRewrite(TNode n) override
  {
    d_pre.push_back(n);
    return d_preRule ? d_preRule(n)
                     : theory::RewriteResponse(theory::RewriteStatus::DONE, n);
  }
  theory::RewriteResponse postRewrite(TNode n) override
  {
    d_post.push_back(n);
    return d_postRule
               ? d_postRule(n)
               : theory::RewriteResponse(theory::RewriteStatus::DONE, n);
  }
  size_t calls() const { return d_pre.size() + d_post.size(); }

  Rule d_preRule;
  Rule d_postRule;
  std::vector<Node> d_pre;
  std::vector<Node> d_post;
};

}  // namespace tovra::internal::test

#endif
