// Datatypes shared by the tests of the datatypes term layer and solver.
#ifndef TOVRA__TEST__UNIT__THEORY__DATATYPES_FIXTURE_H
#define TOVRA__TEST__UNIT__THEORY__DATATYPES_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "expr/codatatype_bound_variable.h"
#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/node_manager.h"
#include "util/integer.h"

namespace tovra::internal::test {

class DatatypesFixture : public ::testing::Test
{
 protected:
  using Args = std::vector<std::pair<std::string, TypeNode>>;

  static std::shared_ptr<DTypeConstructor> ctor(const std::string& name,
                                                const Args& args = {})
  {
    auto c = std::make_shared<DTypeConstructor>(name);
    for (const auto& [n, t] : args)
    {
      c->addArg(n, t);
    }
    return c;
  }
  /** name = nil | cons(head: elem, tail: name), nil first. */
  TypeNode mkList(const std::string& name, const TypeNode& elem)
  {
    DType d(name);
    d.addConstructor(ctor("nil"));
    auto cons = ctor("cons", {{"head", elem}});
    cons->addArgSelf("tail");
    d.addConstructor(cons);
    return d_nm.mkDatatypeType(d);
  }
  /** The codatatype name = c(hd: elem, tl: name). */
  TypeNode mkStream(const std::string& name, const TypeNode& elem)
  {
    DType d(name, true);
    auto c = ctor("c", {{"hd", elem}});
    c->addArgSelf("tl");
    d.addConstructor(c);
    return d_nm.mkDatatypeType(d);
  }
  /** A datatype whose constructors have the given arguments. */
  TypeNode mkDatatype(const std::string& name,
                      const std::vector<std::pair<std::string, Args>>& cons,
                      bool isCo = false)
  {
    DType d(name, isCo);
    for (const auto& [cname, args] : cons)
    {
      d.addConstructor(ctor(cname, args));
    }
    return d_nm.mkDatatypeType(d);
  }

  /** plist[T] = pnil | pcons(phead: T, ptail: plist[T]). */
  TypeNode mkParametricList()
  {
    TypeNode t = d_nm.mkSort("T");
    TypeNode self = d_nm.mkUnresolvedDatatypeSort("plist", 1);
    DType decl("plist", {t});
    decl.addConstructor(ctor("pnil"));
    decl.addConstructor(
        ctor("pcons", {{"phead", t}, {"ptail", d_nm.mkSort(self, {t})}}));
    return d_nm.mkDatatypeType(decl);
  }
  /** The constructor term of constructor i of t applied to args. */
  Node app(const TypeNode& t, size_t i, const std::vector<Node>& args = {})
  {
    const DType& dt = t.getDType();
    std::vector<Node> children{dt.isParametric()
                                   ? dt[i].getInstantiatedConstructor(t)
                                   : dt[i].getConstructor()};
    children.insert(children.end(), args.begin(), args.end());
    return d_nm.mkNode(kind::APPLY_CONSTRUCTOR, children);
  }
  Node sel(const TypeNode& t, size_t c, size_t i, const Node& x)
  {
    return d_nm.mkNode(
        kind::APPLY_SELECTOR, t.getDType()[c].getSelector(i), x);
  }
  Node tester(const TypeNode& t, size_t c, const Node& x)
  {
    return d_nm.mkNode(kind::APPLY_TESTER, t.getDType()[c].getTester(), x);
  }
  Node backRef(const TypeNode& t, int64_t i)
  {
    return d_nm.mkConst(CodatatypeBoundVariable(t, Integer(i)));
  }
  template <class T>
  static std::string str(const T& x)
  {
    std::stringstream ss;
    ss << x;
    return ss.str();
  }

  NodeManager d_nm;
  TypeNode d_bool = d_nm.booleanType();
  TypeNode d_int = d_nm.integerType();
  TypeNode d_u = d_nm.mkSort("U");
  Node d_true = d_nm.mkConst(true);
  Node d_false = d_nm.mkConst(false);
  /** nil | cons(head: U, tail: list). */
  TypeNode d_list = mkList("list", d_u);
  /** nil | cons(head: Bool, tail: blist). */
  TypeNode d_blist = mkList("blist", d_bool);
  /** The codatatype of streams of Booleans. */
  TypeNode d_stream = mkStream("stream", d_bool);
  /** A | B | C. */
  TypeNode d_enum = mkDatatype("enum", {{"A", {}}, {"B", {}}, {"C", {}}});
  Node d_x = d_nm.mkVar("x", d_list);
  Node d_y = d_nm.mkVar("y", d_list);
  Node d_a = d_nm.mkVar("a", d_u);
  Node d_b = d_nm.mkVar("b", d_u);
  Node d_nil = app(d_list, 0);
};

}  // namespace tovra::internal::test

#endif
