#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/node_manager.h"
#include "util/cardinality.h"
#include "util/cardinality_class.h"

namespace tovra::internal {
namespace {

using TypeCache = std::unordered_map<TypeNode, TypeNode, TypeNodeHashFunction>;

/** The type algebra and type properties of datatype types. */
class TypeDatatypeTest : public ::testing::Test
{
 protected:
  /** list = cons(head: elem, tail: list) | nil. */
  TypeNode mkList(const std::string& name, const TypeNode& elem, bool isCo)
  {
    DType decl(name, isCo);
    auto cons = std::make_shared<DTypeConstructor>("cons");
    cons->addArg("head", elem);
    cons->addArgSelf("tail");
    decl.addConstructor(cons);
    decl.addConstructor(std::make_shared<DTypeConstructor>("nil"));
    return d_nm.mkDatatypeType(decl);
  }

  NodeManager d_nm;
  TypeNode d_int = d_nm.integerType();
  TypeNode d_bool = d_nm.booleanType();
  TypeNode d_sort = d_nm.mkSort("U");
  TypeNode d_abs = d_nm.mkAbstractType(kind::ABSTRACT_TYPE);
};

TEST_F(TypeDatatypeTest, ClosedEnumerable)
{
  EXPECT_TRUE(mkList("ilist", d_int, false).isClosedEnumerable());
  EXPECT_FALSE(mkList("ulist", d_sort, false).isClosedEnumerable());
  EXPECT_FALSE(mkList("istream", d_int, true).isClosedEnumerable());
  // Through another type back to the datatype itself.
  TypeNode self = d_nm.mkUnresolvedDatatypeSort("tree");
  DType tree("tree");
  auto node = std::make_shared<DTypeConstructor>("node");
  node->addArg("children", d_nm.mkSequenceType(self));
  tree.addConstructor(node);
  TypeNode t = d_nm.mkDatatypeType(tree);
  EXPECT_TRUE(t.isClosedEnumerable());
  EXPECT_TRUE(d_nm.mkSequenceType(t).isClosedEnumerable());
  EXPECT_TRUE(d_nm.mkTupleType({d_int, d_bool}).isClosedEnumerable());
  EXPECT_FALSE(d_nm.mkTupleType({d_int, d_sort}).isClosedEnumerable());
}

TEST_F(TypeDatatypeTest, PropertiesComeFromTheDeclaration)
{
  TypeNode list = mkList("ilist", d_int, false);
  EXPECT_EQ(list.getCardinalityClass(),
            list.getDType().getCardinalityClass(list));
  EXPECT_EQ(list.getAttribute(TypeCardinalityClassAttr()),
            static_cast<uint64_t>(list.getCardinalityClass()));
  EXPECT_EQ(list.getCardinality().compare(Cardinality::INTEGERS),
            Cardinality::EQUAL);
  EXPECT_TRUE(list.isWellFounded());
  Node gt = d_nm.mkGroundTerm(list);
  EXPECT_EQ(gt, list.getDType().mkGroundTerm(list));
  TypeNode pair = d_nm.mkTupleType({d_bool, d_bool});
  EXPECT_EQ(pair.getCardinality().compare(Cardinality(4)),
            Cardinality::EQUAL);
  EXPECT_EQ(pair.getCardinalityClass(), CardinalityClass::FINITE);
  EXPECT_EQ(d_nm.mkFunctionType(d_sort, pair).getCardinalityClass(),
            CardinalityClass::INTERPRETED_FINITE);
}

TEST_F(TypeDatatypeTest, UnificationRebuildsTuplesWithTheirDeclarations)
{
  TypeNode setAbs = d_nm.mkTypeNode(kind::SET_TYPE, d_abs);
  TypeNode setInt = d_nm.mkTypeNode(kind::SET_TYPE, d_int);
  TypeNode seqAbs = d_nm.mkSequenceType(d_abs);
  TypeNode t1 = d_nm.mkTupleType({setAbs, d_nm.stringType()});
  TypeNode t2 = d_nm.mkTupleType({setInt, seqAbs});
  // Each side is more concrete in one component: both bounds are tuple
  // types that only unification made, and they have their declarations.
  TypeNode lub = t1.leastUpperBound(t2);
  TypeNode glb = t1.greatestLowerBound(t2);
  ASSERT_FALSE(lub.isNull());
  ASSERT_FALSE(glb.isNull());
  EXPECT_TRUE(lub.getDType().isTuple());
  EXPECT_TRUE(glb.getDType().isTuple());
  EXPECT_EQ(lub, d_nm.mkTupleType({setInt, d_nm.stringType()}));
  EXPECT_EQ(glb, d_nm.mkTupleType({setAbs, seqAbs}));
  EXPECT_TRUE(t1.isComparableTo(t2));
  EXPECT_FALSE(t1.isComparableTo(d_nm.mkTupleType({setInt})));
  EXPECT_FALSE(t1.isComparableTo(d_nm.mkTupleType({d_int, seqAbs})));
}

TEST_F(TypeDatatypeTest, UnificationRebuildsNullablesWithTheirDeclarations)
{
  TypeNode n1 = d_nm.mkNullableType(
      d_nm.mkTypeNode(kind::SET_TYPE, d_nm.mkSequenceType(d_abs)));
  TypeNode n2 = d_nm.mkNullableType(d_nm.mkTypeNode(kind::SET_TYPE, d_abs));
  TypeNode lub = n1.leastUpperBound(n2);
  EXPECT_EQ(lub, n1);
  TypeNode n3 = d_nm.mkNullableType(
      d_nm.mkArrayType(d_abs, d_nm.mkSequenceType(d_int)));
  TypeNode n4 = d_nm.mkNullableType(d_nm.mkArrayType(d_bool, d_abs));
  TypeNode fresh = n3.leastUpperBound(n4);
  ASSERT_FALSE(fresh.isNull());
  EXPECT_EQ(fresh.getNullableElementType(),
            d_nm.mkArrayType(d_bool, d_nm.mkSequenceType(d_int)));
  EXPECT_TRUE(fresh.getDType().isNullable());
  EXPECT_TRUE(n3.greatestLowerBound(n4).getDType().isNullable());
}

TEST_F(TypeDatatypeTest, SubstitutionRebuildsTuplesWithTheirDeclarations)
{
  TypeNode a = d_nm.mkSort("A");
  TypeNode tup = d_nm.mkTupleType({a, d_nm.mkArrayType(a, d_bool)});
  TypeCache cache;
  TypeNode r = tup.substitute(a, d_int, cache);
  EXPECT_EQ(r, d_nm.mkTupleType({d_int, d_nm.mkArrayType(d_int, d_bool)}));
  EXPECT_TRUE(r.getDType().isTuple());
  TypeNode nul = d_nm.mkNullableType(a);
  std::vector<TypeNode> types = {a};
  std::vector<TypeNode> repls = {d_bool};
  TypeCache cache2;
  TypeNode rn = nul.substitute(
      types.begin(), types.end(), repls.begin(), repls.end(), cache2);
  EXPECT_EQ(rn, d_nm.mkNullableType(d_bool));
  EXPECT_TRUE(rn.getDType().isNullable());
}

TEST_F(TypeDatatypeTest, InstantiatedDatatypes)
{
  TypeNode x = d_nm.mkSort("X");
  TypeNode y = d_nm.mkSort("Y");
  DType decl("pair", {x, y});
  auto mk = std::make_shared<DTypeConstructor>("mk");
  mk->addArg("fst", x);
  mk->addArg("snd", y);
  decl.addConstructor(mk);
  TypeNode pair = d_nm.mkDatatypeType(decl);
  ASSERT_EQ(pair.getKind(), kind::PARAMETRIC_DATATYPE);
  EXPECT_FALSE(pair.isInstantiatedDatatype());
  EXPECT_FALSE(pair.isInstantiated());
  TypeNode half = pair.instantiate({d_int, y});
  EXPECT_EQ(half, pair.instantiate({d_int, y}));
  EXPECT_FALSE(half.isInstantiatedDatatype());
  EXPECT_TRUE(half.isParameterInstantiatedDatatype(0));
  EXPECT_FALSE(half.isParameterInstantiatedDatatype(1));
  TypeNode full = pair.instantiate({d_int, d_bool});
  EXPECT_TRUE(full.isInstantiatedDatatype());
  EXPECT_TRUE(full.isInstantiated());
  EXPECT_EQ(&full.getDType(), &pair.getDType());
  EXPECT_TRUE(mkList("ilist", d_int, false).isInstantiatedDatatype());
  EXPECT_TRUE(d_nm.mkTupleType({d_int}).isInstantiatedDatatype());
}

}  // namespace
}  // namespace tovra::internal
