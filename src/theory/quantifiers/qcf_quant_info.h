// What the conflict finder keeps for one quantified formula: its body
// flattened into variables, the match generators, the current partial
// match with its equality and disequality constraints, and its completion.
#ifndef TOVRA__THEORY__QUANTIFIERS__QCF_QUANT_INFO_H
#define TOVRA__THEORY__QUANTIFIERS__QCF_QUANT_INFO_H

#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"
#include "smt/env_obj.h"
#include "theory/quantifiers/inst_match.h"

namespace tovra::internal::theory::quantifiers {

class MatchGen;
class QuantConflictFind;
class QuantifiersInferenceManager;
class QuantifiersState;
class TermRegistry;

class QuantInfo : protected EnvObj
{
  friend class MatchGen;

 public:
  QuantInfo(Env& env,
            QuantifiersState& qs,
            TermRegistry& tr,
            QuantConflictFind* p,
            Node q);
  ~QuantInfo() override;

  /** Prepares the record for a round; false when it cannot be matched. */
  bool reset_round();
  /** The body's match generator. */
  MatchGen* getMatchGenerator() { return d_matchGen.get(); }
  int getVarNum(TNode v) const;
  Node getQuantifiedFormula() const { return d_quant; }
  QuantifiersInferenceManager& getInferenceManager();

  size_t getCurrentRepVar(size_t v);
  TNode getCurrentValue(TNode n);
  TNode getCurrentExpValue(TNode n);
  bool getCurrentCanBeEqual(size_t v, TNode n, bool chDiseq = false);
  /** 1: added, 0: already implied, -1: contradicts the store. */
  int addConstraint(size_t v, TNode n, bool polarity);
  int addConstraint(size_t v, TNode n, int vn, bool polarity, bool doRemove);
  bool setMatch(size_t v, TNode n, bool isGroundRep, bool isGround);
  void unsetMatch(size_t v);
  void revertMatch(const std::vector<size_t>& assigned);
  bool isConstrainedVar(size_t v);
  bool isMatchSpurious();
  bool isTConstraintSpurious(const std::vector<Node>& terms);
  bool entailmentTest(Node lit, bool chEnt = true);
  /** Completes the match; assigned gets the variables it assigned. */
  bool completeMatch(std::vector<size_t>& assigned);
  void getMatch(std::vector<Node>& terms);
  bool isBaseMatchComplete() const;

 private:
  void registerNode(Node n, bool hasPol, bool pol);
  void flatten(Node n);
  void getPropagateVars(std::vector<TNode>& vars,
                        TNode n,
                        bool pol,
                        std::map<TNode, bool>& visited);
  /** Solves the sums and products of interpreted terms; false on failure. */
  bool completeTheoryTerms(std::vector<size_t>& assigned);
  /** The backtracking search over the unassigned positions. */
  bool searchUnassigned();

  std::vector<TNode> d_vars;
  std::vector<TypeNode> d_varTypes;
  std::map<TNode, size_t> d_varIndex;
  std::vector<size_t> d_theorySymbolVars;
  std::vector<TNode> d_match;
  std::vector<TNode> d_matchTerm;
  std::map<size_t, std::map<TNode, size_t>> d_varDisequalities;
  std::map<Node, bool> d_theoryConstraints;
  QuantifiersState& d_state;
  QuantConflictFind* d_parent;
  InstMatch d_instMatch;
  std::unique_ptr<MatchGen> d_matchGen;
  Node d_quant;
  std::map<size_t, std::unique_ptr<MatchGen>> d_varMatchGens;
  std::vector<size_t> d_unassigned;
  std::vector<TypeNode> d_unassignedTypes;
  size_t d_unassignedWithGen = 0;
  size_t d_unassignedIndex = 0;
  std::vector<int32_t> d_unassignedTried;
  std::map<size_t, std::map<TNode, std::vector<size_t>>> d_varArgPositions;
  std::unordered_set<size_t> d_varsSet;
  std::vector<Node> d_nestedBoundVars;
  /** Keeps the extra variables' terms alive (d_vars holds them as TNode). */
  std::vector<Node> d_varTerms;
};

}  // namespace tovra::internal::theory::quantifiers

#endif
