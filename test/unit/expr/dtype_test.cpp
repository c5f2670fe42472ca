#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "expr/ascription_type.h"
#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/dtype_selector.h"
#include "expr/node_manager.h"
#include "expr/type_matcher.h"
#include "util/exception.h"

namespace tovra::internal {
namespace {

using Ctor = std::shared_ptr<DTypeConstructor>;

class DTypeTest : public ::testing::Test
{
 protected:
  /** A constructor with the given (name, sort) arguments. */
  static Ctor ctor(const std::string& name,
                   const std::vector<std::pair<std::string, TypeNode>>& args = {})
  {
    Ctor c = std::make_shared<DTypeConstructor>(name);
    for (const auto& [n, t] : args)
    {
      c->addArg(n, t);
    }
    return c;
  }
  /** list = cons(head: elem, tail: list) | nil, in that order. */
  static DType listDecl(const std::string& name, const TypeNode& elem)
  {
    DType list(name);
    Ctor cons = ctor("cons", {{"head", elem}});
    cons->addArgSelf("tail");
    list.addConstructor(cons);
    list.addConstructor(ctor("nil"));
    return list;
  }
  static std::string str(const Cardinality& c) { return c.toString(); }
  template <class T>
  static std::string print(const T& x)
  {
    std::stringstream ss;
    ss << x;
    return ss.str();
  }

  NodeManager d_nm;
  TypeNode d_int = d_nm.integerType();
  TypeNode d_bool = d_nm.booleanType();
};

TEST_F(DTypeTest, ResolutionMakesNamedOperatorTerms)
{
  DType decl = listDecl("list", d_int);
  EXPECT_EQ(print(decl), "DATATYPE list = \ncons(head: unresolved, tail: [self]) | nil END;\n");
  EXPECT_EQ(decl[0][0].getSelector().getName(), "unresolved_head");
  EXPECT_EQ(decl[0][0].getRangeType(), d_int);
  EXPECT_TRUE(decl[0][1].getType().isNull());
  EXPECT_EQ(decl[0][1].getName(), "tail");
  TypeNode list = d_nm.mkDatatypeType(decl);
  EXPECT_EQ(list.getKind(), kind::DATATYPE_TYPE);
  const DType& dt = list.getDType();
  EXPECT_TRUE(dt.isResolved());
  EXPECT_EQ(dt.getTypeNode(), list);
  EXPECT_FALSE(dt.isParametric());
  const DTypeConstructor& cons = dt[0];
  EXPECT_TRUE(cons.isResolved());
  EXPECT_EQ(cons.getConstructor().getName(), "cons");
  EXPECT_EQ(cons.getTester().getName(), "is_cons");
  EXPECT_EQ(cons[0].getSelector().getName(), "head");
  EXPECT_EQ(cons[0].getUpdater().getName(), "update_head");
  EXPECT_EQ(cons[1].getSelector().getName(), "tail");
  EXPECT_EQ(cons[1].getName(), "tail");
  EXPECT_EQ(cons[0].getConstructor(), cons.getConstructor());
  EXPECT_EQ(cons.getConstructor().getType(),
            d_nm.mkConstructorType({d_int, list}, list));
  EXPECT_EQ(cons.getTester().getType(), d_nm.mkTesterType(list));
  EXPECT_EQ(cons[1].getType(), d_nm.mkSelectorType(list, list));
  EXPECT_EQ(cons[0].getUpdater().getType(),
            d_nm.mkDatatypeUpdateType(list, d_int));
  EXPECT_EQ(cons.getArgType(0), d_int);
  // Positions are recorded on the terms.
  EXPECT_EQ(DType::indexOf(dt[1].getConstructor()), 1u);
  EXPECT_EQ(DType::indexOf(dt[1].getTester()), 1u);
  EXPECT_EQ(DType::indexOf(cons.getSelector(1)), 1u);
  EXPECT_EQ(DType::cindexOf(cons[1].getUpdater()), 0u);
  EXPECT_EQ(DType::cindexOf(dt[1].getConstructor()), 0u);
  EXPECT_EQ(DType::cindexOf(d_nm.mkVar("x", d_int)), 0u);
  for (const Node& op : {cons.getConstructor(), cons.getTester(),
                         cons.getSelector(0), cons[0].getUpdater()})
  {
    EXPECT_EQ(&DType::datatypeOf(op), &dt);
  }
  EXPECT_EQ(cons.getSelectorIndexForName("tail"), 1);
  EXPECT_EQ(cons.getSelectorIndexForName("nope"), -1);
  EXPECT_EQ(cons.getSelectorIndexInternal(cons.getSelector(1)), 1);
  EXPECT_FALSE(dt.involvesUninterpretedType());
  EXPECT_TRUE(dt.involvesExternalType());
}

TEST_F(DTypeTest, CopiesShareTheirConstructors)
{
  DType decl = listDecl("list", d_int);
  d_nm.mkDatatypeType(decl);
  EXPECT_FALSE(decl.isResolved());
  EXPECT_TRUE(decl[0].isResolved());
  // The caller's later changes do not reach the made type.
  TypeNode list = d_nm.mkDatatypeType(listDecl("list", d_int));
  DType changed = listDecl("other", d_int);
  TypeNode other = d_nm.mkDatatypeType(changed);
  changed.addConstructor(ctor("extra"));
  EXPECT_EQ(other.getDType().getNumConstructors(), 2u);
  EXPECT_NE(list, d_nm.mkDatatypeType(listDecl("list", d_int)));
}

TEST_F(DTypeTest, FailedResolutionIsAnException)
{
  DType decl = listDecl("list", d_int);
  d_nm.mkDatatypeType(decl);
  // Its constructors were resolved with the first copy.
  try
  {
    d_nm.mkDatatypeType(decl);
    FAIL() << "expected an exception";
  }
  catch (const Exception& e)
  {
    EXPECT_EQ(std::string(e.what()).rfind("cannot resolve datatype list: ", 0),
              0u);
  }
  // An argument that names a datatype outside the block.
  DType bad("bad");
  Ctor c = ctor("c");
  c->addArg(std::make_shared<DTypeSelector>(
      std::string("x") + '\0' + "missing", Node::null(), Node::null()));
  bad.addConstructor(c);
  EXPECT_THROW(d_nm.mkDatatypeType(bad), Exception);
}

TEST_F(DTypeTest, BlockErrors)
{
  std::vector<DType> twice{DType("D"), DType("D")};
  twice[0].addConstructor(ctor("c1"));
  twice[1].addConstructor(ctor("c2"));
  try
  {
    d_nm.mkMutualDatatypeTypes(twice);
    FAIL() << "expected an exception";
  }
  catch (const Exception& e)
  {
    EXPECT_STREQ(e.what(),
                 "cannot construct two datatypes at the same time with the "
                 "same name (D)");
  }
  // One name per call: a later call may use it again.
  TypeNode d1 = d_nm.mkDatatypeType(twice[0]);
  TypeNode d2 = d_nm.mkDatatypeType(twice[1]);
  EXPECT_NE(d1, d2);

  DType dangling("E");
  dangling.addConstructor(ctor("e", {{"n", d_nm.mkUnresolvedDatatypeSort("N")}}));
  try
  {
    d_nm.mkDatatypeType(dangling);
    FAIL() << "expected an exception";
  }
  catch (const Exception& e)
  {
    EXPECT_STREQ(e.what(),
                 "cannot resolve type N; it's not among the datatypes being "
                 "defined");
  }

  for (const TypeNode& t : {d_nm.sExprType(),
                            d_nm.mkAbstractType(kind::ABSTRACT_TYPE),
                            d_nm.mkTesterType(d1)})
  {
    DType notFirstClass("F");
    notFirstClass.addConstructor(ctor("f", {{"x", t}}));
    try
    {
      d_nm.mkDatatypeType(notFirstClass);
      FAIL() << "expected an exception for " << t;
    }
    catch (const Exception& e)
    {
      EXPECT_STREQ(
          e.what(),
          "cannot use fields in datatypes that are not first class types");
    }
  }
  DType fields("G");
  fields.addConstructor(ctor("g",
                             {{"fn", d_nm.mkFunctionType(d_int, d_int)},
                              {"re", d_nm.regExpType()}}));
  EXPECT_NO_THROW(d_nm.mkDatatypeType(fields));
}

TEST_F(DTypeTest, EmptyDatatypeResolves)
{
  TypeNode t = d_nm.mkDatatypeType(DType("empty"));
  EXPECT_EQ(t.getDType().getTypeNode(), t);
  EXPECT_EQ(t.getDType().getNumConstructors(), 0u);
}

TEST_F(DTypeTest, MutuallyRecursiveDatatypes)
{
  // A = a1 | a2(b: B), B = b1 | b2(a: A)
  TypeNode ua = d_nm.mkUnresolvedDatatypeSort("A");
  TypeNode ub = d_nm.mkUnresolvedDatatypeSort("B");
  std::vector<DType> decls{DType("A"), DType("B")};
  decls[0].addConstructor(ctor("a1"));
  decls[0].addConstructor(ctor("a2", {{"b", ub}}));
  decls[1].addConstructor(ctor("b1"));
  decls[1].addConstructor(ctor("b2", {{"a", ua}}));
  std::vector<TypeNode> types = d_nm.mkMutualDatatypeTypes(decls);
  ASSERT_EQ(types.size(), 2u);
  const DType& a = types[0].getDType();
  const DType& b = types[1].getDType();
  EXPECT_EQ(a[1].getArgType(0), types[1]);
  EXPECT_EQ(b[1].getArgType(0), types[0]);
  EXPECT_TRUE(a.isWellFounded());
  EXPECT_TRUE(b.isWellFounded());
  EXPECT_EQ(str(a.getCardinality()), "beth[0]");
  EXPECT_EQ(str(b.getCardinality()), "beth[0]");
  EXPECT_FALSE(a.involvesExternalType());
  EXPECT_FALSE(a.hasNestedRecursion());
}

TEST_F(DTypeTest, ParametricDatatypes)
{
  // plist[T] = cons(head: T, tail: plist[T]) | nil
  TypeNode t = d_nm.mkSort("T");
  TypeNode self = d_nm.mkUnresolvedDatatypeSort("plist", 1);
  DType decl("plist", {t});
  decl.addConstructor(
      ctor("cons", {{"head", t}, {"tail", d_nm.mkSort(self, {t})}}));
  decl.addConstructor(ctor("nil"));
  TypeNode plist = d_nm.mkDatatypeType(decl);
  EXPECT_EQ(plist.getKind(), kind::PARAMETRIC_DATATYPE);
  const DType& dt = plist.getDType();
  EXPECT_TRUE(dt.isParametric());
  EXPECT_EQ(dt.getParameters(), std::vector<TypeNode>{t});
  EXPECT_EQ(dt[0].getArgType(1), plist);
  EXPECT_TRUE(dt.involvesUninterpretedType());
  TypeNode ints = dt.getTypeNode({d_int});
  EXPECT_EQ(ints, plist.instantiate({d_int}));
  EXPECT_EQ(&ints.getDType(), &dt);
  EXPECT_EQ(dt[0].getInstantiatedConstructorType(ints),
            d_nm.mkConstructorType({d_int, ints}, ints));
  Node ascribed = dt[1].getInstantiatedConstructor(ints);
  EXPECT_EQ(ascribed.getKind(), kind::APPLY_TYPE_ASCRIPTION);
  EXPECT_EQ(ascribed.getOperator().getConst<AscriptionType>().getType(),
            d_nm.mkConstructorType({}, ints));
  EXPECT_EQ(DType::indexOf(ascribed), 1u);
  // The ground term of an instance ascribes its constructor.
  Node g = dt.mkGroundTerm(ints);
  ASSERT_FALSE(g.isNull());
  EXPECT_EQ(g.getKind(), kind::APPLY_CONSTRUCTOR);
  EXPECT_EQ(g.getOperator(), ascribed);
  EXPECT_EQ(str(dt.getCardinality(ints)), "beth[0]");
  EXPECT_EQ(dt.getCardinalityClass(ints), CardinalityClass::INFINITE);
  EXPECT_FALSE(dt.hasNestedRecursion());

  DType two("pair", {t, d_nm.mkSort("U")});
  EXPECT_EQ(print(two), "DATATYPE pair[T,U] = \n END;\n");
}

TEST_F(DTypeTest, ParametricSubstitution)
{
  TypeNode s = d_nm.mkSort("S");
  std::vector<TypeNode> none;
  EXPECT_EQ(DTypeConstructor::doParametricSubstitution(s, none, none), s);
  TypeNode ctor = d_nm.mkSortConstructor("C", 1);
  TypeNode other = d_nm.mkSortConstructor("O", 1);
  TypeNode inst = d_nm.mkSort(other, {d_int});
  std::vector<TypeNode> params{ctor};
  std::vector<TypeNode> repls{d_nm.mkSortConstructor("R", 1)};
  EXPECT_EQ(DTypeConstructor::doParametricSubstitution(inst, params, repls),
            inst);
  EXPECT_EQ(DTypeConstructor::doParametricSubstitution(
                NodeManager::mkArrayType(d_int, d_nm.mkSort(ctor, {d_bool})),
                params,
                repls),
            NodeManager::mkArrayType(d_int, d_nm.mkSort(repls[0], {d_bool})));
}

TEST_F(DTypeTest, FiniteDatatypes)
{
  DType color("color");
  for (const char* c : {"red", "green", "blue"})
  {
    color.addConstructor(ctor(c));
  }
  const DType& enumeration = d_nm.mkDatatypeType(color).getDType();
  EXPECT_EQ(str(enumeration.getCardinality()), "3");
  EXPECT_EQ(enumeration.getCardinalityClass(), CardinalityClass::FINITE);
  EXPECT_TRUE(enumeration.isFinite(false));
  EXPECT_TRUE(enumeration.isFinite(true));
  EXPECT_TRUE(enumeration.isWellFounded());
  EXPECT_FALSE(enumeration.hasNestedRecursion());
  EXPECT_FALSE(enumeration.isRecursiveSingleton());

  DType unit("unit");
  unit.addConstructor(ctor("tt"));
  const DType& one = d_nm.mkDatatypeType(unit).getDType();
  EXPECT_EQ(str(one.getCardinality()), "1");
  EXPECT_EQ(one.getCardinalityClass(), CardinalityClass::ONE);
  EXPECT_EQ(one[0].getCardinalityClass(one.getTypeNode()),
            CardinalityClass::ONE);
  EXPECT_FALSE(one[0].hasFiniteExternalArgType(one.getTypeNode()));
  EXPECT_FALSE(one[0].involvesExternalType());
  EXPECT_FALSE(one[0].involvesUninterpretedType());

  DType pair("bpair");
  pair.addConstructor(ctor("mk", {{"x", d_bool}, {"y", d_bool}}));
  const DType& bools = d_nm.mkDatatypeType(pair).getDType();
  EXPECT_EQ(str(bools.getCardinality()), "4");
  EXPECT_EQ(str(bools[0].getCardinality()), "4");
  EXPECT_EQ(bools.getCardinalityClass(), CardinalityClass::FINITE);
  EXPECT_TRUE(bools[0].hasFiniteExternalArgType(bools.getTypeNode()));
}

TEST_F(DTypeTest, RecursiveDatatypes)
{
  const DType& list = d_nm.mkDatatypeType(listDecl("list", d_int)).getDType();
  EXPECT_EQ(str(list.getCardinality()), "beth[0]");
  EXPECT_EQ(list.getTypeNode().getCardinalityClass(), CardinalityClass::INFINITE);
  EXPECT_TRUE(list.isWellFounded());
  EXPECT_FALSE(list.isFinite(true));
  EXPECT_FALSE(list.hasNestedRecursion());
  EXPECT_FALSE(list.isRecursiveSingleton());
  // An Int argument is infinite and the other a datatype.
  EXPECT_FALSE(list[0].hasFiniteExternalArgType(list.getTypeNode()));

  DType loop("loop");
  Ctor c = ctor("c");
  c->addArgSelf("x");
  loop.addConstructor(c);
  const DType& noValue = d_nm.mkDatatypeType(loop).getDType();
  EXPECT_FALSE(noValue.isWellFounded());
  EXPECT_FALSE(noValue.isRecursiveSingleton());
  EXPECT_EQ(str(noValue.getCardinality()), "beth[0]");

  // D = c(a: Array(Int, D)) recurses through an array.
  DType nested("D");
  nested.addConstructor(ctor("mk", {{"a", NodeManager::mkArrayType(
                                          d_int, d_nm.mkUnresolvedDatatypeSort("D"))}}));
  nested.addConstructor(ctor("leaf"));
  const DType& d = d_nm.mkDatatypeType(nested).getDType();
  EXPECT_TRUE(d.hasNestedRecursion());
  EXPECT_TRUE(d.hasNestedRecursion());
  DType::TypeSet subfields = d.getSubfieldTypes();
  EXPECT_EQ(subfields.size(), 1u);
  EXPECT_EQ(subfields.count(NodeManager::mkArrayType(d_int, d.getTypeNode())),
            1u);
}

TEST_F(DTypeTest, Codatatypes)
{
  DType stream("stream", true);
  Ctor c = ctor("c");
  c->addArgSelf("x");
  stream.addConstructor(c);
  TypeNode s = d_nm.mkDatatypeType(stream);
  const DType& dt = s.getDType();
  EXPECT_TRUE(s.isCodatatype());
  EXPECT_TRUE(dt.isWellFounded());
  EXPECT_TRUE(dt.isRecursiveSingleton());
  EXPECT_EQ(dt.getNumRecursiveSingletonArgTypes(), 0u);
  // Its one value is the stream of itself.
  EXPECT_EQ(s.getCardinalityClass(), CardinalityClass::ONE);

  TypeNode u = d_nm.mkSort("U");
  DType ustream("ustream", true);
  Ctor uc = ctor("uc", {{"u", u}});
  uc->addArgSelf("x");
  ustream.addConstructor(uc);
  const DType& withU = d_nm.mkDatatypeType(ustream).getDType();
  EXPECT_EQ(withU.getNumRecursiveSingletonArgTypes(withU.getTypeNode()), 0u);
  EXPECT_TRUE(withU.isRecursiveSingleton());
  EXPECT_EQ(withU.getNumRecursiveSingletonArgTypes(), 1u);
  EXPECT_EQ(withU.getRecursiveSingletonArgType(0), u);
  EXPECT_EQ(withU.getCardinalityClass(), CardinalityClass::INTERPRETED_ONE);

  DType two("two", true);
  Ctor tc = ctor("tc", {{"u", u}});
  tc->addArgSelf("x");
  two.addConstructor(tc);
  two.addConstructor(ctor("end"));
  EXPECT_FALSE(d_nm.mkDatatypeType(two).getDType().isRecursiveSingleton());

  // A stream of integers has no ground term, and none is cached.
  DType ints("istream", true);
  Ctor ic = ctor("icons", {{"head", d_int}});
  ic->addArgSelf("tail");
  ints.addConstructor(ic);
  TypeNode is = d_nm.mkDatatypeType(ints);
  EXPECT_TRUE(is.getDType().mkGroundTerm(is).isNull());
  EXPECT_TRUE(is.getDType().mkGroundTerm(is).isNull());
}

TEST_F(DTypeTest, GroundTerms)
{
  // Nullary constructors first, whatever their position.
  TypeNode list = d_nm.mkDatatypeType(listDecl("list", d_int));
  const DType& l = list.getDType();
  EXPECT_EQ(l.mkGroundTerm(list),
            d_nm.mkNode(kind::APPLY_CONSTRUCTOR, {l[1].getConstructor()}));
  EXPECT_EQ(NodeManager::mkGroundTerm(list), l.mkGroundTerm(list));

  TypeNode u = d_nm.mkSort("U");
  DType rec("rec");
  rec.addConstructor(ctor("mk", {{"x", u}, {"y", d_bool}}));
  TypeNode r = d_nm.mkDatatypeType(rec);
  EXPECT_EQ(r.getDType().mkGroundTerm(r),
            d_nm.mkNode(kind::APPLY_CONSTRUCTOR,
                        {r.getDType()[0].getConstructor(),
                         NodeManager::mkGroundTerm(u),
                         NodeManager::mkGroundTerm(d_bool)}));
}

TEST_F(DTypeTest, GroundTermsThroughOtherDatatypes)
{
  // A = a(x: B), B = b1 | b2(y: A): the ground term of A is a(b1).
  std::vector<DType> decls{DType("A"), DType("B")};
  decls[0].addConstructor(ctor("a", {{"x", d_nm.mkUnresolvedDatatypeSort("B")}}));
  decls[1].addConstructor(ctor("b1"));
  decls[1].addConstructor(ctor("b2", {{"y", d_nm.mkUnresolvedDatatypeSort("A")}}));
  std::vector<TypeNode> types = d_nm.mkMutualDatatypeTypes(decls);
  const DType& a = types[0].getDType();
  const DType& b = types[1].getDType();
  Node b1 = d_nm.mkNode(kind::APPLY_CONSTRUCTOR, b[0].getConstructor());
  EXPECT_EQ(a.mkGroundTerm(types[0]),
            d_nm.mkNode(kind::APPLY_CONSTRUCTOR, a[0].getConstructor(), b1));
}

TEST_F(DTypeTest, SharedSelectors)
{
  // D = A(x: Int, y: Int) | B(z: Int, w: Bool)
  DType decl("D");
  decl.addConstructor(ctor("A", {{"x", d_int}, {"y", d_int}}));
  decl.addConstructor(ctor("B", {{"z", d_int}, {"w", d_bool}}));
  TypeNode d = d_nm.mkDatatypeType(decl);
  const DType& dt = d.getDType();
  Node int0 = dt.getSharedSelector(d, d_int, 0);
  Node int1 = dt.getSharedSelector(d, d_int, 1);
  Node bool0 = dt.getSharedSelector(d, d_bool, 0);
  EXPECT_EQ(int0, dt.getSharedSelector(d, d_int, 0));
  EXPECT_EQ(int0.getSkolemId(), SkolemId::SHARED_SELECTOR);
  EXPECT_EQ(int0.getType(), d_nm.mkSelectorType(d, d_int));
  EXPECT_EQ(bool0.getType(), d_nm.mkSelectorType(d, d_bool));
  EXPECT_EQ(dt[0].getSharedSelector(d, 0), int0);
  EXPECT_EQ(dt[0].getSharedSelector(d, 1), int1);
  EXPECT_EQ(dt[1].getSharedSelector(d, 0), int0);
  EXPECT_EQ(dt[1].getSharedSelector(d, 1), bool0);
  EXPECT_EQ(dt[0].getSelectorIndexInternal(int0), 0);
  EXPECT_EQ(dt[0].getSelectorIndexInternal(int1), 1);
  EXPECT_EQ(dt[1].getSelectorIndexInternal(int0), 0);
  EXPECT_EQ(dt[1].getSelectorIndexInternal(int1), -1);
  EXPECT_EQ(dt[0].getSelectorIndexInternal(dt[0].getSelector(1)), 1);
  EXPECT_EQ(dt[0].getSelectorIndexInternal(dt[1].getSelector(0)), -1);
}

TEST_F(DTypeTest, ResolvedDeclarationsPrint)
{
  DType pair("pair");
  pair.addConstructor(ctor("mk", {{"x", d_int}, {"y", d_bool}}));
  pair.addConstructor(ctor("none"));
  const DType& dt = d_nm.mkDatatypeType(pair).getDType();
  EXPECT_EQ(print(dt), "DATATYPE pair = \nmk(x: Int, y: Bool) | none END;\n");
  EXPECT_EQ(print(dt[0][1]), "y: Bool");
}

TEST_F(DTypeTest, ConstructorsResolveOnce)
{
  DTypeConstructor c("c");
  TypeNode d = d_nm.mkDatatypeType(DType("d"));
  std::map<std::string, TypeNode> resolutions{{"d", d}};
  std::vector<TypeNode> none;
  EXPECT_TRUE(c.resolve(d, resolutions, none, none, none, none, 0));
  EXPECT_FALSE(c.resolve(d, resolutions, none, none, none, none, 0));
}

TEST_F(DTypeTest, TypeMatcher)
{
  // One variable T: (Array T T) against (Array Int Int) and (Array Int Real).
  TypeNode t = d_nm.mkSort("T");
  TypeNode pattern = NodeManager::mkArrayType(t, t);
  TypeMatcher m;
  m.addType(t);
  EXPECT_TRUE(m.doMatching(pattern, NodeManager::mkArrayType(d_int, d_int)));
  std::vector<TypeNode> matches;
  m.getMatches(matches);
  EXPECT_EQ(matches, std::vector<TypeNode>{d_int});
  EXPECT_TRUE(m.doMatching(t, d_int));
  TypeMatcher fresh;
  fresh.addType(t);
  EXPECT_FALSE(fresh.doMatching(
      pattern, NodeManager::mkArrayType(d_int, d_nm.realType())));
  fresh.getMatches(matches);
  EXPECT_EQ(matches, std::vector<TypeNode>{d_int});
  // No variables: only identical types, and leaves of one kind differ.
  TypeMatcher empty;
  EXPECT_TRUE(empty.doMatching(pattern, pattern));
  EXPECT_FALSE(empty.doMatching(d_nm.mkBitVectorType(8), d_nm.mkBitVectorType(16)));
  EXPECT_FALSE(empty.doMatching(d_nm.mkFunctionType(d_int, d_int), d_int));
  TypeMatcher unbound;
  unbound.addType(t);
  unbound.getMatches(matches);
  EXPECT_EQ(matches, std::vector<TypeNode>{t});
  unbound.getTypes(matches);
  EXPECT_EQ(matches, std::vector<TypeNode>{t});

  // From a datatype: its parameters; an instantiated one binds them.
  DType box("box", {t});
  box.addConstructor(ctor("mk", {{"v", t}}));
  TypeNode boxT = d_nm.mkDatatypeType(box);
  TypeMatcher generic(boxT);
  generic.getTypes(matches);
  EXPECT_EQ(matches, std::vector<TypeNode>{t});
  TypeMatcher instance(boxT.instantiate({d_int}));
  EXPECT_FALSE(instance.doMatching(d_int, d_nm.realType()));
  EXPECT_TRUE(instance.doMatching(d_int, d_int));
}

}  // namespace
}  // namespace tovra::internal
