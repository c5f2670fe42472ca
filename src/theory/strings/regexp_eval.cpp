#include "theory/strings/regexp_eval.h"

#include <unordered_map>

#include "expr/node_manager.h"
#include "theory/strings/theory_strings_utils.h"
#include "util/fatal_stream.h"
#include "util/string.h"

namespace tovra::internal::theory::strings {

namespace {

/** The first code point of a constant string. */
uint32_t firstChar(const Node& n) { return n.getConst<String>().front(); }

/**
 * Automata are built over r as a tree: a subterm shared in several places
 * gets one fragment per place. Beyond this many states the backtracking
 * matcher, which charges its steps, is used instead.
 */
constexpr uint64_t s_maxStates = 1u << 20;

}  // namespace

NfaState* NfaState::allocateState(Pool& pool)
{
  pool.push_back(std::make_shared<NfaState>());
  return pool.back().get();
}

NfaState* NfaState::construct(Node r, NfaState* accept, Pool& pool)
{
  NfaState* start = constructInternal(r, pool);
  start->connectTo(accept);
  return start;
}

NfaState* NfaState::constructInternal(Node r, Pool& pool)
{
  // Children's fragments are built before their parent's, with an
  // explicit stack so that deep expressions cost no recursion.
  struct Frame
  {
    Node r;
    size_t next;
    std::vector<NfaState*> children;
  };
  std::vector<Frame> stack;
  stack.push_back(Frame{r, 0, {}});
  NfaState* result = nullptr;
  while (!stack.empty())
  {
    Frame& f = stack.back();
    Kind k = f.r.getKind();
    bool composite = k == kind::REGEXP_CONCAT || k == kind::REGEXP_UNION
                     || k == kind::REGEXP_STAR;
    if (composite && f.next < f.r.getNumChildren())
    {
      Node child = f.r[f.next++];
      stack.push_back(Frame{child, 0, {}});
      continue;
    }
    NfaState* s = nullptr;
    switch (k)
    {
      case kind::REGEXP_CONCAT:
      {
        std::vector<NfaState*>& cs = f.children;
        for (size_t i = 1, n = cs.size(); i < n; ++i)
        {
          cs[i - 1]->connectTo(cs[i]);
        }
        s = cs[0];
        s->d_openArrows = std::move(cs.back()->d_openArrows);
        cs.back()->d_openArrows.clear();
        break;
      }
      case kind::REGEXP_UNION:
      {
        s = allocateState(pool);
        for (NfaState* c : f.children)
        {
          s->d_transitions[Node::null()].push_back(c);
          s->d_openArrows.insert(
              s->d_openArrows.end(), c->d_openArrows.begin(), c->d_openArrows.end());
          c->d_openArrows.clear();
        }
        break;
      }
      case kind::REGEXP_STAR:
      {
        s = allocateState(pool);
        NfaState* body = f.children[0];
        s->d_transitions[Node::null()].push_back(body);
        body->connectTo(s);
        s->d_openArrows.emplace_back(s, Node::null());
        break;
      }
      case kind::STRING_TO_REGEXP:
      {
        s = allocateState(pool);
        const std::vector<uint32_t>& w = f.r[0].getConst<String>().getVec();
        if (w.empty())
        {
          s->d_openArrows.emplace_back(s, Node::null());
          break;
        }
        NodeManager* nm = f.r.getNodeManager();
        NfaState* cur = s;
        for (size_t i = 0, n = w.size(); i < n; ++i)
        {
          Node label = nm->mkConst(String(std::vector<uint32_t>{w[i]}));
          if (i + 1 == n)
          {
            s->d_openArrows.emplace_back(cur, label);
            break;
          }
          NfaState* t = allocateState(pool);
          cur->d_transitions[label].push_back(t);
          cur = t;
        }
        break;
      }
      case kind::REGEXP_RANGE:
      case kind::REGEXP_ALLCHAR:
        s = allocateState(pool);
        s->d_openArrows.emplace_back(s, f.r);
        break;
      default:
        Unreachable() << "Unknown regular expression " << f.r;
        return nullptr;
    }
    stack.pop_back();
    if (stack.empty())
    {
      result = s;
    }
    else
    {
      stack.back().children.push_back(s);
    }
  }
  return result;
}

void NfaState::connectTo(NfaState* target)
{
  for (auto& [source, label] : d_openArrows)
  {
    source->d_transitions[label].push_back(target);
  }
  d_openArrows.clear();
}

void NfaState::addToNext(std::unordered_set<NfaState*>& next)
{
  std::vector<NfaState*> stack{this};
  while (!stack.empty())
  {
    NfaState* s = stack.back();
    stack.pop_back();
    if (!next.insert(s).second)
    {
      continue;
    }
    auto it = s->d_transitions.find(Node::null());
    if (it != s->d_transitions.end())
    {
      stack.insert(stack.end(), it->second.rbegin(), it->second.rend());
    }
  }
}

void NfaState::processNextChar(uint32_t c, std::unordered_set<NfaState*>& next)
{
  for (const auto& [label, targets] : d_transitions)
  {
    if (label.isNull())
    {
      continue;
    }
    bool matches = false;
    switch (label.getKind())
    {
      case kind::CONST_STRING: matches = firstChar(label) == c; break;
      case kind::REGEXP_ALLCHAR: matches = true; break;
      case kind::REGEXP_RANGE:
        matches = firstChar(label[0]) <= c && c <= firstChar(label[1]);
        break;
      default: Unreachable() << "Unknown NFA edge " << label; break;
    }
    if (matches)
    {
      for (NfaState* t : targets)
      {
        t->addToNext(next);
      }
    }
  }
}

bool RegExpEval::canEvaluate(const Node& r)
{
  // The number of states of the tree below each node, saturated.
  std::unordered_map<TNode, uint64_t> size;
  std::vector<std::pair<TNode, bool>> stack{{r, false}};
  while (!stack.empty())
  {
    auto [t, childrenDone] = stack.back();
    stack.pop_back();
    if (size.find(t) != size.end())
    {
      continue;
    }
    Kind k = t.getKind();
    switch (k)
    {
      case kind::STRING_TO_REGEXP:
        if (!t[0].isConst())
        {
          return false;
        }
        size[t] = 1 + t[0].getConst<String>().size();
        continue;
      case kind::REGEXP_RANGE:
        if (!utils::isCharacterRange(t))
        {
          return false;
        }
        size[t] = 1;
        continue;
      case kind::REGEXP_ALLCHAR: size[t] = 1; continue;
      case kind::REGEXP_CONCAT:
      case kind::REGEXP_UNION:
      case kind::REGEXP_STAR: break;
      default: return false;
    }
    if (!childrenDone)
    {
      stack.emplace_back(t, true);
      for (TNode c : t)
      {
        stack.emplace_back(c, false);
      }
      continue;
    }
    uint64_t total = 1;
    for (TNode c : t)
    {
      total = std::min(total + size[c], s_maxStates + 1);
    }
    size[t] = total;
  }
  return size[r] <= s_maxStates;
}

bool RegExpEval::evaluate(const String& s, const Node& r)
{
  NfaState accept;
  NfaState::Pool pool;
  NfaState* start = NfaState::construct(r, &accept, pool);
  std::unordered_set<NfaState*> current;
  start->addToNext(current);
  for (uint32_t c : s.getVec())
  {
    std::unordered_set<NfaState*> next;
    for (NfaState* state : current)
    {
      state->processNextChar(c, next);
    }
    if (next.empty())
    {
      return false;
    }
    current = std::move(next);
  }
  return current.find(&accept) != current.end();
}

}  // namespace tovra::internal::theory::strings
