// The store of atom requests: one request per (atom, theory), chains per
// trigger newest first, and everything undone by a pop.
#include <gtest/gtest.h>

#include <vector>

#include "context/context.h"
#include "expr/node_manager.h"
#include "theory/engine/atom_requests.h"

namespace tovra::internal::test {

using namespace theory;

class AtomRequestsTest : public ::testing::Test
{
 protected:
  AtomRequestsTest()
      : d_u(d_nm.mkSort("U")),
        d_a(d_nm.mkVar("a", d_u)),
        d_b(d_nm.mkVar("b", d_u)),
        d_c(d_nm.mkVar("c", d_u)),
        d_ab(d_a.eqNode(d_b)),
        d_ba(d_b.eqNode(d_a)),
        d_ac(d_a.eqNode(d_c)),
        d_requests(&d_context)
  {
  }

  /** The requests of trigger, as visited. */
  std::vector<std::pair<Node, TheoryId>> requests(TNode trigger)
  {
    std::vector<std::pair<Node, TheoryId>> result;
    for (AtomRequests::atom_iterator it = d_requests.getAtomIterator(trigger);
         !it.done();
         it.next())
    {
      result.emplace_back(it.get().d_atom, it.get().d_toTheory);
    }
    return result;
  }

  NodeManager d_nm;
  context::Context d_context;
  TypeNode d_u;
  Node d_a, d_b, d_c, d_ab, d_ba, d_ac;
  AtomRequests d_requests;
};

TEST_F(AtomRequestsTest, RequestsPerTriggerNewestFirst)
{
  EXPECT_FALSE(d_requests.isTrigger(d_ab));
  EXPECT_TRUE(requests(d_ab).empty());
  d_requests.add(d_ab, d_ba, THEORY_UF);
  d_requests.add(d_ab, d_ba, THEORY_ARITH);
  // The same request under another trigger is not recorded again.
  d_requests.add(d_ac, d_ba, THEORY_UF);
  d_requests.add(d_ab, d_ac, THEORY_UF);
  EXPECT_TRUE(d_requests.isTrigger(d_ab));
  EXPECT_FALSE(d_requests.isTrigger(d_ac));
  EXPECT_EQ(requests(d_ab),
            (std::vector<std::pair<Node, TheoryId>>{{d_ac, THEORY_UF},
                                                    {d_ba, THEORY_ARITH},
                                                    {d_ba, THEORY_UF}}));
}

TEST_F(AtomRequestsTest, PopUndoesRequests)
{
  d_requests.add(d_ab, d_ba, THEORY_UF);
  d_context.push();
  d_requests.add(d_ab, d_ac, THEORY_UF);
  d_requests.add(d_ac, d_ab, THEORY_UF);
  EXPECT_EQ(requests(d_ab).size(), 2u);
  d_context.pop();
  EXPECT_EQ(requests(d_ab),
            (std::vector<std::pair<Node, TheoryId>>{{d_ba, THEORY_UF}}));
  EXPECT_FALSE(d_requests.isTrigger(d_ac));
  // And can be made again.
  d_requests.add(d_ac, d_ab, THEORY_UF);
  EXPECT_TRUE(d_requests.isTrigger(d_ac));
}

}  // namespace tovra::internal::test
