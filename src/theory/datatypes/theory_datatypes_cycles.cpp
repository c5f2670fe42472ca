// The checks that congruence closure does not make: no inductive value is
// a proper part of itself, and codatatype classes whose unfoldings are one
// infinite value are equal.
#include <map>
#include <set>
#include <unordered_map>

#include "expr/node_manager.h"
#include "options/options.h"
#include "theory/datatypes/constructor_graph.h"
#include "theory/datatypes/theory_datatypes.h"
#include "theory/ee/equality_engine.h"
#include "theory/ee/equality_engine_iterator.h"

namespace tovra::internal::theory::datatypes {

namespace {

/** Whether a class of type tn can be part of an inductive cycle. */
bool isInductive(const TypeNode& tn)
{
  return tn.isDatatype() && !tn.isCodatatype();
}

}  // namespace

void TheoryDatatypes::checkCycles()
{
  std::vector<Node> cdtEqc;
  std::map<TNode, bool> onPath;
  std::map<TNode, bool> finished;
  std::vector<Node> explanation;
  bool cyclic = options().datatypes.dtCyclic;
  for (eq::EqClassesIterator it(d_equalityEngine); !it.isFinished(); ++it)
  {
    Node e = *it;
    TypeNode tn = e.getType();
    if (!tn.isDatatype())
    {
      continue;
    }
    if (tn.isCodatatype())
    {
      cdtEqc.push_back(e);
      continue;
    }
    if (!cyclic)
    {
      continue;
    }
    Node c = searchForCycle(e, onPath, finished, explanation);
    if (!c.isNull() && c != e)
    {
      // A cycle below e that does not pass through it: report that one.
      onPath.clear();
      finished.clear();
      explanation.clear();
      c = searchForCycle(c, onPath, finished, explanation);
    }
    if (!c.isNull())
    {
      d_dtInferMgr.sendDtConflict(explanation, InferenceId::DATATYPES_CYCLE);
      return;
    }
  }
  if (cdtEqc.size() >= 2 && options().datatypes.cdtBisimilar)
  {
    separateBisimilar(cdtEqc);
  }
}

Node TheoryDatatypes::searchForCycle(TNode start,
                                     std::map<TNode, bool>& onPath,
                                     std::map<TNode, bool>& finished,
                                     std::vector<Node>& explanation)
{
  // A depth-first search with an explicit stack: classes may be chained as
  // deep as the input. Only inductive classes are entered: a path through
  // a codatatype value may come back to where it started.
  TNode target = getRepresentative(start);
  struct Frame
  {
    TNode d_term;
    TNode d_rep;
    TNode d_cons;
    size_t d_next;
  };
  std::vector<Frame> stack;
  bool pending = false;
  // Enters term: its result at once, or a new frame (pending).
  auto visit = [&](TNode term, bool isStart) -> Node {
    pending = false;
    TNode r = getRepresentative(term);
    if (!isStart && r == target)
    {
      if (term != r)
      {
        explanation.push_back(term.eqNode(r));
      }
      return target;
    }
    if (!isInductive(r.getType()) || finished.find(r) != finished.end())
    {
      return Node::null();
    }
    if (onPath.find(r) != onPath.end())
    {
      return r;
    }
    onPath[r] = true;
    stack.push_back(Frame{term, r, getEqcConstructor(r), 0});
    pending = true;
    return Node::null();
  };
  Node result = visit(start, true);
  while (!stack.empty())
  {
    Frame& f = stack.back();
    if (!pending)
    {
      if (result == target)
      {
        if (f.d_term != f.d_cons)
        {
          explanation.push_back(f.d_term.eqNode(f.d_cons));
        }
        stack.pop_back();
        continue;
      }
      if (!result.isNull())
      {
        stack.pop_back();
        continue;
      }
    }
    if (f.d_cons.getKind() == kind::APPLY_CONSTRUCTOR
        && f.d_next < f.d_cons.getNumChildren())
    {
      TNode a = f.d_cons[f.d_next++];
      result = visit(a, false);
      continue;
    }
    finished[f.d_rep] = true;
    onPath.erase(f.d_rep);
    stack.pop_back();
    result = Node::null();
    pending = false;
  }
  return result;
}

void TheoryDatatypes::separateBisimilar(const std::vector<Node>& cdtEqc)
{
  // The graph of the classes reachable from codatatype classes through
  // constructor terms: a class with a constructor term is an application
  // of its operator to its arguments' classes; any other is a leaf that
  // equals only itself. Its coarsest bisimulation groups the codatatype
  // classes whose unfoldings are one value.
  ConstructorGraph g;
  std::unordered_map<Node, uint32_t> vertex;
  std::vector<Node> reps;
  std::vector<Node> cons;
  std::vector<Node> visit;
  auto vertexOf = [&](const Node& r) {
    auto it = vertex.find(r);
    if (it != vertex.end())
    {
      return it->second;
    }
    Node k = r.getType().isDatatype() ? Node(getEqcConstructor(r)) : r;
    uint32_t v = k.getKind() == kind::APPLY_CONSTRUCTOR
                     ? g.addApplication(k.getOperator(), r.getType(),
                                        r.getType().isCodatatype())
                     : g.addLeaf(r);
    vertex[r] = v;
    reps.push_back(r);
    cons.push_back(k);
    if (k.getKind() == kind::APPLY_CONSTRUCTOR)
    {
      visit.push_back(r);
    }
    return v;
  };
  for (const Node& e : cdtEqc)
  {
    vertexOf(e);
  }
  while (!visit.empty())
  {
    Node r = visit.back();
    visit.pop_back();
    uint32_t v = vertex[r];
    // A copy: vertexOf grows the vectors.
    Node k = cons[v];
    for (const Node& a : k)
    {
      g.addArgument(v, vertexOf(getRepresentative(a)));
    }
  }
  g.computeBisimulation();
  std::map<uint32_t, std::vector<Node>> blocks;
  for (const Node& e : cdtEqc)
  {
    blocks[g.getBlock(vertex[e])].push_back(e);
  }
  // The definitions that one class contributes to an unfolding: its
  // constructor term, and each argument in its argument's class.
  auto addDefinition = [&](uint32_t v, std::vector<Node>& exp) {
    const Node& r = reps[v];
    const Node& k = cons[v];
    if (r != k)
    {
      exp.push_back(r.eqNode(k));
    }
    for (const Node& a : k)
    {
      Node ra = getRepresentative(a);
      if (ra != a)
      {
        exp.push_back(ra.eqNode(a));
      }
    }
  };
  // Each equality is explained by the joint unfolding of its two classes,
  // pair by pair until the pairs meet in one class. Where that would cost
  // more than a few walks of the whole graph, the remaining equalities of
  // a block are explained by the unfolding of all its members at once.
  size_t budget = 16 * g.getNumNodes() + 1024;
  NodeManager* nm = nodeManager();
  for (const auto& [b, members] : blocks)
  {
    if (members.size() < 2)
    {
      continue;
    }
    Node blockExp;
    for (size_t j = 1; j < members.size(); ++j)
    {
      std::vector<Node> exp;
      std::vector<std::pair<uint32_t, uint32_t>> stack{
          {vertex[members[0]], vertex[members[j]]}};
      std::set<std::pair<uint32_t, uint32_t>> seen{stack[0]};
      while (!stack.empty() && budget > 0)
      {
        auto [u, w] = stack.back();
        stack.pop_back();
        --budget;
        if (u == w)
        {
          continue;
        }
        addDefinition(u, exp);
        addDefinition(w, exp);
        const std::vector<uint32_t>& ua = g.getArguments(u);
        const std::vector<uint32_t>& wa = g.getArguments(w);
        for (size_t i = 0; i < ua.size(); ++i)
        {
          if (seen.emplace(ua[i], wa[i]).second)
          {
            stack.emplace_back(ua[i], wa[i]);
          }
        }
      }
      Node expn;
      if (stack.empty())
      {
        std::set<Node> unique;
        std::vector<Node> lits;
        for (const Node& e : exp)
        {
          if (unique.insert(e).second)
          {
            lits.push_back(e);
          }
        }
        expn = lits.empty() ? d_true : nm->mkAnd(lits);
      }
      else
      {
        if (blockExp.isNull())
        {
          std::vector<Node> all;
          std::vector<uint32_t> visit;
          std::vector<bool> reached(g.getNumNodes(), false);
          for (const Node& m : members)
          {
            visit.push_back(vertex[m]);
            reached[vertex[m]] = true;
          }
          while (!visit.empty())
          {
            uint32_t v = visit.back();
            visit.pop_back();
            addDefinition(v, all);
            for (uint32_t a : g.getArguments(v))
            {
              if (g.isApplication(a) && !reached[a])
              {
                reached[a] = true;
                visit.push_back(a);
              }
            }
          }
          blockExp = all.empty() ? d_true : nm->mkAnd(all);
        }
        expn = blockExp;
      }
      d_dtInferMgr.addPendingInference(members[0].eqNode(members[j]),
                                       InferenceId::DATATYPES_BISIMILAR,
                                       expn);
    }
  }
}

}  // namespace tovra::internal::theory::datatypes
