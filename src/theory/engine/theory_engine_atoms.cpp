// Lemma atoms: a theory that sends a lemma with SEND_ATOMS learns the
// value of each equality of the lemma in the form in which the lemma
// states it, at once or when the SAT solver asserts its normal form.
#include <unordered_set>
#include <vector>

#include "expr/node_visitor.h"
#include "options/options.h"
#include "prop/prop_engine.h"
#include "smt/env.h"
#include "theory/theory.h"
#include "theory/engine/theory_engine.h"

namespace tovra::internal {

using namespace theory;

namespace {

/**
 * Collects the atoms of a formula that belong to a theory other than the
 * Boolean one, in post-order; non-Boolean terms are not entered.
 */
class AtomsCollect
{
 public:
  bool alreadyVisited(TNode current, TNode parent)
  {
    return d_visited.count(current) != 0 || !current.getType().isBoolean();
  }
  void visit(TNode current, TNode parent)
  {
    // The type-based owner, whatever the solver's own theory-of mode.
    if (Theory::theoryOf(current, options::TheoryOfMode::Type, THEORY_UF)
        != THEORY_BOOL)
    {
      d_atoms.push_back(current);
    }
    d_visited.insert(current);
  }
  void start(TNode node) {}
  void done(TNode node) {}
  const std::vector<TNode>& getAtoms() const { return d_atoms; }

 private:
  std::vector<TNode> d_atoms;
  std::unordered_set<TNode> d_visited;
};

}  // namespace

void TheoryEngine::ensureLemmaAtoms(TNode n, TheoryId from)
{
  AtomsCollect collect;
  NodeVisitor<AtomsCollect>::run(collect, n);
  ensureLemmaAtoms(collect.getAtoms(), from);
}

void TheoryEngine::ensureLemmaAtoms(const std::vector<TNode>& atoms,
                                    TheoryId from)
{
  // A module's lemma: there is no theory to tell.
  if (from >= THEORY_SAT_SOLVER)
  {
    return;
  }
  for (TNode atom : atoms)
  {
    if (atom.getKind() != kind::EQUAL)
    {
      continue;
    }
    Node eq = atom[1] < atom[0] ? atom[1].eqNode(atom[0]) : Node(atom);
    Node eqNormalized = rewrite(atom);
    if (eqNormalized.isConst())
    {
      if (eqNormalized.getConst<bool>())
      {
        assertToTheory(eq, eqNormalized, from, THEORY_SAT_SOLVER);
      }
      else
      {
        assertToTheory(eq.notNode(),
                       eqNormalized.notNode(),
                       from,
                       THEORY_SAT_SOLVER);
      }
      continue;
    }
    if (eqNormalized.getKind() != kind::EQUAL)
    {
      continue;
    }
    // Only the sides were swapped: use the form the SAT solver asserts.
    if (eqNormalized[0] == eq[1] && eqNormalized[1] == eq[0])
    {
      eq = eqNormalized;
    }
    bool value;
    if (d_propEngine->isSatLiteral(eqNormalized)
        && d_propEngine->hasValue(eqNormalized, value))
    {
      if (value)
      {
        assertToTheory(eq, eqNormalized, from, THEORY_SAT_SOLVER);
      }
      else
      {
        assertToTheory(eq.notNode(),
                       eqNormalized.notNode(),
                       from,
                       THEORY_SAT_SOLVER);
      }
      continue;
    }
    if (eq != eqNormalized || d_env.theoryOf(eq) != from)
    {
      d_atomRequests.add(eqNormalized, eq, from);
    }
  }
}

}  // namespace tovra::internal
