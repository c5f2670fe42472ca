#include "expr/node_algorithm.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "expr/algorithm/flatten.h"
#include "expr/node_manager.h"
#include "expr/sort_to_term.h"
#include "expr/subterm_query_attributes.h"
#include "options/io_utils.h"

namespace tovra::internal {
namespace {

using namespace expr;

class NodeAlgorithmTest : public ::testing::Test
{
 protected:
  Node bvl(std::vector<Node> vars)
  {
    return d_nm.mkNode(kind::BOUND_VAR_LIST, vars);
  }
  Node forall(Node v, Node body)
  {
    return d_nm.mkNode(kind::FORALL, {bvl({v}), body});
  }
  Node app(Node f, std::vector<Node> args)
  {
    args.insert(args.begin(), f);
    return d_nm.mkNode(kind::APPLY_UF, args);
  }

  NodeManager d_nm;
  TypeNode d_bool = d_nm.booleanType();
  TypeNode d_int = d_nm.integerType();
  Node d_f = d_nm.mkVar("f", d_nm.mkFunctionType(d_int, d_int));
  Node d_g = d_nm.mkVar("g", d_nm.mkFunctionType({d_int, d_int}, d_int));
  Node d_h = d_nm.mkVar("h", d_nm.mkFunctionType(d_int, d_int));
  Node d_p = d_nm.mkVar("P", d_nm.mkFunctionType(d_int, d_bool));
  Node d_p2 = d_nm.mkVar("P2", d_nm.mkFunctionType({d_int, d_int}, d_bool));
  Node d_a = d_nm.mkVar("a", d_int);
  Node d_c = d_nm.mkVar("c", d_int);
  Node d_q = d_nm.mkVar("q", d_bool);
  Node d_x = d_nm.mkBoundVar("x", d_int);
  Node d_y = d_nm.mkBoundVar("y", d_int);
};

TEST_F(NodeAlgorithmTest, HasSubterm)
{
  Node fa = app(d_f, {d_a});
  EXPECT_TRUE(hasSubterm(fa, fa, false));
  EXPECT_FALSE(hasSubterm(fa, fa, true));
  EXPECT_TRUE(hasSubterm(fa, d_a, true));
  EXPECT_FALSE(hasSubterm(fa, d_c));
  // Operators are examined: the function symbol, and the operator node of
  // an operator kind.
  EXPECT_TRUE(hasSubterm(fa, d_f, true));
  Node conj = d_nm.mkNode(kind::AND, d_q, d_nm.mkNode(kind::NOT, d_q));
  EXPECT_TRUE(hasSubterm(conj, d_nm.operatorOf(kind::AND), true));
  EXPECT_FALSE(hasSubterm(conj, d_nm.operatorOf(kind::OR), true));

  EXPECT_FALSE(hasSubterm(fa, std::vector<Node>{}, false));
  EXPECT_TRUE(hasSubterm(fa, std::vector<Node>{d_c, fa}, false));
  EXPECT_FALSE(hasSubterm(fa, std::vector<Node>{d_c, fa}, true));
  EXPECT_TRUE(hasSubterm(fa, std::vector<Node>{d_c, d_a}, true));
}

TEST_F(NodeAlgorithmTest, HasSubtermMulti)
{
  Node s = app(d_h, {d_a});
  struct Case
  {
    Node d_n;
    Node d_t;
    bool d_expected;
  };
  std::vector<Case> cases{
      {app(d_g, {d_a, d_a}), d_a, true},
      {app(d_g, {d_a, d_c}), d_a, false},
      {d_a, d_a, false},
      {app(d_g, {s, s}), d_a, true},
      {app(d_g, {s, d_c}), d_a, false},
      // The operator does not count as an occurrence.
      {app(d_f, {app(d_f, {d_a})}), d_f, false},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(hasSubtermMulti(c.d_n, c.d_t), c.d_expected) << c.d_n;
  }
}

TEST_F(NodeAlgorithmTest, SubtermKinds)
{
  Node fa = app(d_f, {d_a});
  EXPECT_TRUE(hasSubtermKind(kind::APPLY_UF, fa));
  EXPECT_FALSE(hasSubtermKind(kind::FORALL, fa));
  EXPECT_FALSE(hasSubtermKinds(KindSet{}, fa));
  EXPECT_TRUE(hasSubtermKinds(KindSet{kind::FORALL, kind::VARIABLE}, fa));
  // Operator kinds are reached through their operator node.
  EXPECT_TRUE(hasSubtermKind(kind::BUILTIN, d_nm.mkNode(kind::NOT, d_q)));
  EXPECT_FALSE(hasSubtermKind(kind::BUILTIN, fa));

  // A visited set shared across calls skips what earlier calls examined;
  // the node found is not marked.
  TNodeSet visited;
  EXPECT_EQ(hasSubtermKinds(KindSet{kind::APPLY_UF}, fa, visited),
            kind::APPLY_UF);
  EXPECT_TRUE(visited.empty());
  EXPECT_EQ(hasSubtermKinds(KindSet{kind::FORALL}, fa, visited),
            kind::UNDEFINED_KIND);
  EXPECT_EQ(hasSubtermKinds(KindSet{kind::APPLY_UF}, fa, visited),
            kind::UNDEFINED_KIND);
}

TEST_F(NodeAlgorithmTest, CollectSubtermsByKind)
{
  Node inner = forall(d_y, app(d_p2, {d_x, d_y}));
  Node outer = forall(d_x, inner);
  Node n = d_nm.mkNode(kind::AND, outer, d_q);
  struct Case
  {
    bool d_stop;
    NodeSet d_expected;
  };
  for (const Case& c : {Case{true, {outer}}, Case{false, {outer, inner}}})
  {
    NodeSet byDescend;
    getSubtermsKind(kind::FORALL, n, byDescend, !c.d_stop);
    EXPECT_EQ(byDescend, c.d_expected);
    NodeSet byTopLevel;
    getKindSubterms(n, kind::FORALL, c.d_stop, byTopLevel);
    EXPECT_EQ(byTopLevel, c.d_expected);
  }

  // Entries made by the caller are filled too, and are not emptied.
  std::map<Kind, NodeSet> m;
  m[kind::AND].insert(d_q);
  getSubtermsKinds(KindSet{kind::FORALL}, n, m, true);
  EXPECT_EQ(m.size(), 2u);
  EXPECT_EQ(m[kind::FORALL], (NodeSet{outer, inner}));
  EXPECT_EQ(m[kind::AND], (NodeSet{d_q, n}));
}

TEST_F(NodeAlgorithmTest, FreeVariables)
{
  Node closed = forall(d_x, app(d_p, {d_x}));
  Node open = forall(d_x, app(d_p2, {d_x, d_y}));
  EXPECT_TRUE(hasBoundVar(closed));
  EXPECT_FALSE(hasFreeVar(closed));
  NodeSet fvs;
  EXPECT_FALSE(getFreeVariables(closed, fvs));
  EXPECT_TRUE(fvs.empty());
  EXPECT_TRUE(hasFreeVar(open));
  EXPECT_TRUE(getFreeVariables(open, fvs));
  EXPECT_EQ(fvs, NodeSet{d_y});

  EXPECT_TRUE(hasFreeVar(d_x));
  EXPECT_FALSE(hasFreeVar(d_a));
  Node ground = app(d_g, {d_a, app(d_f, {d_c})});
  EXPECT_FALSE(hasFreeVar(ground));
  EXPECT_TRUE(ground.getAttribute(HasBoundVarComputedAttr()));

  // Variables in scope count as bound.
  TNodeSet scope{d_y};
  EXPECT_FALSE(hasFreeVariablesScope(open, scope));
  EXPECT_EQ(scope, TNodeSet{d_y});
  NodeSet fvs2;
  EXPECT_FALSE(getFreeVariablesScope(open, fvs2, scope));

  // A free variable only in the pattern list of a quantifier is not seen.
  Node pats = d_nm.mkNode(
      kind::INST_PATTERN_LIST,
      d_nm.mkNode(kind::INST_PATTERN, app(d_p2, {d_x, d_y})));
  Node annotated =
      d_nm.mkNode(kind::FORALL, {bvl({d_x}), app(d_p, {d_x}), pats});
  EXPECT_FALSE(hasFreeVar(annotated));
}

TEST_F(NodeAlgorithmTest, ShadowedVariables)
{
  bool wasShadow = false;
  EXPECT_FALSE(hasFreeOrShadowedVar(forall(d_x, app(d_p, {d_x})), wasShadow));
  EXPECT_FALSE(wasShadow);
  Node shadowing = forall(d_x, forall(d_x, app(d_p, {d_x})));
  EXPECT_TRUE(hasFreeOrShadowedVar(shadowing, wasShadow));
  EXPECT_TRUE(wasShadow);
  // The flag is never cleared; a free variable answers true on its own.
  EXPECT_TRUE(hasFreeOrShadowedVar(app(d_f, {d_x}), wasShadow));
  EXPECT_TRUE(wasShadow);
  bool fresh = false;
  EXPECT_TRUE(hasFreeOrShadowedVar(app(d_f, {d_x}), fresh));
  EXPECT_FALSE(fresh);
  // Without the shadow check, rebinding is fine.
  EXPECT_FALSE(hasFreeVar(shadowing));
}

TEST_F(NodeAlgorithmTest, BindersOfVariables)
{
  Node fx = app(d_f, {d_x});
  EXPECT_FALSE(hasBoundVar(fx, NodeSet{d_x}));
  Node n = d_nm.mkNode(kind::AND, d_q, forall(d_x, app(d_p, {d_x})));
  EXPECT_TRUE(hasBoundVar(n, NodeSet{d_x}));
  EXPECT_FALSE(hasBoundVar(n, NodeSet{d_y}));
  EXPECT_FALSE(hasBoundVar(n, NodeSet{}));
}

TEST_F(NodeAlgorithmTest, VariablesAndSymbols)
{
  Node n = app(d_g, {d_y, d_c});
  NodeSet vs;
  EXPECT_TRUE(getVariables(n, vs));
  EXPECT_EQ(vs, (NodeSet{d_g, d_y, d_c}));
  NodeSet syms;
  getSymbols(n, syms);
  EXPECT_EQ(syms, (NodeSet{d_g, d_c}));
  // A shared visited set makes a second call skip what the first examined.
  TNodeSet visited;
  NodeSet first;
  getSymbols(n, first, visited);
  NodeSet second;
  getSymbols(app(d_f, {n}), second, visited);
  EXPECT_EQ(second, NodeSet{d_f});
}

TEST_F(NodeAlgorithmTest, CachedQueries)
{
  Node body = app(d_p, {d_x});
  Node q = forall(d_x, body);
  Node n = d_nm.mkNode(kind::AND, d_q, q);
  for (int i = 0; i < 2; ++i)
  {
    EXPECT_TRUE(hasClosure(n));
    EXPECT_TRUE(hasBoundVar(n));
  }
  EXPECT_FALSE(hasClosure(body));
  // The first question left both flags on every subterm it reached; the
  // search stopped at the first subterm answering true.
  EXPECT_TRUE(q.getAttribute(HasClosureComputedAttr()));
  EXPECT_TRUE(q.getAttribute(HasClosureAttr()));
  EXPECT_TRUE(d_q.getAttribute(HasClosureComputedAttr()));
  EXPECT_FALSE(d_q.getAttribute(HasClosureAttr()));
  EXPECT_TRUE(q[0].getAttribute(HasBoundVarComputedAttr()));
  EXPECT_TRUE(q[0].getAttribute(HasBoundVarAttr()));
  EXPECT_FALSE(body.getAttribute(HasBoundVarComputedAttr()));
  // The operator is asked after the children.
  EXPECT_FALSE(hasBoundVar(app(d_f, {d_a})));
  EXPECT_TRUE(d_f.getAttribute(HasBoundVarComputedAttr()));
  EXPECT_FALSE(d_f.getAttribute(HasBoundVarAttr()));

  Node abs = d_nm.mkVar("u", d_nm.mkAbstractType(kind::BITVECTOR_TYPE));
  EXPECT_TRUE(hasAbstractSubterm(
      d_nm.mkNode(kind::NOT, d_nm.mkNode(kind::EQUAL, abs, abs))));
  EXPECT_FALSE(hasAbstractSubterm(
      d_nm.mkNode(kind::NOT, d_nm.mkNode(kind::EQUAL, d_a, d_a))));
}

TEST_F(NodeAlgorithmTest, ConnectivesAndAtoms)
{
  Node eqInt = d_nm.mkNode(kind::EQUAL, d_a, d_c);
  Node eqBool = d_nm.mkNode(kind::EQUAL, d_q, d_q);
  Node iteInt = d_nm.mkNode(kind::ITE, d_q, d_a, d_c);
  Node iteBool = d_nm.mkNode(kind::ITE, d_q, d_q, eqInt);
  Node pred = app(d_p, {d_a});
  struct Case
  {
    Node d_n;
    bool d_connective;
    bool d_atom;
  };
  std::vector<Case> cases{
      {eqInt, false, true},
      {eqBool, true, false},
      {iteInt, false, false},
      {iteBool, true, false},
      {pred, false, true},
      {d_q, false, true},
      {d_nm.mkNode(kind::NOT, d_q), true, true},
      {d_nm.mkNode(kind::AND, d_q, pred), true, false},
      {d_nm.mkNode(kind::XOR, d_q, pred), true, false},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(isBooleanConnective(c.d_n), c.d_connective) << c.d_n;
    EXPECT_EQ(isTheoryAtom(c.d_n), c.d_atom) << c.d_n;
  }
}

TEST_F(NodeAlgorithmTest, Flatten)
{
  std::vector<Node> v;
  for (const char* name : {"a", "b", "c", "d", "e", "f"})
  {
    v.push_back(d_nm.mkVar(name, d_int));
  }
  auto add = [&](Node l, Node r) { return d_nm.mkNode(kind::ADD, l, r); };
  auto mult = [&](Node l, Node r) { return d_nm.mkNode(kind::MULT, l, r); };
  Node sum = d_nm.mkNode(kind::ADD,
                         {v[0], add(v[1], v[2]), add(add(v[3], v[4]), v[5])});
  std::vector<TNode> out;
  algorithm::flatten(sum, out);
  EXPECT_EQ(out, std::vector<TNode>(v.begin(), v.end()));

  out.clear();
  algorithm::flatten(mult(v[0], mult(v[0], v[1])), out, kind::MULT);
  EXPECT_EQ(out, (std::vector<TNode>{v[0], v[0], v[1]}));

  out.clear();
  algorithm::flatten(v[0], out, kind::ADD);
  EXPECT_EQ(out, std::vector<TNode>{v[0]});

  out.clear();
  Node mixed =
      mult(v[0], d_nm.mkNode(kind::TO_REAL, mult(v[1], v[2])));
  algorithm::flatten(
      mixed, out, kind::MULT, kind::NONLINEAR_MULT, kind::TO_REAL);
  EXPECT_EQ(out, (std::vector<TNode>{v[0], v[1], v[2]}));

  Node flat = add(v[0], v[1]);
  EXPECT_EQ(algorithm::flatten(&d_nm, flat), flat);
  EXPECT_EQ(algorithm::flatten(&d_nm, add(v[0], add(v[1], v[2]))),
            d_nm.mkNode(kind::ADD, {v[0], v[1], v[2]}));
}

TEST_F(NodeAlgorithmTest, SortToTermPayload)
{
  std::stringstream ss;
  options::ioutils::applyDagThresh(ss, 7);
  ss << SortToTerm(d_nm.mkFunctionType(d_int, d_bool));
  EXPECT_EQ(ss.str(), "sort_to_term((-> Int Bool))");
  EXPECT_EQ(options::ioutils::getDagThresh(ss), 7);
}

}  // namespace
}  // namespace tovra::internal
