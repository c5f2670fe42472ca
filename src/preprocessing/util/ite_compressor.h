// Rewrites the assertions of a pipeline into a smaller Boolean skeleton:
// chains of Boolean ITEs with a false branch become conjunctions; every
// theory atom and every Boolean subformula reached from more than one
// place is abstracted by a fresh Boolean skolem whose definition is
// appended; term ITEs whose condition becomes constant collapse.
#ifndef TOVRA__PREPROCESSING__UTIL__ITE_COMPRESSOR_H
#define TOVRA__PREPROCESSING__UTIL__ITE_COMPRESSOR_H

#include <unordered_map>

#include "expr/node.h"
#include "preprocessing/util/ite_utilities.h"
#include "smt/env_obj.h"
#include "util/statistics_stats.h"

namespace tovra::internal::preprocessing {

class AssertionPipeline;

namespace util {

class ITECompressor : protected EnvObj
{
 public:
  explicit ITECompressor(Env& env);
  ~ITECompressor() override;

  /** False exactly when an assertion became the constant false. */
  bool compress(AssertionPipeline* assertionsToPreprocess);
  void garbageCollect() { reset(); }

 private:
  /** The ways a term is compressed. */
  enum class Mode
  {
    /** A formula. */
    BOOLEAN,
    /** A term below a theory atom. */
    TERM,
    /** A Boolean ITE: a chain with false branches becomes a conjunction. */
    BOOLEAN_ITE
  };

  void reset();
  /**
   * Settles the compressed form of the formula t given a compressed version
   * of it: a constant, a (negated) variable, or a skolem whose definition is
   * appended.
   */
  Node push_back_boolean(Node t, Node compressed);
  bool multipleParents(TNode t) const;
  /** Whether the Boolean t is an atom whose arguments are terms. */
  bool isTheoryAtom(TNode t) const;
  /** The compressed form of t, without recursion. */
  Node compress(Node t, Mode mode);

  Node d_true;
  Node d_false;
  AssertionPipeline* d_assertions;
  IncomingArcCounter d_incoming;
  std::unordered_map<Node, Node> d_compressed;
  IntStat d_compressCalls;
  IntStat d_skolemsAdded;
};

}  // namespace util
}  // namespace tovra::internal::preprocessing

#endif
