#include "preprocessing/util/ite_simplifier.h"

#include <algorithm>
#include <iterator>

#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "options/theory_of_mode.h"
#include "smt/env.h"
#include "theory/theory.h"
#include "util/rational.h"
#include "util/statistics_registry.h"

namespace tovra::internal::preprocessing::util {

namespace {

/** A rebuilt term of n's kind (operator first) over the given children. */
Node rebuild(NodeManager* nm, TNode n, const std::vector<Node>& children)
{
  NodeBuilder nb(nm, n.getKind());
  if (n.getMetaKind() == kind::metakind::PARAMETERIZED)
  {
    nb << n.getOperator();
  }
  for (const Node& c : children)
  {
    nb << c;
  }
  return nb.constructNode();
}

}  // namespace

void iteTreeSearch(Node e, int depth, IteTreeSearchData& search)
{
  std::vector<std::pair<Node, int>> stack{{e, depth}};
  while (!stack.empty())
  {
    auto [cur, d] = stack.back();
    stack.pop_back();
    if (search.maxDepth >= 0 && d > search.maxDepth)
    {
      search.failure = true;
    }
    if (search.failure)
    {
      return;
    }
    if (!search.visited.insert(cur).second)
    {
      continue;
    }
    if (cur.isConst())
    {
      search.constants.insert(cur);
      if (search.maxConstants >= 0
          && search.constants.size() > static_cast<size_t>(search.maxConstants))
      {
        search.failure = true;
      }
    }
    else if (cur.getKind() == kind::ITE)
    {
      // The then-branch first; the condition is not searched.
      stack.emplace_back(cur[2], d + 1);
      stack.emplace_back(cur[1], d + 1);
    }
    else
    {
      search.nonConstants.insert(cur);
      if (search.maxNonConstants >= 0
          && search.nonConstants.size()
                 > static_cast<size_t>(search.maxNonConstants))
      {
        search.failure = true;
      }
    }
  }
}

ITESimplifier::Statistics::Statistics(StatisticsRegistry& reg)
    : d_maxNonConstantsFolded(
        reg.registerInt("ite-simp::maxNonConstantsFolded", true)),
      d_unexpected(reg.registerInt("ite-simp::unexpected", true)),
      d_unsimplified(reg.registerInt("ite-simp::unsimplified", true)),
      d_exactMatchFold(reg.registerInt("ite-simp::exactMatchFold", true)),
      d_binaryPredFold(reg.registerInt("ite-simp::binaryPredFold", true)),
      d_specialEqualityFolds(
          reg.registerInt("ite-simp::specialEqualityFolds", true)),
      d_simpITEVisits(reg.registerInt("ite-simp::simpITE.visits", true)),
      d_inSmaller(reg.registerStat<HistogramStat<uint32_t>>(
          "ite-simp::inSmaller", true))
{
}

ITESimplifier::ITESimplifier(Env& env, ContainsTermITEVisitor* containsVisitor)
    : EnvObj(env),
      d_containsVisitor(containsVisitor),
      d_citeEqConstApplications(0),
      d_statistics(env.getStatisticsRegistry())
{
  d_true = nodeManager()->mkConst(true);
  d_false = nodeManager()->mkConst(false);
}

ITESimplifier::~ITESimplifier() { clearSimpITECaches(); }

bool ITESimplifier::doneALotOfWorkHeuristic() const
{
  verbose(2) << "d_citeEqConstApplications size " << d_citeEqConstApplications
             << std::endl;
  return d_citeEqConstApplications > 1000;
}

void ITESimplifier::clearSimpITECaches()
{
  verbose(2) << "clear ite caches " << std::endl;
  d_citeEqConstApplications = 0;
  d_constantLeaves.clear();
  d_allocatedConstantLeaves.clear();
  d_termITEHeight.clear();
  d_constantIteEqualsConstantCache.clear();
  d_replaceOverCache.clear();
  d_replaceOverTermIteCache.clear();
  d_simpITECache.clear();
  d_simpVars.clear();
  d_simpConstCache.clear();
  d_leavesConstCache.clear();
  d_simpContextCache.clear();
}

Node ITESimplifier::simpITE(TNode assertion)
{
  NodeManager* nm = nodeManager();
  std::vector<preprocess_stack_element> stack;
  stack.emplace_back(assertion);
  while (!stack.empty())
  {
    preprocess_stack_element& top = stack.back();
    TNode current = top.d_node;
    if (current.getNumChildren() == 0
        || (d_env.theoryOf(current) != theory::THEORY_BOOL
            && !d_containsVisitor->containsTermITE(current)))
    {
      d_simpITECache[current] = current;
      ++d_statistics.d_simpITEVisits;
      stack.pop_back();
      continue;
    }
    if (d_simpITECache.find(current) != d_simpITECache.end())
    {
      stack.pop_back();
      continue;
    }
    if (top.d_childrenAdded)
    {
      std::vector<Node> children;
      for (TNode c : current)
      {
        children.push_back(d_simpITECache[c]);
      }
      Node result = rebuild(nm, current, children);
      if (d_env.theoryOf(result) != theory::THEORY_BOOL
          && result.getType(false).isBoolean())
      {
        result = simpITEAtom(result);
      }
      result = rewrite(result);
      d_simpITECache[current] = result;
      ++d_statistics.d_simpITEVisits;
      stack.pop_back();
      continue;
    }
    top.d_childrenAdded = true;
    for (TNode c : current)
    {
      if (d_simpITECache.find(c) == d_simpITECache.end())
      {
        stack.emplace_back(c);
      }
    }
  }
  return d_simpITECache[assertion];
}

Node ITESimplifier::simpITEAtom(TNode atom)
{
  Node attempt = transformAtom(atom);
  if (!attempt.isNull())
  {
    return rewrite(attempt);
  }
  if (leavesAreConst(atom, d_env.theoryOf(atom)))
  {
    d_simpContextCache.clear();
    Node iteNode;
    Node simpVar;
    Node context = createSimpContext(atom, iteNode, simpVar);
    if (!context.isNull())
    {
      if (iteNode.isNull())
      {
        ++d_statistics.d_unexpected;
        return rewrite(context);
      }
      Node res = simpConstants(context, iteNode, simpVar);
      if (!res.isNull())
      {
        ++d_statistics.d_unexpected;
        return res;
      }
    }
  }
  ++d_statistics.d_unsimplified;
  return atom;
}

bool ITESimplifier::isConstantIte(TNode e)
{
  if (e.isConst())
  {
    return true;
  }
  if (e.getKind() == kind::ITE && !e.getType(false).isBoolean())
  {
    return computeConstantLeaves(e) != nullptr;
  }
  return false;
}

std::vector<Node>* ITESimplifier::computeConstantLeaves(TNode ite)
{
  auto store = [this](TNode n, std::vector<Node>* leaves) {
    d_constantLeaves[n] = leaves;
    return leaves;
  };
  auto allocate = [this]() {
    d_allocatedConstantLeaves.push_back(std::make_unique<std::vector<Node>>());
    return d_allocatedConstantLeaves.back().get();
  };
  std::vector<TNode> stack{ite};
  while (!stack.empty())
  {
    TNode n = stack.back();
    if (d_constantLeaves.find(n) != d_constantLeaves.end())
    {
      stack.pop_back();
      continue;
    }
    TNode t = n[1];
    TNode e = n[2];
    if (t.isConst() && e.isConst())
    {
      std::vector<Node>* leaves = allocate();
      bool tFirst = t.getId() <= e.getId();
      leaves->push_back(tFirst ? t : e);
      leaves->push_back(tFirst ? e : t);
      store(n, leaves);
      stack.pop_back();
      continue;
    }
    if (!(t.isConst() || t.getKind() == kind::ITE)
        || !(e.isConst() || e.getKind() == kind::ITE))
    {
      store(n, nullptr);
      stack.pop_back();
      continue;
    }
    TNode a = t.isConst() ? e : t;
    TNode b = t.isConst() ? t : e;
    auto ita = d_constantLeaves.find(a);
    if (ita == d_constantLeaves.end())
    {
      stack.push_back(a);
      continue;
    }
    if (ita->second == nullptr)
    {
      store(n, nullptr);
      stack.pop_back();
      continue;
    }
    std::vector<Node> single;
    const std::vector<Node>* bLeaves = &single;
    if (b.getKind() == kind::ITE)
    {
      auto itb = d_constantLeaves.find(b);
      if (itb == d_constantLeaves.end())
      {
        stack.push_back(b);
        continue;
      }
      if (itb->second == nullptr)
      {
        store(n, nullptr);
        stack.pop_back();
        continue;
      }
      bLeaves = itb->second;
    }
    else
    {
      single.push_back(b);
    }
    std::vector<Node>* leaves = allocate();
    std::set_union(ita->second->begin(),
                   ita->second->end(),
                   bLeaves->begin(),
                   bLeaves->end(),
                   std::back_inserter(*leaves));
    store(n, leaves);
    stack.pop_back();
  }
  return d_constantLeaves[ite];
}

Node ITESimplifier::constantIteEqualsConstant(TNode cite, TNode constant)
{
  if (cite.isConst())
  {
    return cite == constant ? d_true : d_false;
  }
  auto cached = d_constantIteEqualsConstantCache.find(NodePair(cite, constant));
  if (cached != d_constantIteEqualsConstantCache.end())
  {
    return cached->second;
  }
  // Frames of constant ITEs whose formula is being built; a frame counts as
  // one computation when it is first met.
  struct Frame
  {
    TNode d_cite;
    bool d_counted;
  };
  auto valueOf = [this, &constant](TNode c, Node& v) {
    if (c.isConst())
    {
      v = c == constant ? d_true : d_false;
      return true;
    }
    auto it = d_constantIteEqualsConstantCache.find(NodePair(c, constant));
    if (it == d_constantIteEqualsConstantCache.end())
    {
      return false;
    }
    v = it->second;
    return true;
  };
  std::vector<Frame> stack{{cite, false}};
  while (!stack.empty())
  {
    Frame& f = stack.back();
    TNode n = f.d_cite;
    NodePair key(n, constant);
    Node done;
    if (valueOf(n, done))
    {
      stack.pop_back();
      continue;
    }
    if (!f.d_counted)
    {
      f.d_counted = true;
      ++d_citeEqConstApplications;
      std::vector<Node>* leaves = computeConstantLeaves(n);
      auto pos = std::lower_bound(leaves->begin(), leaves->end(), constant);
      if (pos == leaves->end() || *pos != constant)
      {
        d_constantIteEqualsConstantCache[key] = d_false;
        stack.pop_back();
        continue;
      }
      if (leaves->size() == 1)
      {
        d_constantIteEqualsConstantCache[key] = d_true;
        stack.pop_back();
        continue;
      }
    }
    Node tEq, eEq;
    if (!valueOf(n[1], tEq))
    {
      stack.push_back(Frame{n[1], false});
      continue;
    }
    if (!valueOf(n[2], eEq))
    {
      stack.push_back(Frame{n[2], false});
      continue;
    }
    d_constantIteEqualsConstantCache[key] =
        nodeManager()->mkNode(kind::ITE, {n[0], tEq, eEq});
    stack.pop_back();
  }
  return d_constantIteEqualsConstantCache[NodePair(cite, constant)];
}

Node ITESimplifier::intersectConstantIte(TNode lcite, TNode rcite)
{
  if (lcite.isConst() || rcite.isConst())
  {
    TNode constant = lcite.isConst() ? lcite : rcite;
    TNode other = lcite.isConst() ? rcite : lcite;
    d_statistics.d_inSmaller << 1;
    return constantIteEqualsConstant(other, constant);
  }
  std::vector<Node>* lLeaves = computeConstantLeaves(lcite);
  std::vector<Node>* rLeaves = computeConstantLeaves(rcite);
  uint32_t smaller = static_cast<uint32_t>(
      std::min(lLeaves->size(), rLeaves->size()));
  d_statistics.d_inSmaller << smaller;
  std::vector<Node> intersection;
  std::set_intersection(lLeaves->begin(),
                        lLeaves->end(),
                        rLeaves->begin(),
                        rLeaves->end(),
                        std::back_inserter(intersection));
  if (intersection.empty())
  {
    return d_false;
  }
  NodeManager* nm = nodeManager();
  NodeBuilder nb(nm, kind::OR);
  for (const Node& c : intersection)
  {
    nb << nm->mkNode(kind::AND,
                     {constantIteEqualsConstant(lcite, c),
                      constantIteEqualsConstant(rcite, c)});
  }
  if (nb.getNumChildren() < 2)
  {
    return nb[0];
  }
  return nb.constructNode();
}

Node ITESimplifier::attemptConstantRemoval(TNode atom)
{
  if (atom.getKind() == kind::EQUAL && isConstantIte(atom[0])
      && isConstantIte(atom[1]))
  {
    return intersectConstantIte(atom[0], atom[1]);
  }
  return Node::null();
}

Node ITESimplifier::transformAtom(TNode atom)
{
  if (d_containsVisitor->containsTermITE(atom))
  {
    return attemptConstantRemoval(atom);
  }
  if (atom.getKind() == kind::EQUAL && atom[0].isConst() && atom[1].isConst())
  {
    return nodeManager()->mkConst(atom[0] == atom[1]);
  }
  return Node::null();
}

Node ITESimplifier::attemptEagerRemoval(TNode atom)
{
  if (atom.getKind() != kind::EQUAL)
  {
    return Node::null();
  }
  TNode l = atom[0];
  TNode r = atom[1];
  bool applies = (l.isConst() && r.getKind() == kind::ITE && isConstantIte(r))
                 || (r.isConst() && l.getKind() == kind::ITE
                     && isConstantIte(l));
  if (!applies)
  {
    return Node::null();
  }
  TNode constant = l.isConst() ? l : r;
  TNode cite = l.isConst() ? r : l;
  NodePair key(cite, constant);
  auto it = d_constantIteEqualsConstantCache.find(key);
  if (it != d_constantIteEqualsConstantCache.end())
  {
    return it->second.isConst() ? it->second : Node::null();
  }
  std::vector<Node>* leaves = computeConstantLeaves(cite);
  auto pos = std::lower_bound(leaves->begin(), leaves->end(), Node(constant));
  if (pos == leaves->end() || *pos != constant)
  {
    d_constantIteEqualsConstantCache[key] = d_false;
    return d_false;
  }
  return Node::null();
}

bool ITESimplifier::leavesAreConst(TNode e)
{
  return leavesAreConst(e, d_env.theoryOf(e));
}

bool ITESimplifier::leavesAreConst(TNode e, theory::TheoryId tid)
{
  if (e.isConst())
  {
    return true;
  }
  auto cached = d_leavesConstCache.find(e);
  if (cached != d_leavesConstCache.end())
  {
    return cached->second;
  }
  // Each frame visits its children in order and stops at the first one
  // whose leaves are not all constants.
  struct Frame
  {
    TNode d_node;
    size_t d_next;
    bool d_started;
  };
  std::vector<Frame> stack{{e, 0, false}};
  bool last = true;
  bool awaiting = false;
  while (!stack.empty())
  {
    Frame& f = stack.back();
    TNode n = f.d_node;
    if (!f.d_started)
    {
      f.d_started = true;
      auto it = d_leavesConstCache.find(n);
      if (n.isConst() || it != d_leavesConstCache.end())
      {
        last = n.isConst() || it->second;
        stack.pop_back();
        awaiting = true;
        continue;
      }
      if (!d_containsVisitor->containsTermITE(n)
          && (n.getNumChildren() == 0
              || theory::Theory::theoryOf(
                     n, options::TheoryOfMode::Type, theory::THEORY_UF)
                     != tid))
      {
        d_leavesConstCache[n] = false;
        last = false;
        stack.pop_back();
        awaiting = true;
        continue;
      }
      f.d_next = n.getKind() == kind::ITE ? 1 : 0;
      awaiting = false;
    }
    if (awaiting && !last)
    {
      d_leavesConstCache[n] = false;
      stack.pop_back();
      continue;
    }
    if (f.d_next < n.getNumChildren())
    {
      TNode child = n[f.d_next];
      ++f.d_next;
      stack.push_back(Frame{child, 0, false});
      continue;
    }
    d_leavesConstCache[n] = true;
    last = true;
    awaiting = true;
    stack.pop_back();
  }
  return last;
}

Node ITESimplifier::getSimpVar(TypeNode t)
{
  auto it = d_simpVars.find(t);
  if (it != d_simpVars.end())
  {
    return it->second;
  }
  Node var = nodeManager()->getSkolemManager()->mkDummySkolem("iteSimp", t);
  d_simpVars[t] = var;
  return var;
}

Node ITESimplifier::createSimpContext(TNode c, Node& iteNode, Node& simpVar)
{
  NodeManager* nm = nodeManager();
  struct Frame
  {
    TNode d_node;
    bool d_started;
    std::vector<Node> d_children;
  };
  std::vector<Frame> stack{{c, false, {}}};
  Node result;
  auto deliver = [&stack, &result](Node r) {
    stack.pop_back();
    if (stack.empty())
    {
      result = r;
    }
    else
    {
      stack.back().d_children.push_back(r);
    }
  };
  while (!stack.empty())
  {
    Frame& f = stack.back();
    TNode n = f.d_node;
    if (!f.d_started)
    {
      f.d_started = true;
      auto it = d_simpContextCache.find(n);
      if (it != d_simpContextCache.end())
      {
        deliver(it->second);
        continue;
      }
      if (!d_containsVisitor->containsTermITE(n))
      {
        d_simpContextCache[n] = n;
        deliver(n);
        continue;
      }
      if (n.getKind() == kind::ITE && !n.getType(false).isBoolean())
      {
        if (!iteNode.isNull())
        {
          // A second term ITE: no context; nothing above it gets one.
          return Node::null();
        }
        simpVar = getSimpVar(n.getType(false));
        d_simpContextCache[n] = simpVar;
        iteNode = n;
        deliver(simpVar);
        continue;
      }
    }
    if (f.d_children.size() < n.getNumChildren())
    {
      TNode child = n[f.d_children.size()];
      stack.push_back(Frame{child, false, {}});
      continue;
    }
    Node built = rebuild(nm, n, f.d_children);
    d_simpContextCache[n] = built;
    deliver(built);
  }
  return result;
}

Node ITESimplifier::simpConstants(TNode simpContext,
                                  TNode iteNode,
                                  TNode simpVar)
{
  NodeManager* nm = nodeManager();
  struct Frame
  {
    Node d_context;
    Node d_ite;
    Node d_var;
    bool d_started;
    std::vector<Node> d_results;
  };
  std::vector<Frame> stack{{simpContext, iteNode, simpVar, false, {}}};
  Node result;
  auto deliver = [this, &stack, &result](Node r) {
    Frame& f = stack.back();
    d_simpConstCache[NodePair(f.d_context, f.d_ite)] = r;
    stack.pop_back();
    if (stack.empty())
    {
      result = r;
    }
    else
    {
      stack.back().d_results.push_back(r);
    }
  };
  while (!stack.empty())
  {
    Frame& f = stack.back();
    if (!f.d_started)
    {
      f.d_started = true;
      auto it = d_simpConstCache.find(NodePair(f.d_context, f.d_ite));
      if (it != d_simpConstCache.end())
      {
        Node r = it->second;
        stack.pop_back();
        if (stack.empty())
        {
          result = r;
        }
        else
        {
          stack.back().d_results.push_back(r);
        }
        continue;
      }
      if (f.d_ite.getKind() != kind::ITE)
      {
        if (d_containsVisitor->containsTermITE(f.d_ite))
        {
          // A branch with term ITEs of its own: abstract it again and fold
          // the combined context over its ITE.
          d_simpContextCache.clear();
          Node innerIte;
          Node innerVar;
          Node inner = createSimpContext(f.d_ite, innerIte, innerVar);
          if (inner.isNull() || innerIte.isNull())
          {
            return Node::null();
          }
          Node combined = f.d_context.substitute(TNode(f.d_var), TNode(inner));
          Frame next{combined, innerIte, innerVar, false, {}};
          stack.push_back(std::move(next));
          continue;
        }
        deliver(rewrite(f.d_context.substitute(TNode(f.d_var), TNode(f.d_ite))));
        continue;
      }
    }
    if (f.d_ite.getKind() != kind::ITE)
    {
      // The combined context has been folded.
      deliver(f.d_results[0]);
      continue;
    }
    if (f.d_results.size() < 2)
    {
      Frame next{f.d_context, f.d_ite[1 + f.d_results.size()], f.d_var, false, {}};
      stack.push_back(std::move(next));
      continue;
    }
    deliver(rewrite(
        nm->mkNode(kind::ITE, {f.d_ite[0], f.d_results[0], f.d_results[1]})));
  }
  return result;
}

Node ITESimplifier::attemptLiftEquality(TNode atom)
{
  NodeManager* nm = nodeManager();
  if (atom.getKind() == kind::EQUAL
      && (atom[0].getKind() == kind::ITE) != (atom[1].getKind() == kind::ITE))
  {
    TNode cite = atom[0].getKind() == kind::ITE ? atom[0] : atom[1];
    TNode o = atom[0].getKind() == kind::ITE ? atom[1] : atom[0];
    TNode c = cite[0];
    TNode t = cite[1];
    TNode e = cite[2];
    if (o == t)
    {
      ++d_statistics.d_exactMatchFold;
      return nm->mkNode(kind::ITE, {c, d_true, o.eqNode(e)});
    }
    if (o == e)
    {
      ++d_statistics.d_exactMatchFold;
      return nm->mkNode(kind::ITE, {c, o.eqNode(t), d_true});
    }
    if (o.isConst() && (t.isConst() || e.isConst()))
    {
      ++d_statistics.d_exactMatchFold;
      return nm->mkNode(kind::ITE, {c, o.eqNode(t), o.eqNode(e)});
    }
  }
  if (atom.getMetaKind() == kind::metakind::OPERATOR
      && atom.getNumChildren() == 2 && !atom[1].getType(false).isBoolean()
      && (atom[0].getKind() == kind::ITE) != (atom[1].getKind() == kind::ITE))
  {
    bool iteFirst = atom[0].getKind() == kind::ITE;
    Node cite = iteFirst ? atom[0] : atom[1];
    Node o = iteFirst ? atom[1] : atom[0];
    if (o.isConst())
    {
      IteTreeSearchData search;
      search.maxNonConstants = 2;
      iteTreeSearch(cite, 0, search);
      if (!search.failure)
      {
        d_statistics.d_maxNonConstantsFolded.maxAssign(
            static_cast<int64_t>(search.nonConstants.size()));
        Node v = getSimpVar(o.getType(false));
        Node simpAtom = iteFirst ? nm->mkNode(atom.getKind(), {v, o})
                                 : nm->mkNode(atom.getKind(), {o, v});
        ++d_statistics.d_binaryPredFold;
        return replaceOverTermIte(cite, simpAtom, v);
      }
    }
  }
  if (atom.getKind() == kind::EQUAL && atom.getNumChildren() == 2)
  {
    TNode l = atom[0];
    TNode r = atom[1];
    if (l.getKind() == kind::ITE && !l.getType(false).isBoolean()
        && r.getKind() == kind::MULT && r.getNumChildren() == 2
        && r[0].isConst() && r[0].getConst<Rational>() == Rational(-1)
        && ite::isTermITE(r[1]) && d_termITEHeight.termITEHeight(l) == 1
        && d_termITEHeight.termITEHeight(r[1]) == 1
        && (l[1].isConst() || l[2].isConst())
        && (r[1][1].isConst() || r[1][2].isConst()))
    {
      Node k = r[0];
      TNode m = r[1];
      Node t2 = nm->mkNode(kind::MULT, {k, m[1]});
      Node e2 = nm->mkNode(kind::MULT, {k, m[2]});
      ++d_statistics.d_specialEqualityFolds;
      return nm->mkNode(
          kind::ITE,
          {l[0],
           nm->mkNode(kind::ITE, {m[0], l[1].eqNode(t2), l[1].eqNode(e2)}),
           nm->mkNode(kind::ITE, {m[0], l[2].eqNode(t2), l[2].eqNode(e2)})});
    }
  }
  return Node::null();
}

Node ITESimplifier::replaceOverTermIte(Node e, Node simpAtom, Node simpVar)
{
  if (e.getKind() != kind::ITE)
  {
    return replaceOver(simpAtom, e, simpVar);
  }
  NodeManager* nm = nodeManager();
  std::vector<Node> stack{e};
  while (!stack.empty())
  {
    Node n = stack.back();
    NodePair key(n, simpAtom);
    if (d_replaceOverTermIteCache.find(key) != d_replaceOverTermIteCache.end())
    {
      stack.pop_back();
      continue;
    }
    std::vector<Node> branches;
    for (size_t i = 1; i < 3; ++i)
    {
      Node b = n[i];
      if (b.getKind() != kind::ITE)
      {
        branches.push_back(replaceOver(simpAtom, b, simpVar));
        continue;
      }
      auto it = d_replaceOverTermIteCache.find(NodePair(b, simpAtom));
      if (it == d_replaceOverTermIteCache.end())
      {
        stack.push_back(b);
        break;
      }
      branches.push_back(it->second);
    }
    if (branches.size() < 2)
    {
      continue;
    }
    d_replaceOverTermIteCache[key] =
        nm->mkNode(kind::ITE, {n[0], branches[0], branches[1]});
    stack.pop_back();
  }
  return d_replaceOverTermIteCache[NodePair(e, simpAtom)];
}

Node ITESimplifier::replaceOver(Node n, Node replaceWith, Node simpVar)
{
  NodeManager* nm = nodeManager();
  auto resultOf = [this, &replaceWith, &simpVar](const Node& c, Node& r) {
    if (c == simpVar)
    {
      r = replaceWith;
      return true;
    }
    if (c.getNumChildren() == 0)
    {
      r = c;
      return true;
    }
    auto it = d_replaceOverCache.find(NodePair(c, replaceWith));
    if (it == d_replaceOverCache.end())
    {
      return false;
    }
    r = it->second;
    return true;
  };
  std::vector<Node> stack{n};
  while (!stack.empty())
  {
    Node cur = stack.back();
    Node done;
    if (resultOf(cur, done))
    {
      stack.pop_back();
      continue;
    }
    std::vector<Node> children;
    bool pending = false;
    for (const Node& c : cur)
    {
      Node r;
      if (!resultOf(c, r))
      {
        stack.push_back(c);
        pending = true;
        break;
      }
      children.push_back(r);
    }
    if (pending)
    {
      continue;
    }
    d_replaceOverCache[NodePair(cur, replaceWith)] = rebuild(nm, cur, children);
    stack.pop_back();
  }
  Node r;
  resultOf(n, r);
  return r;
}

}  // namespace tovra::internal::preprocessing::util
