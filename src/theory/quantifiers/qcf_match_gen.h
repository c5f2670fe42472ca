// A match generator of the conflict finder: mirrors one literal or term of
// a flattened quantified body and enumerates, depth first, the assignments
// of the formula's variables under which the literal takes a sought
// polarity in the current equivalence classes.
#ifndef TOVRA__THEORY__QUANTIFIERS__QCF_MATCH_GEN_H
#define TOVRA__THEORY__QUANTIFIERS__QCF_MATCH_GEN_H

#include <map>
#include <memory>
#include <vector>

#include "expr/node.h"
#include "expr/node_trie.h"
#include "smt/env_obj.h"

namespace tovra::internal::theory::quantifiers {

class QuantConflictFind;
class QuantInfo;

class MatchGen : protected EnvObj
{
  friend class QuantInfo;

 public:
  enum : int16_t
  {
    TYPE_INVALID = 0,
    TYPE_GROUND = 1,
    TYPE_PREDICATE = 2,
    TYPE_EQUALITY = 3,
    TYPE_FORMULA = 4,
    TYPE_UF_TERM = 5,
    TYPE_BOOL_VAR = 6,
    TYPE_THEORY_LITERAL = 7,
    TYPE_THEORY_TERM = 8,
  };

  MatchGen(Env& env,
           QuantConflictFind* p,
           QuantInfo* qi,
           Node n,
           bool isVar = false);
  ~MatchGen() override;

  bool isValid() const { return d_type != TYPE_INVALID; }
  int16_t getType() const { return d_type; }
  void setInvalid();
  /** Orders the children so that the most constrained come first. */
  void determineVariableOrder(std::vector<size_t>& bvars);
  /** False when the state is found in conflict. */
  bool reset_round();
  /** Prepares an enumeration of the matches under which the literal is tpol. */
  void reset(bool tgt);
  /** The next match, in place in the formula's assignment. */
  bool getNextMatch();

  static bool isHandledBoolConnective(TNode n);
  static bool isHandledUfTerm(TNode n);
  static bool isHandled(TNode n);

 private:
  void collectBoundVar(Node n,
                       std::vector<int>& cbvars,
                       std::map<Node, bool>& visited);
  bool doMatching();
  bool getNextMatchFormula();
  /** Undoes this generator's own assignments and constraints. */
  void cleanUp();
  /** The next combination of the variable generators of the bound variables. */
  bool bindNext(bool forwards);

  bool d_target = false;
  Node d_node;
  std::vector<std::unique_ptr<MatchGen>> d_children;
  int16_t d_type = TYPE_INVALID;
  bool d_negated = false;
  QuantConflictFind* d_conflictFind;
  QuantInfo* d_quantInfo;
  int32_t d_counter = -1;
  bool d_enumerates = true;
  std::vector<size_t> d_childOrder;
  std::vector<TNodeTrie*> d_trieStack;
  std::vector<std::map<TNode, TNodeTrie>::iterator> d_iterStack;
  size_t d_numPositions = 0;
  std::map<size_t, size_t> d_positionVar;
  std::map<size_t, TNode> d_positionTerm;
  std::map<size_t, size_t> d_boundVars;
  std::map<size_t, TNode> d_addedConstraint;
  std::map<size_t, size_t> d_addedConstraintVar;
  std::map<size_t, size_t>::iterator d_bindingPos;
  bool d_inBinding = false;
  std::map<size_t, Node> d_groundValue;
};

}  // namespace tovra::internal::theory::quantifiers

#endif
