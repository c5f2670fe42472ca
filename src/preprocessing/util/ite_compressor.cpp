#include "preprocessing/util/ite_compressor.h"

#include <vector>

#include "expr/node_algorithm.h"
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "preprocessing/assertion_pipeline.h"
#include "util/statistics_registry.h"

namespace tovra::internal::preprocessing::util {

namespace {

bool isLeaf(TNode t)
{
  return t.isConst() || t.getMetaKind() == kind::metakind::VARIABLE;
}

}  // namespace

ITECompressor::ITECompressor(Env& env)
    : EnvObj(env),
      d_assertions(nullptr),
      d_incoming(true, true),
      d_compressCalls(
          statisticsRegistry().registerInt("ite-simp::compressCalls", true)),
      d_skolemsAdded(statisticsRegistry().registerInt("ite-simp::skolems", true))
{
  d_true = nodeManager()->mkConst(true);
  d_false = nodeManager()->mkConst(false);
}

ITECompressor::~ITECompressor() { reset(); }

void ITECompressor::reset()
{
  d_incoming.clear();
  d_compressed.clear();
}

bool ITECompressor::multipleParents(TNode t) const
{
  return d_incoming.lookupIncoming(t) >= 2;
}

bool ITECompressor::isTheoryAtom(TNode t) const
{
  // Every Boolean term that is not a connective is an atom: string
  // containment, set membership, testers and the like included.
  return t.getType(false).isBoolean() && !expr::isBooleanConnective(t);
}

bool ITECompressor::compress(AssertionPipeline* assertionsToPreprocess)
{
  reset();
  d_assertions = assertionsToPreprocess;
  d_incoming.computeReachability(assertionsToPreprocess->ref());
  ++d_compressCalls;
  verbose(2) << "Computed reachability" << std::endl;
  bool nofalses = true;
  size_t original = assertionsToPreprocess->size();
  verbose(2) << "compressing " << original << std::endl;
  for (size_t i = 0; i < original && nofalses; ++i)
  {
    Node assertion = (*assertionsToPreprocess)[i];
    Node compressed = compress(assertion, Mode::BOOLEAN);
    Node rewritten = rewrite(compressed);
    assertionsToPreprocess->replace(
        i, rewritten, nullptr, TrustId::UNKNOWN_PREPROCESS);
    nofalses = rewritten != d_false;
  }
  d_assertions = nullptr;
  return nofalses;
}

Node ITECompressor::push_back_boolean(Node t, Node compressed)
{
  Node rewritten = rewrite(compressed);
  if (rewritten.isConst())
  {
    d_compressed[compressed] = rewritten;
    d_compressed[t] = rewritten;
    d_compressed[rewritten] = rewritten;
    return rewritten;
  }
  auto it = d_compressed.find(rewritten);
  if (it != d_compressed.end())
  {
    Node res = it->second;
    d_compressed[t] = res;
    d_compressed[compressed] = res;
    return res;
  }
  if (rewritten.getMetaKind() == kind::metakind::VARIABLE
      || (rewritten.getKind() == kind::NOT
          && rewritten[0].getMetaKind() == kind::metakind::VARIABLE))
  {
    d_compressed[t] = rewritten;
    d_compressed[compressed] = rewritten;
    d_compressed[rewritten] = rewritten;
    return rewritten;
  }
  NodeManager* nm = nodeManager();
  Node skolem = nm->getSkolemManager()->mkDummySkolem("compress",
                                                      nm->booleanType());
  d_compressed[rewritten] = skolem;
  d_compressed[t] = skolem;
  d_compressed[compressed] = skolem;
  Node iff = NodeBuilder(nm, kind::EQUAL) << skolem << rewritten;
  d_assertions->push_back(
      iff, false, nullptr, TrustId::UNKNOWN_PREPROCESS_LEMMA, false);
  ++d_skolemsAdded;
  return skolem;
}

Node ITECompressor::compress(Node root, Mode rootMode)
{
  // Each task computes the compressed form of one term in one mode, in
  // phases; a finished task hands its result to the task below it. The
  // order of the work (and of the skolems made) is that of a recursive
  // descent from the first child to the last.
  struct Task
  {
    Node d_term;
    Mode d_mode;
    int d_phase;
    std::vector<Node> d_results;
    /** BOOLEAN: the term is an atom; BOOLEAN_ITE chain: the branch taken. */
    bool d_flag;
    /** The chain position of a BOOLEAN_ITE, and its conjuncts. */
    Node d_curr;
    std::vector<Node> d_conj;
  };
  NodeManager* nm = nodeManager();
  std::vector<Task> stack;
  stack.push_back(Task{root, rootMode, 0, {}, false, Node(), {}});
  Node result;
  auto finish = [&stack, &result](Node r) {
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
  auto push = [&stack](Node t, Mode m) {
    stack.push_back(Task{t, m, 0, {}, false, Node(), {}});
  };
  auto rebuild = [nm](TNode t, const std::vector<Node>& children) {
    NodeBuilder nb(nm, t.getKind());
    if (t.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      nb << t.getOperator();
    }
    for (const Node& c : children)
    {
      nb << c;
    }
    return nb.constructNode();
  };
  while (!stack.empty())
  {
    Task& k = stack.back();
    Node t = k.d_term;
    if (k.d_phase == 0 && k.d_mode != Mode::BOOLEAN_ITE)
    {
      if (isLeaf(t))
      {
        finish(t);
        continue;
      }
      auto it = d_compressed.find(t);
      if (it != d_compressed.end())
      {
        finish(it->second);
        continue;
      }
      if (k.d_mode == Mode::BOOLEAN && !t.getType(false).isBoolean())
      {
        // A term is never compressed as a formula.
        k.d_mode = Mode::TERM;
      }
    }
    switch (k.d_mode)
    {
      case Mode::BOOLEAN:
      {
        if (k.d_phase == 0)
        {
          if (t.getKind() == kind::ITE)
          {
            k.d_mode = Mode::BOOLEAN_ITE;
            continue;
          }
          k.d_flag = isTheoryAtom(t);
          k.d_phase = 1;
        }
        if (k.d_results.size() < t.getNumChildren())
        {
          Mode m = k.d_flag ? Mode::TERM : Mode::BOOLEAN;
          push(t[k.d_results.size()], m);
          continue;
        }
        Node built = rebuild(t, k.d_results);
        finish(k.d_flag || multipleParents(t) ? push_back_boolean(t, built)
                                              : built);
        continue;
      }
      case Mode::TERM:
      {
        if (t.getKind() != kind::ITE)
        {
          k.d_phase = 1;
          if (k.d_results.size() < t.getNumChildren())
          {
            push(t[k.d_results.size()], Mode::TERM);
            continue;
          }
          Node built = rebuild(t, k.d_results);
          if (multipleParents(t))
          {
            d_compressed[t] = built;
          }
          finish(built);
          continue;
        }
        if (k.d_phase == 0)
        {
          k.d_phase = 1;
          push(t[0], Mode::BOOLEAN);
          continue;
        }
        Node c = k.d_results[0];
        if (c.isConst())
        {
          if (k.d_results.size() == 1)
          {
            push(c.getConst<bool>() ? t[1] : t[2], Mode::TERM);
            continue;
          }
          d_compressed[t] = k.d_results[1];
          finish(k.d_results[1]);
          continue;
        }
        if (k.d_results.size() < 3)
        {
          push(t[k.d_results.size()], Mode::TERM);
          continue;
        }
        Node res = nm->mkNode(kind::ITE, {c, k.d_results[1], k.d_results[2]});
        d_compressed[t] = res;
        finish(res);
        continue;
      }
      case Mode::BOOLEAN_ITE:
      {
        if (k.d_phase == 0)
        {
          if (t[1] != d_false && t[2] != d_false)
          {
            k.d_phase = 1;
            push(t[0], Mode::BOOLEAN);
            continue;
          }
          k.d_curr = t;
          k.d_phase = 10;
        }
        if (k.d_phase == 1)
        {
          Node c = k.d_results[0];
          if (c.isConst())
          {
            if (k.d_results.size() == 1)
            {
              push(c.getConst<bool>() ? t[1] : t[2], Mode::BOOLEAN);
              continue;
            }
            d_compressed[t] = k.d_results[1];
            finish(k.d_results[1]);
            continue;
          }
          if (k.d_results.size() < 3)
          {
            push(t[k.d_results.size()], Mode::BOOLEAN);
            continue;
          }
          Node n = nm->mkNode(kind::ITE, {c, k.d_results[1], k.d_results[2]});
          finish(multipleParents(t) ? push_back_boolean(t, n) : n);
          continue;
        }
        if (k.d_phase == 10)
        {
          Node curr = k.d_curr;
          bool chainGoesOn = curr.getKind() == kind::ITE
                             && (curr[1] == d_false || curr[2] == d_false)
                             && (!multipleParents(curr) || curr == t);
          if (chainGoesOn)
          {
            k.d_flag = curr[1] == d_false;
            k.d_phase = 11;
            push(curr[0], Mode::BOOLEAN);
          }
          else
          {
            k.d_phase = 12;
            push(curr, Mode::BOOLEAN);
          }
          continue;
        }
        if (k.d_phase == 11)
        {
          Node c = k.d_results.back();
          bool negate = k.d_flag;
          if (c.isConst())
          {
            if (c.getConst<bool>() == negate)
            {
              // The chain takes a false branch.
              finish(push_back_boolean(t, d_false));
              continue;
            }
          }
          else
          {
            k.d_conj.push_back(
                negate ? Node(NodeBuilder(nm, kind::NOT) << c) : c);
          }
          k.d_curr = negate ? k.d_curr[2] : k.d_curr[1];
          k.d_phase = 10;
          continue;
        }
        k.d_conj.push_back(k.d_results.back());
        Node res = k.d_conj.size() == 1 ? k.d_conj[0]
                                        : nm->mkNode(kind::AND, k.d_conj);
        finish(push_back_boolean(t, res));
        continue;
      }
    }
  }
  return result;
}

}  // namespace tovra::internal::preprocessing::util
