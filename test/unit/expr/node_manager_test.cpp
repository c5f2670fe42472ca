#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "expr/bound_var_manager.h"
#include "expr/node_manager.h"
#include "expr/node_self_iterator.h"
#include "expr/skolem_manager.h"
#include "util/rational.h"

namespace tovra::internal {
namespace {

class NodeManagerTest : public ::testing::Test
{
 protected:
  NodeManager d_nm;
  TypeNode d_bool = d_nm.booleanType();
  TypeNode d_int = d_nm.integerType();
  Node d_x = d_nm.mkVar("x", d_bool);
  Node d_y = d_nm.mkVar("y", d_bool);
  Node d_z = d_nm.mkVar("z", d_bool);
};

TEST_F(NodeManagerTest, OperatorNodesComeFirstInKindOrder)
{
  NodeManager nm;
  EXPECT_EQ(nm.operatorOf(kind::INSTANTIATED_SORT_TYPE).getId(), 0u);
  EXPECT_LT(nm.operatorOf(kind::EQUAL).getId(), nm.operatorOf(kind::AND).getId());
  EXPECT_TRUE(nm.operatorOf(kind::VARIABLE).isNull());
  EXPECT_EQ(nm.operatorOf(kind::AND), nm.mkConst(kind::AND));
  EXPECT_EQ(nm.mkConst(true).getId(), 310u);
  Node andNode = nm.mkNode(kind::AND,
                           nm.mkVar("a", nm.booleanType()),
                           nm.mkVar("b", nm.booleanType()));
  EXPECT_EQ(andNode.getOperator(), nm.operatorOf(kind::AND));
}

TEST_F(NodeManagerTest, HashConsingTakesNoIdOnAHit)
{
  Node n1 = d_nm.mkNode(kind::AND, d_x, d_y);
  uint32_t rcx = d_x.getNodeValue()->getRefCount();
  Node n2 = d_nm.mkNode(kind::AND, d_x, d_y);
  EXPECT_EQ(n1, n2);
  EXPECT_EQ(d_x.getNodeValue()->getRefCount(), rcx);
  Node n3 = d_nm.mkNode(kind::AND, d_y, d_x);
  EXPECT_NE(n1, n3);
  EXPECT_EQ(n3.getId(), n1.getId() + 1);
  EXPECT_NE(d_nm.mkNode(kind::OR, d_x, d_y), n1);
}

TEST_F(NodeManagerTest, ZombieIsRevivedWithItsId)
{
  uint64_t id;
  {
    Node n = d_nm.mkNode(kind::XOR, d_x, d_y);
    id = n.getId();
  }
  EXPECT_EQ(d_nm.numZombies(), 1u);
  Node again = d_nm.mkNode(kind::XOR, d_x, d_y);
  EXPECT_EQ(again.getId(), id);
  d_nm.reclaimZombies();
  EXPECT_EQ(d_nm.numZombies(), 0u);
  EXPECT_EQ(again.getKind(), kind::XOR);
}

TEST_F(NodeManagerTest, ReclamationIsBatched)
{
  size_t pool = d_nm.poolSize();
  Node chainTop;
  for (size_t i = 0; i < NodeManager::s_zombieThreshold; ++i)
  {
    Node v = d_nm.mkVar(d_bool);
    Node n = d_nm.mkNode(kind::NOT, v);
  }
  // 5000 NOT nodes and 5000 variables wait... the NOT nodes hold the
  // variables, so only the NOTs are zombies: nothing is freed yet.
  EXPECT_EQ(d_nm.numZombies(), NodeManager::s_zombieThreshold);
  EXPECT_EQ(d_nm.poolSize(), pool + NodeManager::s_zombieThreshold);
  {
    Node n = d_nm.mkNode(kind::NOT, d_x);
  }
  // The 5001st zombie triggers a pass; the freed NOTs release their
  // variables, which wait for the next pass.
  EXPECT_EQ(d_nm.numZombies(), NodeManager::s_zombieThreshold);
  EXPECT_EQ(d_nm.poolSize(), pool);
}

TEST_F(NodeManagerTest, NoReclamationDuringGarbageCollection)
{
  // Attribute values released in bulk only queue the nodes they held.
  TypeNode t = d_nm.mkSort("T");
  for (size_t i = 0; i <= NodeManager::s_zombieThreshold; ++i)
  {
    Node v = d_nm.mkVar(t);
    d_nm.setAttribute(v, LambdaBoundVarListAttr(), d_nm.mkNode(kind::NOT, v));
  }
  size_t pool = d_nm.poolSize();
  d_nm.getAttributeManager()->deleteAllAttributes();
  EXPECT_GT(d_nm.numZombies(), NodeManager::s_zombieThreshold);
  EXPECT_EQ(d_nm.poolSize(), pool);
}

TEST_F(NodeManagerTest, RecycledAddressNeverInheritsAStaleType)
{
  // Free many typed nodes, then make new ones of the same size: memory is
  // reused, and the new nodes must compute their own types.
  TypeNode ft = d_nm.mkFunctionType(d_bool, d_int);
  TypeNode gt = d_nm.mkFunctionType(d_bool, d_bool);
  Node f = d_nm.mkVar("f", ft);
  Node g = d_nm.mkVar("g", gt);
  expr::attr::AttributeManager* am = d_nm.getAttributeManager();
  size_t typed = am->tableSize<TypeNode>();
  std::set<expr::NodeValue*> freed;
  for (size_t i = 0; i <= NodeManager::s_zombieThreshold; ++i)
  {
    Node v = d_nm.mkVar(d_bool);
    Node app = d_nm.mkNode(kind::APPLY_UF, {f, v});
    EXPECT_EQ(app.getType(true), d_int);
    freed.insert(app.getNodeValue());
  }
  d_nm.reclaimZombies();
  EXPECT_EQ(am->tableSize<TypeNode>(), typed);
  for (size_t i = 0; i <= NodeManager::s_zombieThreshold; ++i)
  {
    Node v = d_nm.mkVar(d_bool);
    Node app = d_nm.mkNode(kind::APPLY_UF, {g, v});
    EXPECT_TRUE(app.getAttribute(TypeAttr()).isNull());
    EXPECT_FALSE(app.getAttribute(TypeCheckedAttr()));
    EXPECT_EQ(app.getType(), d_bool);
  }
}

TEST_F(NodeManagerTest, SaturatedValuesAreFreedParentsFirst)
{
  auto nm = std::make_unique<NodeManager>();
  TypeNode b = nm->booleanType();
  Node v = nm->mkVar("v", b);
  Node child = nm->mkNode(kind::NOT, v);
  Node parent = nm->mkNode(kind::NOT, child);
  std::vector<Node> copies;
  for (Node n : {child, parent})
  {
    while (n.getNodeValue()->getRefCount() < expr::NodeValue::MAX_RC)
    {
      copies.push_back(n);
    }
  }
  std::vector<expr::NodeValue*> order = NodeManager::TopologicalSort(
      {parent.getNodeValue(), child.getNodeValue()});
  EXPECT_EQ(order,
            (std::vector<expr::NodeValue*>{child.getNodeValue(),
                                           parent.getNodeValue()}));
  copies.clear();
  v = child = parent = Node::null();
  b = TypeNode::null();
  nm.reset();
}

TEST_F(NodeManagerTest, Variables)
{
  EXPECT_NE(d_nm.mkVar("v", d_bool, true), d_nm.mkVar("v", d_bool, true));
  Node cached = d_nm.mkVar("v", d_bool, false);
  EXPECT_EQ(cached, d_nm.mkVar("v", d_bool, false));
  EXPECT_NE(cached, d_nm.mkVar("v", d_int, false));
  EXPECT_EQ(cached.getName(), "v");
  EXPECT_TRUE(cached.getAttribute(TypeCheckedAttr()));
  Node bv = NodeManager::mkBoundVar("b", d_int);
  EXPECT_EQ(bv.getKind(), kind::BOUND_VARIABLE);
  EXPECT_EQ(bv.getType(true), d_int);
  Node raw = NodeManager::mkRawSymbol("a b", d_int);
  EXPECT_EQ(raw.getName(), "a b");
  Node ic = NodeManager::mkInstConstant(d_int);
  EXPECT_EQ(ic.getKind(), kind::INST_CONSTANT);
  EXPECT_FALSE(NodeManager::mkVar(d_int).hasName());
  EXPECT_EQ(NodeManager::mkVar(d_int).getName(), "");
}

TEST_F(NodeManagerTest, NullaryOperatorsAreCachedPerType)
{
  Node nil1 = d_nm.mkNullaryOperator(d_int, kind::SEP_NIL);
  EXPECT_EQ(nil1, d_nm.mkNullaryOperator(d_int, kind::SEP_NIL));
  EXPECT_NE(nil1, d_nm.mkNullaryOperator(d_bool, kind::SEP_NIL));
  EXPECT_FALSE(nil1.getAttribute(TypeCheckedAttr()));
}

TEST_F(NodeManagerTest, DummySkolems)
{
  SkolemManager* sm = d_nm.getSkolemManager();
  Node k1 = d_nm.mkDummySkolem("k", d_int);
  Node k2 = NodeManager::mkDummySkolem("k", d_int, SkolemFlags::NAME_AS_GIVEN);
  Node k3 = sm->mkDummySkolem("k", d_int);
  EXPECT_EQ(k1.getName(), "k_1");
  EXPECT_EQ(k2.getName(), "k");
  EXPECT_EQ(k3.getName(), "k_2");
  EXPECT_EQ(k1.getKind(), kind::DUMMY_SKOLEM);
  EXPECT_EQ(k1.getType(true), d_int);
  EXPECT_EQ(k1.getSkolemId(), SkolemId::NONE);
  EXPECT_TRUE(k1.getSkolemIndices().empty());
  EXPECT_EQ(k1.getInternalSkolemId(), InternalSkolemId::NONE);
  EXPECT_FALSE(k1.isSkolem());
  EXPECT_EQ(d_x.getSkolemId(), SkolemId::NONE);
  EXPECT_STREQ(toString(SkolemId::INTERNAL), "internal");
  EXPECT_STREQ(toString(SkolemId::BAGS_CARD_COMBINE), "bags_card_combine");
  EXPECT_STREQ(toString(SkolemId::NONE), "none");
  EXPECT_STREQ(toString(static_cast<SkolemId>(61)), "?");
  EXPECT_STREQ(toString(InternalSkolemId::GET_VALUE_PURIFY), "GET_VALUE_PURIFY");
  EXPECT_STREQ(toString(InternalSkolemId::NONE), "?");
  EXPECT_STREQ(toString(static_cast<InternalSkolemId>(12)), "?");
}

TEST_F(NodeManagerTest, BoundVariablesByKey)
{
  BoundVarManager* bvm = d_nm.getBoundVarManager();
  Node cv = BoundVarManager::getCacheValue(d_x, d_y);
  Node v1 = bvm->mkBoundVar(BoundVarId::STRINGS_INDEX, cv, d_int);
  EXPECT_EQ(v1, bvm->mkBoundVar(BoundVarId::STRINGS_INDEX, cv, d_int));
  EXPECT_NE(v1, bvm->mkBoundVar(BoundVarId::STRINGS_LENGTH, cv, d_int));
  EXPECT_NE(v1, bvm->mkBoundVar(BoundVarId::STRINGS_INDEX, cv, d_bool));
  EXPECT_NE(v1, bvm->mkBoundVar(BoundVarId::STRINGS_INDEX, d_x, d_int));
  EXPECT_FALSE(v1.hasName());
  EXPECT_EQ(v1, bvm->mkBoundVar(BoundVarId::STRINGS_INDEX, cv, "i", d_int));
  EXPECT_EQ(v1.getName(), "i");
  Node indexed = BoundVarManager::getCacheValue(d_x, 3);
  EXPECT_EQ(indexed[1], d_nm.mkConstInt(Rational(3)));
}

TEST_F(NodeManagerTest, ConnectivesAndChains)
{
  EXPECT_EQ(d_nm.mkAnd(std::vector<Node>{}), d_nm.mkConst(true));
  EXPECT_EQ(d_nm.mkAnd(std::vector<Node>{d_x}), d_x);
  EXPECT_EQ(d_nm.mkOr(std::vector<Node>{}), d_nm.mkConst(false));
  EXPECT_EQ(d_nm.mkOr({d_x, d_y}), d_nm.mkNode(kind::OR, d_x, d_y));
  std::vector<Node> abc{d_x, d_y, d_z};
  EXPECT_EQ(d_nm.mkLeftAssociative(kind::XOR, abc),
            d_nm.mkNode(kind::XOR, d_nm.mkNode(kind::XOR, d_x, d_y), d_z));
  EXPECT_EQ(d_nm.mkRightAssociative(kind::XOR, abc),
            d_nm.mkNode(kind::XOR, d_x, d_nm.mkNode(kind::XOR, d_y, d_z)));
  EXPECT_EQ(d_nm.mkChain(kind::EQUAL, abc),
            d_nm.mkNode(kind::AND,
                        d_nm.mkNode(kind::EQUAL, d_x, d_y),
                        d_nm.mkNode(kind::EQUAL, d_y, d_z)));
  EXPECT_EQ(d_nm.mkChain(kind::EQUAL, {d_x, d_y}),
            d_nm.mkNode(kind::EQUAL, d_x, d_y));
  EXPECT_EQ(d_nm.mkAssociative(kind::AND, abc), d_nm.mkNode(kind::AND, abc));
  EXPECT_DEATH(d_nm.mkAssociative(kind::XOR, abc),
               "Illegal kind in mkAssociative");
}

TEST_F(NodeManagerTest, OperatorForms)
{
  TypeNode ft = d_nm.mkFunctionType({d_bool, d_bool}, d_bool);
  Node f = d_nm.mkVar("f", ft);
  Node app = NodeManager::mkNode(f, d_x, d_y);
  EXPECT_EQ(app.getKind(), kind::APPLY_UF);
  EXPECT_EQ(app.getOperator(), f);
  Node conj = NodeManager::mkNode(d_nm.operatorOf(kind::AND), d_x, d_y);
  EXPECT_EQ(conj, d_nm.mkNode(kind::AND, d_x, d_y));
  EXPECT_EQ(d_nm.mkNode(d_nm.operatorOf(kind::OR), {d_x, d_y, d_z}).getKind(),
            kind::OR);
  EXPECT_TRUE(NodeManager::hasOperator(kind::AND));
  EXPECT_TRUE(NodeManager::hasOperator(kind::APPLY_UF));
  for (Kind k :
       {kind::VARIABLE, kind::CONST_BOOLEAN, kind::PI, kind::NULL_KIND})
  {
    EXPECT_FALSE(NodeManager::hasOperator(k)) << k;
  }
  EXPECT_TRUE(NodeManager::isNAryKind(kind::AND));
  EXPECT_FALSE(NodeManager::isNAryKind(kind::NOT));
  EXPECT_EQ(NodeManager::getKindForFunction(f), kind::APPLY_UF);
  EXPECT_EQ(NodeManager::getKindForFunction(d_x), kind::UNDEFINED_KIND);
  EXPECT_EQ(NodeManager::getKindForFunction(d_nm.mkConst(true)),
            kind::UNDEFINED_KIND);
}

TEST_F(NodeManagerTest, HandleBuilders)
{
  Node n = d_x.notNode();
  EXPECT_EQ(n, d_nm.mkNode(kind::NOT, d_x));
  EXPECT_EQ(n.negate(), d_x);
  EXPECT_EQ(d_x.negate().negate(), d_x);
  EXPECT_EQ(n.notNode().negate().negate(), d_x);
  EXPECT_EQ(n.notNode()[0], n);
  Node ite = d_x.iteNode(d_y, d_z);
  EXPECT_EQ(ite.getKind(), kind::ITE);
  EXPECT_EQ(ite[0], d_x);
  EXPECT_EQ(ite[2], d_z);
  EXPECT_EQ(d_x.eqNode(d_y)[0], d_x);
  EXPECT_EQ(d_x.andNode(d_y), d_nm.mkNode(kind::AND, d_x, d_y));
  EXPECT_EQ(d_x.orNode(d_y).getKind(), kind::OR);
  EXPECT_EQ(d_x.xorNode(d_y).getKind(), kind::XOR);
  EXPECT_EQ(TNode(d_x).impNode(d_y).getKind(), kind::IMPLIES);
  EXPECT_FALSE(Node::null().isConst());
  EXPECT_TRUE(d_nm.mkConst(true).isConst());
  EXPECT_FALSE(d_x.isConst());
  EXPECT_FALSE(n.isConst());
  EXPECT_TRUE(n.getAttribute(IsConstComputedAttr()));
}

TEST_F(NodeManagerTest, SelfIterator)
{
  Node n = d_nm.mkNode(kind::AND, d_x, d_y);
  expr::NodeSelfIterator s = expr::NodeSelfIterator::self(n);
  EXPECT_EQ(*s, n);
  ++s;
  EXPECT_EQ(s, expr::NodeSelfIterator::child(n.getNodeValue()->nv_end()));
  std::vector<Node> kids;
  for (auto i = expr::NodeSelfIterator::child(n.getNodeValue()->nv_begin()),
            e = expr::NodeSelfIterator::child(n.getNodeValue()->nv_end());
       i != e;
       ++i)
  {
    kids.push_back(*i);
  }
  EXPECT_EQ(kids, (std::vector<Node>{d_x, d_y}));
}

}  // namespace
}  // namespace tovra::internal
