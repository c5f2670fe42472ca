// Membership of constant strings in constant regular expressions. Top-level
// concatenations, unions and stars of the supported constructs go to the
// automaton; everything else (intersections, complements, loops) to a
// matcher that computes, for a subterm R and a start position j, the set of
// end positions e such that R accepts the piece from j to e. The matcher
// decides exactly the language of the expression: it uses the automaton
// for every subterm that allows it, explores repetitions by position sets
// instead of by recursion over the string, and charges its steps.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "expr/node_manager.h"
#include "theory/interrupted.h"
#include "theory/strings/regexp_entail.h"
#include "theory/strings/regexp_eval.h"
#include "theory/strings/theory_strings_utils.h"
#include "util/resource_manager.h"
#include "util/string.h"

namespace tovra::internal::theory::strings {

namespace {

/** Positions in the string, sorted and without repeats. */
using Positions = std::vector<size_t>;

void addAll(Positions& to, const Positions& from)
{
  Positions merged;
  std::set_union(to.begin(), to.end(), from.begin(), from.end(),
                 std::back_inserter(merged));
  to = std::move(merged);
}

class ConstRegExpMatcher
{
 public:
  ConstRegExpMatcher(const String& s, ResourceManager* rm)
      : d_s(s.getVec()), d_rm(rm)
  {
  }

  /** Whether r accepts the piece of s from j to its end. */
  bool acceptsSuffix(TNode r, size_t j)
  {
    const Positions& e = ends(r, j);
    return std::binary_search(e.begin(), e.end(), d_s.size());
  }

 private:
  /** The end positions of the pieces from j that r accepts. */
  const Positions& ends(TNode r, size_t j)
  {
    std::pair<TNode, size_t> key(r, j);
    auto it = d_ends.find(key);
    if (it != d_ends.end())
    {
      return it->second;
    }
    charge();
    Positions res = compute(r, j);
    return d_ends.emplace(key, std::move(res)).first->second;
  }

  Positions compute(TNode r, size_t j)
  {
    size_t n = d_s.size();
    Kind k = r.getKind();
    if (k != kind::REGEXP_RANGE && k != kind::REGEXP_ALLCHAR
        && k != kind::STRING_TO_REGEXP && canEvaluate(r))
    {
      return endsByAutomaton(r, j);
    }
    switch (k)
    {
      case kind::STRING_TO_REGEXP:
      {
        if (!r[0].isConst())
        {
          return {};
        }
        const std::vector<uint32_t>& w = r[0].getConst<String>().getVec();
        if (n - j < w.size() || !std::equal(w.begin(), w.end(), d_s.begin() + j))
        {
          return {};
        }
        return {j + w.size()};
      }
      case kind::REGEXP_ALLCHAR:
        return j < n ? Positions{j + 1} : Positions{};
      case kind::REGEXP_RANGE:
      {
        if (j >= n || !utils::isCharacterRange(r))
        {
          return {};
        }
        uint32_t c = d_s[j];
        bool in = r[0].getConst<String>().front() <= c
                  && c <= r[1].getConst<String>().front();
        return in ? Positions{j + 1} : Positions{};
      }
      case kind::REGEXP_CONCAT:
      {
        Positions cur{j};
        for (TNode c : r)
        {
          Positions next;
          for (size_t p : cur)
          {
            addAll(next, ends(c, p));
          }
          cur = std::move(next);
          if (cur.empty())
          {
            break;
          }
        }
        return cur;
      }
      case kind::REGEXP_UNION:
      {
        Positions res;
        for (TNode c : r)
        {
          addAll(res, ends(c, j));
        }
        return res;
      }
      case kind::REGEXP_INTER:
      {
        Positions res;
        bool first = true;
        for (TNode c : r)
        {
          const Positions& e = ends(c, j);
          if (first)
          {
            res = e;
            first = false;
            continue;
          }
          Positions both;
          std::set_intersection(res.begin(), res.end(), e.begin(), e.end(),
                                std::back_inserter(both));
          res = std::move(both);
        }
        if (first)
        {
          // No children: everything is accepted.
          for (size_t p = j; p <= n; ++p)
          {
            res.push_back(p);
          }
        }
        return res;
      }
      case kind::REGEXP_COMPLEMENT:
      {
        const Positions& e = ends(r[0], j);
        Positions res;
        for (size_t p = j; p <= n; ++p)
        {
          if (!std::binary_search(e.begin(), e.end(), p))
          {
            res.push_back(p);
          }
        }
        return res;
      }
      case kind::REGEXP_STAR: return repeat(r[0], j, 0, UINT32_MAX);
      case kind::REGEXP_LOOP:
      {
        uint32_t lo = utils::getLoopMinOccurrences(r);
        uint32_t hi = utils::getLoopMaxOccurrences(r);
        return lo > hi ? Positions{} : repeat(r[0], j, lo, hi);
      }
      default: return {};
    }
  }

  /**
   * The ends of the pieces from j made of k pieces accepted by body, for
   * some lo <= k <= hi. Only the number of non-empty pieces matters beyond
   * lo, and there are at most as many as characters left, so the count
   * searched is bounded by the string.
   */
  Positions repeat(TNode body, size_t j, uint32_t lo, uint32_t hi)
  {
    size_t n = d_s.size();
    bool bodyEmpty = std::binary_search(
        ends(body, j).begin(), ends(body, j).end(), j);
    // Empty pieces can be placed anywhere: with them, lo is no obstacle
    // and repetitions beyond the non-empty ones are free.
    std::vector<bool> accepted(n + 1, false);
    accepted[j] = lo == 0 || bodyEmpty;
    // cur: the ends after 'count' non-empty pieces.
    Positions cur{j};
    std::vector<bool> seenAny(n + 1, false);
    uint64_t limit = std::min<uint64_t>(hi, n - j);
    for (uint64_t count = 1; count <= limit && !cur.empty(); ++count)
    {
      charge();
      Positions next;
      for (size_t p : cur)
      {
        for (size_t e : ends(body, p))
        {
          if (e > p)
          {
            next.push_back(e);
          }
        }
      }
      std::sort(next.begin(), next.end());
      next.erase(std::unique(next.begin(), next.end()), next.end());
      bool counts = count >= lo || bodyEmpty;
      if (counts)
      {
        for (size_t e : next)
        {
          accepted[e] = true;
        }
        // A position seen again adds nothing: its continuations were
        // explored, with a larger budget, from its first visit.
        Positions fresh;
        for (size_t e : next)
        {
          if (!seenAny[e])
          {
            seenAny[e] = true;
            fresh.push_back(e);
          }
        }
        next = std::move(fresh);
      }
      cur = std::move(next);
    }
    Positions res;
    for (size_t p = j; p <= n; ++p)
    {
      if (accepted[p])
      {
        res.push_back(p);
      }
    }
    return res;
  }

  /** The ends from j by simulating r's automaton, stopping when it dies. */
  Positions endsByAutomaton(TNode r, size_t j)
  {
    Automaton& a = automaton(r);
    Positions res;
    std::unordered_set<NfaState*> current;
    a.d_start->addToNext(current);
    for (size_t p = j;; ++p)
    {
      if (current.find(&a.d_accept) != current.end())
      {
        res.push_back(p);
      }
      if (p == d_s.size())
      {
        break;
      }
      std::unordered_set<NfaState*> next;
      for (NfaState* st : current)
      {
        st->processNextChar(d_s[p], next);
      }
      if (next.empty())
      {
        break;
      }
      current = std::move(next);
    }
    return res;
  }

  struct Automaton
  {
    NfaState d_accept;
    NfaState::Pool d_pool;
    NfaState* d_start = nullptr;
  };

  Automaton& automaton(TNode r)
  {
    std::unique_ptr<Automaton>& a = d_automata[r];
    if (a == nullptr)
    {
      a = std::make_unique<Automaton>();
      a->d_start = NfaState::construct(r, &a->d_accept, a->d_pool);
    }
    return *a;
  }

  bool canEvaluate(TNode r)
  {
    auto it = d_canEvaluate.find(r);
    if (it == d_canEvaluate.end())
    {
      it = d_canEvaluate.emplace(r, RegExpEval::canEvaluate(r)).first;
    }
    return it->second;
  }

  void charge()
  {
    if (d_rm != nullptr)
    {
      d_rm->spendResource(Resource::RewriteStep);
      if (d_rm->outOfResources() || d_rm->outOfTime())
      {
        throw Interrupted();
      }
    }
  }

  const std::vector<uint32_t>& d_s;
  ResourceManager* d_rm;
  std::map<std::pair<TNode, size_t>, Positions> d_ends;
  std::unordered_map<TNode, bool> d_canEvaluate;
  std::unordered_map<TNode, std::unique_ptr<Automaton>> d_automata;
};

}  // namespace

bool RegExpEntail::testConstStringInRegExp(const String& s,
                                           TNode r,
                                           ResourceManager* rm)
{
  Kind k = r.getKind();
  if ((k == kind::REGEXP_CONCAT || k == kind::REGEXP_UNION
       || k == kind::REGEXP_STAR)
      && RegExpEval::canEvaluate(r))
  {
    return RegExpEval::evaluate(s, r);
  }
  return testConstStringInRegExpInternal(s, 0, r, rm);
}

bool RegExpEntail::testConstStringInRegExpInternal(const String& s,
                                                   size_t i,
                                                   TNode r,
                                                   ResourceManager* rm)
{
  if (r.isNull())
  {
    return false;
  }
  ConstRegExpMatcher matcher(s, rm);
  return matcher.acceptsSuffix(r, i);
}

}  // namespace tovra::internal::theory::strings
