// The rewriter that the strings theory registers: the sequences rewriter
// and the rewrites of the operators that exist on strings only.
#ifndef TOVRA__THEORY__STRINGS__STRINGS_REWRITER_H
#define TOVRA__THEORY__STRINGS__STRINGS_REWRITER_H

#include <cstdint>

#include "theory/strings/sequences_rewriter.h"

namespace tovra::internal::theory::strings {

class StringsRewriter : public SequencesRewriter
{
 public:
  /** alphaCard: the code points are 0 up to alphaCard - 1. */
  StringsRewriter(NodeManager* nm,
                  ArithEntail& ae,
                  StringsEntail& se,
                  HistogramStat<Rewrite>* statistics,
                  uint32_t alphaCard);

  /** The string-only kinds here; every other kind as a sequence term. */
  RewriteResponse postRewrite(TNode node) override;

  Node rewriteStringLt(Node node);
  Node rewriteStringLeq(Node node);
  Node rewriteStrConvert(Node node);
  Node rewriteStringIsDigit(Node node);
  Node rewriteIntToStr(Node node);
  Node rewriteStrToInt(Node node);
  Node rewriteStringToCode(Node node);
  Node rewriteStringFromCode(Node node);
  Node rewriteStringUnit(Node node);

 private:
  /** The one-character string of the constant i, or null when out of range. */
  Node mkCharOfCode(const Node& i) const;

  uint32_t d_alphaCard;
};

}  // namespace tovra::internal::theory::strings

#endif
