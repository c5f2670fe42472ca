// Test doubles of the theory engine and the propositional engine: the
// tests link fake_engines.cpp (the propositional engine) and
// fake_theory_engine.cpp (the theory engine) in place of their
// implementations. What the engines are sent is recorded here, and the
// answers they give are set here.
#ifndef TOVRA__TEST__UNIT__THEORY__FAKE_ENGINES_H
#define TOVRA__TEST__UNIT__THEORY__FAKE_ENGINES_H

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "expr/node.h"
#include "proof/trust_node.h"
#include "theory/equality_status.h"
#include "theory/incomplete_id.h"
#include "theory/inference_id.h"
#include "theory/lemma_property.h"
#include "theory/theory_id.h"

namespace tovra::internal {

namespace theory {
class TheoryModel;
}

namespace test {

struct FakeEngines
{
  struct Sent
  {
    TrustNode d_node;
    theory::InferenceId d_id;
    theory::LemmaProperty d_property;
    theory::TheoryId d_from;
  };

  /* What the engines were sent. */

  std::vector<Sent> d_conflicts;
  std::vector<Sent> d_lemmas;
  /** What the propositional engine was asked to assert; no sender. */
  std::vector<Sent> d_assertedLemmas;
  std::vector<std::pair<Node, theory::TheoryId>> d_propagations;
  std::vector<Node> d_lemmaAtoms;
  std::vector<std::pair<theory::TheoryId, theory::IncompleteId>>
      d_modelUnsound;
  std::vector<std::pair<theory::TheoryId, theory::IncompleteId>>
      d_refutationUnsound;
  std::vector<std::pair<Node, bool>> d_phases;
  std::vector<Node> d_ensured;

  /* What the engines answer. */

  /** The answer of every propagation. */
  bool d_propagateAnswer = true;
  /** Keyed by the ordered pair; EQUALITY_UNKNOWN for the others. */
  std::map<std::pair<Node, Node>, theory::EqualityStatus> d_statuses;
  /** Variables that may not be eliminated. */
  std::set<Node> d_noElimination;
  /** The SAT assignment of atoms; others are unassigned. */
  std::map<Node, bool> d_satValues;
  /**
   * Atoms with a SAT literal; ensureLiteral adds to them. The Boolean
   * variables among them are the propositional engine's.
   */
  std::set<Node> d_satLiterals;
  /** The theory engine's model; not owned. */
  theory::TheoryModel* d_model = nullptr;
  /** The SAT solver's decisions, order heap and learned input literals. */
  std::vector<Node> d_decisions;
  std::vector<Node> d_orderHeap;
  std::vector<Node> d_learnedInputLiterals;

  void setStatus(TNode a, TNode b, theory::EqualityStatus s)
  {
    d_statuses[std::make_pair(Node(a), Node(b))] = s;
    d_statuses[std::make_pair(Node(b), Node(a))] = s;
  }
};

/** The one record of the fakes; tests reset it in their fixture. */
FakeEngines& fakeEngines();

}  // namespace test
}  // namespace tovra::internal

#endif
