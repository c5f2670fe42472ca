#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/node_manager.h"

namespace tovra::internal {
namespace {

class DatatypeTypeTest : public ::testing::Test
{
 protected:
  NodeManager d_nm;
  TypeNode d_int = d_nm.integerType();
  TypeNode d_bool = d_nm.booleanType();
};

TEST_F(DatatypeTypeTest, TupleTypes)
{
  TypeNode ib = d_nm.mkTupleType({d_int, d_bool});
  EXPECT_EQ(ib, d_nm.mkTupleType({d_int, d_bool}));
  EXPECT_NE(ib, d_nm.mkTupleType({d_bool, d_int}));
  EXPECT_EQ(ib.getKind(), kind::TUPLE_TYPE);
  EXPECT_TRUE(ib.isTuple());
  EXPECT_TRUE(ib.isDatatype());
  EXPECT_FALSE(ib.isRecord());
  EXPECT_EQ(ib.getTupleTypes(), (std::vector<TypeNode>{d_int, d_bool}));
  const DType& dt = ib.getDType();
  EXPECT_TRUE(dt.isTuple());
  EXPECT_FALSE(dt.isCodatatype());
  EXPECT_EQ(dt.getName(), "__tovra_tuple_Int_Bool");
  ASSERT_EQ(dt.getNumConstructors(), 1u);
  EXPECT_EQ(dt[0].getName(), "__tovra_tuple_Int_Bool_ctor");
  ASSERT_EQ(dt[0].getNumArgs(), 2u);
  EXPECT_EQ(dt[0][0].getName(), "__tovra_tuple_stor_0");
  EXPECT_EQ(dt[0][1].getName(), "__tovra_tuple_stor_1");
  EXPECT_EQ(dt[0].getArgType(1), d_bool);
  EXPECT_EQ(dt.getTypeNode(), ib);
  // The declaration is the same through the datatype type behind it.
  TypeNode behind = ib.getAttribute(TupleDatatypeAttr());
  EXPECT_EQ(behind.getKind(), kind::DATATYPE_TYPE);
  EXPECT_EQ(&d_nm.getDTypeFor(behind), &dt);
  EXPECT_EQ(&d_nm.getDTypeFor(ib.toTNode()), &dt);
  EXPECT_EQ(d_nm.mkTupleType({d_bool, d_bool}).getCardinality().toString(), "4");

  TypeNode unit = d_nm.mkTupleType({});
  EXPECT_EQ(unit, d_nm.mkTupleType({}));
  EXPECT_EQ(unit.getTupleLength(), 0u);
  EXPECT_EQ(unit.getDType().getName(), "__tovra_tuple");
  EXPECT_EQ(unit.getDType()[0].getName(), "__tovra_tuple_ctor");
  EXPECT_EQ(unit.getDType()[0].getNumArgs(), 0u);

  // Rebuilding a tuple type keeps its declaration.
  EXPECT_EQ(d_nm.mkCompositeType(kind::TUPLE_TYPE, {d_bool, d_int}),
            d_nm.mkTupleType({d_bool, d_int}));
}

TEST_F(DatatypeTypeTest, TuplesSharingAPrefix)
{
  TypeNode i = d_nm.mkTupleType({d_int});
  TypeNode ib = d_nm.mkTupleType({d_int, d_bool});
  TypeNode ibi = d_nm.mkTupleType({d_int, d_bool, d_int});
  EXPECT_NE(i, ib);
  EXPECT_NE(ib, ibi);
  EXPECT_EQ(i, d_nm.mkTupleType({d_int}));
  EXPECT_EQ(ibi.getDType().getName(), "__tovra_tuple_Int_Bool_Int");
  // Tuples of tuples name their components by the component's printed form.
  TypeNode nested = d_nm.mkTupleType({ib, ib});
  EXPECT_EQ(nested.getDType()[0].getArgType(1), ib);
}

TEST_F(DatatypeTypeTest, WideTuplesNameTheirFieldsByPositionAlone)
{
  // Field names that repeat the datatype name would grow quadratically.
  const size_t width = 20000;
  TypeNode wide = d_nm.mkTupleType(std::vector<TypeNode>(width, d_int));
  const DTypeConstructor& cons = wide.getDType()[0];
  ASSERT_EQ(cons.getNumArgs(), width);
  for (size_t i = 0; i < width; ++i)
  {
    std::string name = "__tovra_tuple_stor_" + std::to_string(i);
    ASSERT_EQ(cons[i].getName(), name);
    ASSERT_EQ(cons[i].getSelector().getName(), name);
    ASSERT_EQ(cons[i].getUpdater().getName(), "update_" + name);
  }
}

TEST_F(DatatypeTypeTest, RecordTypes)
{
  TypeNode r = d_nm.mkRecordType({{"a", d_int}, {"b", d_bool}});
  EXPECT_EQ(r, d_nm.mkRecordType({{"a", d_int}, {"b", d_bool}}));
  EXPECT_NE(r, d_nm.mkRecordType({{"c", d_int}, {"b", d_bool}}));
  EXPECT_EQ(r.getKind(), kind::DATATYPE_TYPE);
  EXPECT_TRUE(r.isRecord());
  const DType& dt = r.getDType();
  EXPECT_TRUE(dt.isRecord());
  EXPECT_EQ(dt.getName(), "__tovra_record_a_Int_b_Bool");
  EXPECT_EQ(dt[0].getName(), "__tovra_record_a_Int_b_Bool_ctor");
  EXPECT_EQ(dt[0][0].getName(), "a");
  EXPECT_EQ(dt[0][1].getSelector().getName(), "b");
  EXPECT_EQ(dt[0].getArgType(0), d_int);
}

TEST_F(DatatypeTypeTest, NullableTypes)
{
  TypeNode n = d_nm.mkNullableType(d_int);
  EXPECT_EQ(n, d_nm.mkNullableType(d_int));
  EXPECT_EQ(n.getKind(), kind::NULLABLE_TYPE);
  EXPECT_TRUE(n.isNullable());
  EXPECT_EQ(n.getNullableElementType(), d_int);
  const DType& dt = n.getDType();
  EXPECT_TRUE(dt.isNullable());
  EXPECT_EQ(dt.getName(), "__tovra_nullable_Int");
  ASSERT_EQ(dt.getNumConstructors(), 2u);
  EXPECT_EQ(dt[0].getName(), "nullable.null");
  EXPECT_EQ(dt[0].getNumArgs(), 0u);
  EXPECT_EQ(dt[1].getName(), "nullable.some");
  ASSERT_EQ(dt[1].getNumArgs(), 1u);
  EXPECT_EQ(dt[1][0].getName(), "nullable.val");
  EXPECT_EQ(dt[1].getArgType(0), d_int);
  EXPECT_EQ(&d_nm.getDTypeFor(n.getAttribute(NullableDatatypeAttr())), &dt);
  EXPECT_EQ(d_nm.mkCompositeType(kind::NULLABLE_TYPE, {d_int}), n);
  EXPECT_FALSE(n.isRecord());
  EXPECT_FALSE(n.isCodatatype());
  EXPECT_FALSE(n.isSygusDatatype());
}

TEST_F(DatatypeTypeTest, FieldsOverTheDatatypeBeingDeclared)
{
  // d = mk(n: (Nullable d), t: (Tuple d Int)) | nil: the placeholder of d
  // may stand inside nullable and tuple types until d is resolved.
  TypeNode self = d_nm.mkUnresolvedDatatypeSort("d");
  DType decl("d");
  auto mk = std::make_shared<DTypeConstructor>("mk");
  mk->addArg("n", d_nm.mkNullableType(self));
  mk->addArg("t", d_nm.mkTupleType({self, d_int}));
  decl.addConstructor(mk);
  decl.addConstructor(std::make_shared<DTypeConstructor>("nil"));
  TypeNode d = d_nm.mkDatatypeType(decl);
  const DTypeConstructor& c = d.getDType()[0];
  EXPECT_EQ(c.getArgType(0), d_nm.mkNullableType(d));
  EXPECT_EQ(c.getArgType(0).getDType()[1].getArgType(0), d);
  EXPECT_EQ(c.getArgType(1), d_nm.mkTupleType({d, d_int}));

  // plist[T] = cons(p: (Tuple T (plist T))) | nil: the tuple is rebuilt
  // at the parametric sort and keeps a declaration.
  TypeNode t = d_nm.mkSort("T");
  TypeNode ctor = d_nm.mkUnresolvedDatatypeSort("plist", 1);
  DType plistDecl("plist", {t});
  auto cons = std::make_shared<DTypeConstructor>("cons");
  cons->addArg("p", d_nm.mkTupleType({t, d_nm.mkSort(ctor, {t})}));
  plistDecl.addConstructor(cons);
  plistDecl.addConstructor(std::make_shared<DTypeConstructor>("nil"));
  TypeNode plist = d_nm.mkDatatypeType(plistDecl);
  TypeNode field = plist.getDType()[0].getArgType(0);
  EXPECT_EQ(field, d_nm.mkTupleType({t, plist}));
  EXPECT_TRUE(field.getDType().isTuple());
}

TEST_F(DatatypeTypeTest, OperatorTypes)
{
  TypeNode d = d_nm.mkDatatypeType(DType("d"));
  TypeNode c = d_nm.mkConstructorType({d_int, d_bool}, d);
  EXPECT_EQ(c.getKind(), kind::CONSTRUCTOR_TYPE);
  EXPECT_EQ(c.getArgTypes(), (std::vector<TypeNode>{d_int, d_bool}));
  EXPECT_EQ(c.getDatatypeConstructorRangeType(), d);
  EXPECT_EQ(d_nm.mkSelectorType(d, d_int).getDatatypeSelectorRangeType(), d_int);
  EXPECT_EQ(d_nm.mkTesterType(d).getRangeType(), d_bool);
  EXPECT_EQ(d_nm.mkDatatypeUpdateType(d, d_int).getKind(), kind::UPDATER_TYPE);
  EXPECT_EQ(d_nm.mkConstructorType({}, d), d_nm.mkConstructorType({}, d));
}

}  // namespace
}  // namespace tovra::internal
