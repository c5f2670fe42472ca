// Model services, incompleteness records and entailment checks of the
// theory engine.
#include <sstream>

#include "expr/node_manager.h"
#include "options/options.h"
#include "smt/env.h"
#include "theory/engine/combination_engine.h"
#include "theory/engine/relevance_manager.h"
#include "theory/logic_info.h"
#include "theory/engine/shared_solver.h"
#include "theory/engine/theory_engine.h"
#include "theory/theory_model.h"
#include "util/exception.h"
#include "util/fatal_stream.h"

namespace tovra::internal {

using namespace theory;

namespace {

/** Names no theory: it prints as "UNKNOWN_THEORY". */
constexpr TheoryId s_noTheory = static_cast<TheoryId>(THEORY_SAT_SOLVER + 1);

}  // namespace

TheoryModel* TheoryEngine::getModel() { return d_tc->getModel(); }

bool TheoryEngine::buildModel() { return d_tc->buildModel(); }

TheoryModel* TheoryEngine::getBuiltModel()
{
  AlwaysAssert(options().smt.produceModels) << "options().smt.produceModels";
  return d_tc->buildModel() ? d_tc->getModel() : nullptr;
}

Node TheoryEngine::getCandidateModelValue(TNode var)
{
  if (var.isConst())
  {
    return var;
  }
  TheoryId tid = d_env.theoryOf(var.getType());
  return d_theoryTable[tid]->getCandidateModelValue(var);
}

EqualityStatus TheoryEngine::getEqualityStatus(TNode a, TNode b)
{
  return d_sharedSolver->getEqualityStatus(a, b);
}

void TheoryEngine::getDifficultyMap(std::map<Node, Node>& dmap,
                                    bool includeLemmas)
{
  if (d_relManager != nullptr)
  {
    d_relManager->getDifficultyMap(dmap, includeLemmas);
  }
}

std::unordered_set<Node> TheoryEngine::getRelevantAssertions(bool& success)
{
  if (d_relManager == nullptr)
  {
    success = false;
    return {};
  }
  std::unordered_set<TNode> rel = d_relManager->getRelevantAssertions(success);
  return std::unordered_set<Node>(rel.begin(), rel.end());
}

void TheoryEngine::setModelUnsound(TheoryId theory, IncompleteId id)
{
  d_modelUnsound = true;
  d_modelUnsoundTheory = theory;
  d_modelUnsoundId = id;
}

void TheoryEngine::setModelUnsound(IncompleteId id)
{
  setModelUnsound(s_noTheory, id);
}

void TheoryEngine::setRefutationUnsound(TheoryId theory, IncompleteId id)
{
  d_refutationUnsound = true;
  d_refutationUnsoundTheory = theory;
  d_refutationUnsoundId = id;
}

void TheoryEngine::setRefutationUnsound(IncompleteId id)
{
  setRefutationUnsound(s_noTheory, id);
}

void TheoryEngine::checkTheoryAssertionsWithModel(bool hardFailure)
{
  TheoryModel* m = getModel();
  std::stringstream failures;
  bool failed = false;
  std::unordered_set<Node> relevant;
  bool filter = false;
  if (d_relManager != nullptr)
  {
    relevant = getRelevantAssertions(filter);
  }
  for (TheoryId id = THEORY_BUILTIN; id < THEORY_SAT_SOLVER; ++id)
  {
    Theory* t = d_theoryTable[id].get();
    if (t == nullptr || !isTheoryEnabled(id))
    {
      continue;
    }
    for (AssertionIterator it = t->factsBegin(); it != t->factsEnd(); ++it)
    {
      Node fact = it->d_assertion;
      if (filter && relevant.find(fact) == relevant.end())
      {
        continue;
      }
      Node value = m->getValue(fact);
      if (value == d_true)
      {
        continue;
      }
      std::stringstream report;
      for (const Node& child : fact)
      {
        report << "getValue(" << child << "): " << m->getValue(child)
               << std::endl;
      }
      report << " " << id << " has an asserted fact that"
             << (value == d_false ? " the model doesn't satisfy."
                                  : " the model may not satisfy.")
             << std::endl
             << "The fact: " << fact << std::endl
             << "Model value: " << value << std::endl;
      if (!hardFailure)
      {
        continue;
      }
      if (value == d_false)
      {
        failures << report.str();
        failed = true;
      }
      else
      {
        warning() << report.str();
      }
    }
  }
  // A failed check is reported to the caller, not fatal: the process that
  // hosts the library goes on.
  if (failed)
  {
    throw Exception("Internal error detected " + failures.str());
  }
}

std::pair<bool, Node> TheoryEngine::entailmentCheck(options::TheoryOfMode mode,
                                                    TNode lit)
{
  // An explicit stack: formulas may be nested as deep as terms are. Each
  // frame asks for the entailment of the literals of its formula in turn
  // and combines their answers, which come back through result.
  enum class Shape
  {
    CONJUNCTION,
    DISJUNCTION,
    CONDITIONAL
  };
  struct Frame
  {
    Node d_lit;
    Shape d_shape;
    /** The children to check, in order, for the connectives. */
    std::vector<Node> d_children;
    size_t d_next = 0;
    std::vector<Node> d_exps;
    /** For an ITE or a Boolean equality: the branch tried, 0 or 1. */
    int d_r = 0;
    /** Whether the condition of branch d_r is entailed. */
    bool d_condDone = false;
  };
  const std::pair<bool, Node> notEntailed(false, Node::null());
  std::pair<bool, Node> result = notEntailed;
  std::vector<Frame> stack;
  // Pushes a frame for l, or answers l at once when it is a theory atom.
  auto start = [&](const Node& l) {
    bool pol = l.getKind() != kind::NOT;
    Node atom = pol ? l : l[0];
    Kind k = atom.getKind();
    Frame fr;
    fr.d_lit = l;
    if (k == kind::AND || k == kind::OR || k == kind::IMPLIES)
    {
      // By De Morgan: not (a and b) is (not a) or (not b), a disjunction;
      // not (a or b) is (not a) and (not b), and not (a => b) is a and
      // (not b), conjunctions.
      fr.d_shape = (k == kind::AND) == pol ? Shape::CONJUNCTION
                                           : Shape::DISJUNCTION;
      for (size_t i = 0, n = atom.getNumChildren(); i < n; ++i)
      {
        bool negate = k == kind::IMPLIES ? (pol ? i == 0 : i == 1) : !pol;
        fr.d_children.push_back(negate ? atom[i].negate() : Node(atom[i]));
      }
      stack.push_back(std::move(fr));
      return;
    }
    if (k == kind::ITE || (k == kind::EQUAL && atom[0].getType().isBoolean()))
    {
      fr.d_shape = Shape::CONDITIONAL;
      stack.push_back(std::move(fr));
      return;
    }
    TheoryId tid = Theory::theoryOf(atom, mode, THEORY_UF);
    result = d_theoryTable[tid]->entailmentCheck(l);
  };
  start(lit);
  // Whether the top frame waits for the answer of a child.
  std::vector<bool> waiting;
  waiting.resize(stack.size(), false);
  while (!stack.empty())
  {
    Frame& fr = stack.back();
    bool answered = waiting.back();
    waiting.back() = false;
    std::pair<bool, Node> answer = result;
    Node next;
    if (fr.d_shape != Shape::CONDITIONAL)
    {
      bool conj = fr.d_shape == Shape::CONJUNCTION;
      if (answered)
      {
        if (conj && !answer.first)
        {
          result = notEntailed;
          stack.pop_back();
          waiting.pop_back();
          continue;
        }
        if (!conj && answer.first)
        {
          result = answer;
          stack.pop_back();
          waiting.pop_back();
          continue;
        }
        if (conj)
        {
          fr.d_exps.push_back(answer.second);
        }
      }
      if (fr.d_next == fr.d_children.size())
      {
        result = conj ? std::make_pair(true, nodeManager()->mkAnd(fr.d_exps))
                      : notEntailed;
        stack.pop_back();
        waiting.pop_back();
        continue;
      }
      next = fr.d_children[fr.d_next++];
    }
    else
    {
      bool pol = fr.d_lit.getKind() != kind::NOT;
      Node atom = pol ? fr.d_lit : fr.d_lit[0];
      if (answered && !fr.d_condDone)
      {
        if (answer.first)
        {
          // The condition of branch d_r holds: check the second literal.
          fr.d_condDone = true;
          fr.d_exps.push_back(answer.second);
          if (atom.getKind() == kind::ITE)
          {
            next = fr.d_r == 0 ? atom[1] : atom[2];
            next = pol ? next : next.negate();
          }
          else
          {
            // A positive equality needs the second side with the value of
            // the first, a negative one the opposite value.
            next = (pol == (fr.d_r == 0)) ? Node(atom[1]) : atom[1].negate();
          }
        }
        else if (++fr.d_r == 2)
        {
          result = notEntailed;
          stack.pop_back();
          waiting.pop_back();
          continue;
        }
      }
      else if (answered)
      {
        result = answer.first
                     ? std::make_pair(
                         true,
                         nodeManager()->mkAnd(std::vector<Node>{
                             fr.d_exps[0], answer.second}))
                     : notEntailed;
        stack.pop_back();
        waiting.pop_back();
        continue;
      }
      if (next.isNull())
      {
        next = fr.d_r == 0 ? Node(atom[0]) : atom[0].negate();
      }
    }
    waiting.back() = true;
    size_t depth = stack.size();
    start(next);
    if (stack.size() > depth)
    {
      waiting.push_back(false);
    }
  }
  return result;
}

}  // namespace tovra::internal
