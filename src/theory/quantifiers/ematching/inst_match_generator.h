// The main match generator: matches one pattern term against ground terms
// modulo the current equalities, binding the variables of its own level and
// handing the partial match to the next generator of its chain.
#ifndef TOVRA__THEORY__QUANTIFIERS__EMATCHING__INST_MATCH_GENERATOR_H
#define TOVRA__THEORY__QUANTIFIERS__EMATCHING__INST_MATCH_GENERATOR_H

#include <map>
#include <memory>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"
#include "theory/quantifiers/ematching/im_generator.h"

namespace tovra::internal::theory::quantifiers::inst {

class CandidateGenerator;

class InstMatchGenerator : public IMGenerator
{
 public:
  /** Slot of an argument that is ground. */
  static constexpr int64_t ARG_GROUND = -1;
  /** Slot of an argument that a child generator matches. */
  static constexpr int64_t ARG_CHILD = -2;

  InstMatchGenerator(Env& env, Trigger* tparent, Node pat);
  ~InstMatchGenerator() override;

  void resetInstantiationRound() override;
  bool reset(Node eqc) override;
  int getNextMatch(InstMatch& m) override;
  uint64_t addInstantiations(InstMatch& m) override;
  int getActiveScore() override;
  InferenceId getInferenceId() override;

  /** Whether the end of the chain sends each complete match itself. */
  void setActiveAdd(bool val);
  /** Failed candidates are excluded for the rest of the round. */
  void markIndependent() { d_independent = true; }
  /** The last matched term is not matched again in this round. */
  void excludeLastMatched()
  {
    if (!d_lastMatched.isNull())
    {
      d_excludedCands[d_lastMatched] = true;
    }
  }
  /** Analyses the pattern once; appends this generator's children to gens. */
  void initialize(Node q, std::vector<InstMatchGenerator*>& gens);

  /** The chain of generators for one pattern; the caller owns the root. */
  static InstMatchGenerator* mkInstMatchGenerator(Env& env,
                                                  Trigger* tparent,
                                                  Node q,
                                                  Node pat);
  /** The linear generator over several patterns; the caller owns it. */
  static InstMatchGenerator* mkInstMatchGeneratorMulti(
      Env& env, Trigger* tparent, Node q, std::vector<Node>& pats);
  /** A new, uninitialised generator suited to the pattern n. */
  static InstMatchGenerator* getInstMatchGenerator(Env& env,
                                                   Trigger* tparent,
                                                   Node q,
                                                   Node n);

 protected:
  /**
   * Chains the generators of the patterns; gens[i], when not null, is the
   * generator already made for pattern i (kept by position, so repeated
   * patterns stay apart).
   */
  static InstMatchGenerator* mkInstMatchGenerator(
      Env& env,
      Trigger* tparent,
      Node q,
      const std::vector<Node>& pats,
      const std::vector<InstMatchGenerator*>& gens);
  /** Matches the candidate t: 0 or more on success. */
  int getMatch(Node t, InstMatch& m);
  /** The rest of the chain, or the sending of the complete match. */
  int continueNextMatch(InstMatch& m);

  Node d_patternTerm;
  Node d_matchTerm;
  Node d_lastMatched;
  bool d_resetPending = true;
  std::unique_ptr<CandidateGenerator> d_candGen;
  std::vector<InstMatchGenerator*> d_childGens;
  std::vector<size_t> d_childArgIndices;
  std::vector<int64_t> d_argSlots;
  InstMatchGenerator* d_nextGen = nullptr;
  Node d_searchEqc;
  Node d_relTerm;
  std::map<Node, bool> d_excludedCands;
  Node d_pendingCand;
  bool d_independent = false;
  bool d_activeAdd = true;
  TypeNode d_matchType;
  Node d_matchOp;
  /** The slots that the running getMatch bound first. */
  std::vector<int64_t> d_boundSlots;
};

}  // namespace tovra::internal::theory::quantifiers::inst

#endif
