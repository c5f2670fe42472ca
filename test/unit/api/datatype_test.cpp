// Datatype declarations, datatype sorts made from them (mutually recursive
// ones through placeholder sorts) and the views of resolved datatypes.
#include <gtest/gtest.h>

#include <sstream>

#include "api_test_utils.h"
#include "tovra/tovra.h"

namespace tovra::test {

namespace {

class DatatypeTest : public ApiTest
{
 protected:
  /** list = cons(head: Int, tail: list) | nil */
  DatatypeDecl mkListDecl(const std::string& name = "list")
  {
    DatatypeDecl list = d_tm.mkDatatypeDecl(name);
    DatatypeConstructorDecl cons = d_tm.mkDatatypeConstructorDecl("cons");
    cons.addSelector("head", d_tm.getIntegerSort());
    cons.addSelectorSelf("tail");
    list.addConstructor(cons);
    list.addConstructor(d_tm.mkDatatypeConstructorDecl("nil"));
    return list;
  }
};

TEST_F(DatatypeTest, DeclarationText)
{
  DatatypeDecl list = mkListDecl();
  EXPECT_EQ(list.toString(),
            "DATATYPE list = \ncons(head: unresolved, tail: [self]) | nil "
            "END;\n");
  EXPECT_EQ(list.getName(), "list");
  EXPECT_EQ(list.getNumConstructors(), 2u);
  EXPECT_FALSE(list.isParametric());
  EXPECT_FALSE(list.isResolved());
  EXPECT_EQ(d_tm.mkDatatypeConstructorDecl("nil").toString(), "nil");
  DatatypeDecl empty = d_tm.mkDatatypeDecl("d");
  EXPECT_EQ(empty.toString(), "DATATYPE d = \n END;\n");
  EXPECT_FALSE(empty.isResolved());
  Sort x = d_tm.mkParamSort("X");
  Sort y = d_tm.mkParamSort("Y");
  DatatypeDecl pair = d_tm.mkDatatypeDecl("pair", {x, y});
  EXPECT_TRUE(pair.isParametric());
  EXPECT_EQ(pair.toString().substr(0, 21), "DATATYPE pair[X,Y] = ");
  std::stringstream ss;
  ss << std::vector<DatatypeConstructorDecl>{};
  EXPECT_EQ(ss.str(), "[]");
  EXPECT_TRUE(d_tm.mkDatatypeDecl("").getName().empty());
}

TEST_F(DatatypeTest, SharingAndIdentity)
{
  DatatypeDecl d = d_tm.mkDatatypeDecl("d");
  DatatypeDecl copy = d;
  EXPECT_TRUE(copy == d);
  EXPECT_FALSE(d_tm.mkDatatypeDecl("d") == d);
  EXPECT_FALSE(d == DatatypeDecl());
  DatatypeConstructorDecl c = d_tm.mkDatatypeConstructorDecl("c");
  d.addConstructor(c);
  // Selectors added afterwards belong to the datatype too.
  c.addSelector("s", d_tm.getBooleanSort());
  EXPECT_EQ(d.toString(), "DATATYPE d = \nc(s: unresolved) END;\n");
  EXPECT_EQ(copy.getNumConstructors(), 1u);
}

TEST_F(DatatypeTest, DeclarationChecks)
{
  TermManager other;
  Sort foreign = other.getBooleanSort();
  DatatypeConstructorDecl foreignCtor = other.mkDatatypeConstructorDecl("c");
  DatatypeDecl d = d_tm.mkDatatypeDecl("d");
  DatatypeConstructorDecl c = d_tm.mkDatatypeConstructorDecl("c");
  DatatypeDecl nullDecl;
  DatatypeConstructorDecl nullCtor;
  EXPECT_TRUE(nullDecl.isNull());
  EXPECT_TRUE(nullDecl.isResolved());
  EXPECT_TRUE(nullCtor.isNull());
  EXPECT_TRUE(nullCtor.isResolved());
  expectErrors({
      {"null sort",
       [&] { c.addSelector("s", Sort()); },
       "invalid null argument for 'sort'"},
      {"foreign sort",
       [&] { c.addSelector("s", foreign); },
       "Given sort is not associated with the term manager this object is "
       "associated with"},
      {"null constructor",
       [&] { d.addConstructor(nullCtor); },
       "invalid null argument for 'ctor'"},
      {"foreign constructor",
       [&] { d.addConstructor(foreignCtor); },
       "Given datatype constructor declaration is not associated with the "
       "term manager this object is associated with"},
      {"toString of null",
       [&] { nullDecl.toString(); },
       nullObject("std::string tovra::DatatypeDecl::toString() const")},
      {"getName of null",
       [&] { nullDecl.getName(); },
       nullObject("std::string tovra::DatatypeDecl::getName() const")},
      {"getNumConstructors of null",
       [&] { nullDecl.getNumConstructors(); },
       nullObject("size_t tovra::DatatypeDecl::getNumConstructors() const")},
      {"equality of null",
       [&] { (void)(nullDecl == d); },
       nullObject("bool tovra::DatatypeDecl::operator==(const DatatypeDecl "
                  "&) const")},
      {"addSelectorSelf of null",
       [&] { nullCtor.addSelectorSelf("s"); },
       nullObject("void tovra::DatatypeConstructorDecl::addSelectorSelf("
                  "const std::string &)")},
      {"printing a null constructor in a vector",
       [&] {
         std::stringstream ss;
         ss << std::vector<DatatypeConstructorDecl>{nullCtor};
       },
       nullObject("std::string tovra::DatatypeConstructorDecl::toString() "
                  "const")},
      {"datatype declaration parameter",
       [&] { d_tm.mkDatatypeDecl("p", {d_tm.getBooleanSort(), Sort()}); },
       "invalid null sort in 'params' at index 1"},
  });
  EXPECT_EQ(d.getNumConstructors(), 0u);
  EXPECT_EQ(c.toString(), "c");
}

TEST_F(DatatypeTest, DatatypeSort)
{
  DatatypeDecl decl = mkListDecl();
  Sort list = d_tm.mkDatatypeSort(decl);
  EXPECT_TRUE(list.isDatatype());
  EXPECT_EQ(list.getKind(), SortKind::DATATYPE_SORT);
  EXPECT_TRUE(decl.isResolved());
  EXPECT_EQ(decl.toString(),
            "DATATYPE list = \ncons(head: Int, tail: list) | nil END;\n");
  expectErrors({
      {"used twice",
       [&] { d_tm.mkDatatypeSort(decl); },
       "Given datatype declaration is already resolved (has already been "
       "used to create a datatype sort)"},
      {"used again in a list",
       [&] { d_tm.mkDatatypeSorts({decl}); },
       "Given datatype declaration is already resolved (has already been "
       "used to create a datatype sort)"},
  });
  Datatype dt = list.getDatatype();
  EXPECT_EQ(dt.getName(), "list");
  EXPECT_EQ(dt.toString(), "list");
  EXPECT_EQ(dt.getNumConstructors(), 2u);
  EXPECT_FALSE(dt.isFinite());
  EXPECT_TRUE(dt.isWellFounded());
  EXPECT_FALSE(dt.isCodatatype());
  EXPECT_FALSE(dt.isTuple());
  EXPECT_FALSE(dt.isRecord());
  EXPECT_FALSE(dt.isParametric());
  EXPECT_EQ(list.getDatatypeArity(), 0u);
  EXPECT_TRUE(list.isInstantiated());
  EXPECT_TRUE(list.getInstantiatedParameters().empty());
}

TEST_F(DatatypeTest, DatatypeSortChecks)
{
  TermManager other;
  DatatypeDecl foreign = other.mkDatatypeDecl("f");
  DatatypeDecl empty = d_tm.mkDatatypeDecl("e");
  expectErrors({
      {"null declaration",
       [&] { d_tm.mkDatatypeSort(DatatypeDecl()); },
       "invalid null argument for 'dtypedecl'"},
      {"foreign declaration",
       [&] { d_tm.mkDatatypeSort(foreign); },
       "Given datatype declaration is not associated with this term manager"},
      {"no constructor",
       [&] { d_tm.mkDatatypeSort(empty); },
       "invalid argument 'DATATYPE e = \n END;\n' for 'dtypedecl', expected "
       "a datatype declaration with at least one constructor"},
      {"no constructor at index 1",
       [&] { d_tm.mkDatatypeSorts({mkListDecl(), empty}); },
       "invalid datatype declaration in 'dtypedecls' at index 1, expected a "
       "datatype declaration with at least one constructor"},
      {"null in a list",
       [&] { d_tm.mkDatatypeSorts({DatatypeDecl()}); },
       "invalid null datatype declaration in 'dtypedecls' at index 0"},
      {"foreign in a list",
       [&] { d_tm.mkDatatypeSorts({foreign}); },
       "invalid datatype declaration in 'dtypedecls' at index 0, expected a "
       "datatype declaration associated with this term manager"},
  });
  // The declaration stays usable once it has a constructor.
  empty.addConstructor(d_tm.mkDatatypeConstructorDecl("e0"));
  Sort e = d_tm.mkDatatypeSort(empty);
  EXPECT_TRUE(e.getDatatype().isFinite());
  EXPECT_TRUE(d_tm.mkDatatypeSorts({}).empty());
}

TEST_F(DatatypeTest, MutualRecursionThroughPlaceholders)
{
  Sort treePh = d_tm.mkUnresolvedDatatypeSort("tree");
  Sort listPh = d_tm.mkUnresolvedDatatypeSort("list");
  DatatypeDecl list = d_tm.mkDatatypeDecl("list");
  DatatypeConstructorDecl cons = d_tm.mkDatatypeConstructorDecl("cons");
  cons.addSelector("car", treePh);
  cons.addSelectorSelf("cdr");
  list.addConstructor(cons);
  list.addConstructor(d_tm.mkDatatypeConstructorDecl("nil"));
  DatatypeDecl tree = d_tm.mkDatatypeDecl("tree");
  DatatypeConstructorDecl node = d_tm.mkDatatypeConstructorDecl("node");
  node.addSelector("children", listPh);
  tree.addConstructor(node);
  tree.addConstructor(d_tm.mkDatatypeConstructorDecl("leaf"));
  std::vector<Sort> sorts = d_tm.mkDatatypeSorts({list, tree});
  ASSERT_EQ(sorts.size(), 2u);
  Datatype listDt = sorts[0].getDatatype();
  Datatype treeDt = sorts[1].getDatatype();
  EXPECT_EQ(listDt.getName(), "list");
  EXPECT_EQ(listDt["cons"]["car"].getCodomainSort(), sorts[1]);
  EXPECT_EQ(treeDt["node"]["children"].getCodomainSort(), sorts[0]);
  EXPECT_EQ(listDt.getSelector("cdr").getCodomainSort(), sorts[0]);
}

TEST_F(DatatypeTest, ResolutionErrors)
{
  DatatypeDecl list = d_tm.mkDatatypeDecl("list");
  DatatypeConstructorDecl cons = d_tm.mkDatatypeConstructorDecl("cons");
  cons.addSelectorUnresolved("car", "forest");
  list.addConstructor(cons);
  list.addConstructor(d_tm.mkDatatypeConstructorDecl("nil"));
  expectErrors({
      {"unresolvable placeholder",
       [&] { d_tm.mkDatatypeSorts({list}); },
       "cannot resolve type forest; it's not among the datatypes being "
       "defined"},
  });
  // A failed resolution leaves the declaration usable.
  EXPECT_FALSE(list.isResolved());
  DatatypeDecl a = mkListDecl("dup");
  DatatypeDecl b = mkListDecl("dup");
  expectErrors({
      {"duplicate names",
       [&] { d_tm.mkDatatypeSorts({a, b}); },
       "cannot construct two datatypes at the same time with the same name "
       "(dup)"},
  });
  DatatypeDecl same = mkListDecl("same");
  expectErrors({
      {"one declaration twice",
       [&] { d_tm.mkDatatypeSorts({same, same}); },
       "cannot construct two datatypes at the same time with the same name "
       "(same)"},
  });
}

TEST_F(DatatypeTest, WellFoundedness)
{
  DatatypeDecl stream = d_tm.mkDatatypeDecl("stream");
  DatatypeConstructorDecl cons = d_tm.mkDatatypeConstructorDecl("scons");
  cons.addSelectorSelf("next");
  stream.addConstructor(cons);
  expectErrors({
      {"not well-founded",
       [&] { d_tm.mkDatatypeSort(stream); },
       "Datatype sort stream is not well-founded"},
  });
  // The sort was made nevertheless: the declaration is used up.
  EXPECT_TRUE(stream.isResolved());
  DatatypeDecl costream = d_tm.mkDatatypeDecl("costream", true);
  DatatypeConstructorDecl cocons = d_tm.mkDatatypeConstructorDecl("scons");
  cocons.addSelectorSelf("next");
  costream.addConstructor(cocons);
  Sort s = d_tm.mkDatatypeSort(costream);
  EXPECT_TRUE(s.getDatatype().isCodatatype());
}

TEST_F(DatatypeTest, Views)
{
  Sort list = d_tm.mkDatatypeSort(mkListDecl());
  Datatype dt = list.getDatatype();
  EXPECT_FALSE(dt == list.getDatatype());
  Datatype copy = dt;
  EXPECT_TRUE(copy == dt);
  DatatypeConstructor cons = dt[0];
  EXPECT_FALSE(cons == dt[0]);
  EXPECT_EQ(cons.getName(), "cons");
  EXPECT_EQ(cons.getNumSelectors(), 2u);
  EXPECT_EQ(cons.toString(), "cons(head: Int, tail: list)");
  EXPECT_EQ(cons[0].toString(), "head: Int");
  EXPECT_EQ(cons["tail"].getName(), "tail");
  EXPECT_EQ(cons.getSelector("head").getCodomainSort(),
            d_tm.getIntegerSort());
  EXPECT_TRUE(cons.getTerm().getSort().isDatatypeConstructor());
  EXPECT_TRUE(cons.getTesterTerm().getSort().isDatatypeTester());
  EXPECT_TRUE(cons[0].getTerm().getSort().isDatatypeSelector());
  EXPECT_TRUE(cons[0].getUpdaterTerm().getSort().isDatatypeUpdater());
  Sort ctorSort = cons.getTerm().getSort();
  EXPECT_EQ(ctorSort.getDatatypeConstructorArity(), 2u);
  EXPECT_EQ(ctorSort.getDatatypeConstructorCodomainSort(), list);
  EXPECT_EQ(ctorSort.getDatatypeConstructorDomainSorts(),
            (std::vector<Sort>{d_tm.getIntegerSort(), list}));
  Sort selSort = cons[0].getTerm().getSort();
  EXPECT_EQ(selSort.getDatatypeSelectorDomainSort(), list);
  EXPECT_EQ(selSort.getDatatypeSelectorCodomainSort(), d_tm.getIntegerSort());
  Sort testerSort = cons.getTesterTerm().getSort();
  EXPECT_EQ(testerSort.getDatatypeTesterDomainSort(), list);
  EXPECT_EQ(testerSort.getDatatypeTesterCodomainSort(), d_tm.getBooleanSort());
  EXPECT_EQ(dt.getConstructor("nil").getNumSelectors(), 0u);
  EXPECT_EQ(dt.getConstructor("nil").toString(), "nil");
}

TEST_F(DatatypeTest, Iteration)
{
  Sort list = d_tm.mkDatatypeSort(mkListDecl());
  Datatype dt = list.getDatatype();
  std::vector<std::string> names;
  for (const DatatypeConstructor& c : dt)
  {
    names.push_back(c.getName());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"cons", "nil"}));
  // The postfix and prefix steps, through views of a constructor.
  DatatypeConstructor cons = dt[0];
  std::vector<std::string> stors;
  for (auto it = cons.begin(); it != cons.end(); it++)
  {
    stors.push_back(it->getName());
  }
  EXPECT_EQ(stors, (std::vector<std::string>{"head", "tail"}));
  stors.clear();
  for (auto it = cons.begin(), end = cons.end(); it != end; ++it)
  {
    stors.push_back((*it).getName());
  }
  EXPECT_EQ(stors, (std::vector<std::string>{"head", "tail"}));
  DatatypeConstructor nil = dt[1];
  EXPECT_TRUE(nil.begin() == nil.end());
  EXPECT_TRUE(Datatype().begin() == Datatype().end());
}

TEST_F(DatatypeTest, ViewErrors)
{
  Sort list = d_tm.mkDatatypeSort(mkListDecl());
  Datatype dt = list.getDatatype();
  DatatypeConstructor cons = dt["cons"];
  DatatypeConstructor nil = dt["nil"];
  Datatype nullDt;
  DatatypeConstructor nullCtor;
  DatatypeSelector nullStor;
  expectErrors({
      {"constructor index",
       [&] { dt[2]; },
       "index out of bounds."},
      {"selector index", [&] { cons[5]; }, "index out of bounds"},
      {"constructor name",
       [&] { dt.getConstructor("foo"); },
       "no constructor foo for datatype list exists, among { cons nil }"},
      {"selector name on nil",
       [&] { nil.getSelector("x"); },
       "no selector x for constructor nil exists among { } "},
      {"selector name on cons",
       [&] { cons["x"]; },
       "no selector x for constructor cons exists among { head tail } "},
      {"selector name on the datatype",
       [&] { dt.getSelector("x"); },
       "no selector x for datatype list exists"},
      {"parameters", [&] { dt.getParameters(); },
       "expected parametric datatype"},
      {"instantiated term of Int",
       [&] { cons.getInstantiatedTerm(d_tm.getIntegerSort()); },
       "cannot get specialized constructor type for non-datatype type Int"},
      {"null datatype",
       [&] { nullDt.getName(); },
       nullObject("std::string tovra::Datatype::getName() const")},
      {"null datatype isFinite",
       [&] { nullDt.isFinite(); },
       nullObject("bool tovra::Datatype::isFinite() const")},
      {"null constructor",
       [&] { nullCtor.getTerm(); },
       nullObject("Term tovra::DatatypeConstructor::getTerm() const")},
      {"null constructor index",
       [&] { nullCtor[0]; },
       nullObject("DatatypeSelector tovra::DatatypeConstructor::operator[]("
                  "size_t) const")},
      {"null selector",
       [&] { nullStor.getCodomainSort(); },
       nullObject("Sort tovra::DatatypeSelector::getCodomainSort() const")},
      {"null selector toString",
       [&] { nullStor.toString(); },
       nullObject("std::string tovra::DatatypeSelector::toString() const")},
  });
}

TEST_F(DatatypeTest, ParametricDatatypes)
{
  Sort x = d_tm.mkParamSort("X");
  DatatypeDecl box = d_tm.mkDatatypeDecl("box", {x});
  DatatypeConstructorDecl mk = d_tm.mkDatatypeConstructorDecl("mk");
  mk.addSelector("val", x);
  box.addConstructor(mk);
  Sort boxSort = d_tm.mkDatatypeSort(box);
  EXPECT_EQ(boxSort.getKind(), SortKind::INTERNAL_SORT_KIND);
  EXPECT_TRUE(boxSort.isDatatype());
  EXPECT_EQ(boxSort.getDatatypeArity(), 1u);
  EXPECT_FALSE(boxSort.isInstantiated());
  Datatype dt = boxSort.getDatatype();
  EXPECT_TRUE(dt.isParametric());
  EXPECT_EQ(dt.getParameters(), std::vector<Sort>{x});
  expectThrow<TOVRAApiException>(
      [&] { dt.isFinite(); },
      "invalid call to 'isFinite()', expected non-parametric datatype");
  Sort i = d_tm.getIntegerSort();
  Sort boxInt = boxSort.instantiate({i});
  EXPECT_TRUE(boxInt.isInstantiated());
  EXPECT_EQ(boxInt.getKind(), SortKind::INTERNAL_SORT_KIND);
  EXPECT_EQ(boxInt.getInstantiatedParameters(), std::vector<Sort>{i});
  // An instantiated parametric datatype may be instantiated again.
  Sort boxBool = boxInt.instantiate({d_tm.getBooleanSort()});
  EXPECT_EQ(boxBool, boxSort.instantiate({d_tm.getBooleanSort()}));
  EXPECT_EQ(boxSort.substitute(x, i), boxInt);
  expectThrow<TOVRAApiException>(
      [&] { boxSort.instantiate({i, i}); },
      "arity mismatch for instantiated parametric datatype");
}

TEST_F(DatatypeTest, TupleAndNullableViews)
{
  Sort i = d_tm.getIntegerSort();
  Datatype tuple = d_tm.mkTupleSort({i, d_tm.getBooleanSort()}).getDatatype();
  EXPECT_TRUE(tuple.isTuple());
  EXPECT_EQ(tuple.getNumConstructors(), 1u);
  EXPECT_EQ(tuple[0].getNumSelectors(), 2u);
  Datatype nullable = d_tm.mkNullableSort(i).getDatatype();
  EXPECT_EQ(nullable[0].getName(), "nullable.null");
  EXPECT_EQ(nullable[1].getName(), "nullable.some");
  EXPECT_EQ(nullable[1][0].getName(), "nullable.val");
  EXPECT_TRUE(d_tm.mkRecordSort({{"a", i}}).getDatatype().isRecord());
}

}  // namespace
}  // namespace tovra::test
