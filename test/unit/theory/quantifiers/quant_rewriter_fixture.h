// An environment whose rewriter holds the quantifiers rewriter, with the
// rewriters of the theories that quantified bodies are built from, and
// builders of quantified formulas.
#ifndef TOVRA__TEST__UNIT__THEORY__QUANTIFIERS__QUANT_REWRITER_FIXTURE_H
#define TOVRA__TEST__UNIT__THEORY__QUANTIFIERS__QUANT_REWRITER_FIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expr/node_manager.h"
#include "options/options.h"
#include "smt/env.h"
#include "theory/arith/arith_rewriter.h"
#include "theory/arith/operator_elim.h"
#include "theory/arrays/theory_arrays_rewriter.h"
#include "theory/booleans/theory_bool_rewriter.h"
#include "theory/builtin/theory_builtin_rewriter.h"
#include "theory/datatypes/datatypes_rewriter.h"
#include "theory/logic_info.h"
#include "theory/quantifiers/quantifiers_attributes.h"
#include "theory/quantifiers/quantifiers_rewriter.h"
#include "theory/rewriter.h"
#include "theory/uf/theory_uf_rewriter.h"
#include "util/rational.h"

namespace tovra::internal::test {

class QuantRewriterTest : public ::testing::Test
{
 protected:
  QuantRewriterTest()
      : d_env(&d_nm, nullptr),
        d_opElim(d_env),
        d_arith(&d_nm, d_opElim, true),
        d_arrays(&d_nm, d_env.getRewriter()),
        d_bool(&d_nm),
        d_builtin(&d_nm),
        d_dt(&d_nm, nullptr, d_env.getOptions()),
        d_uf(&d_nm),
        d_qr(&d_nm, d_env.getRewriter(), d_env.getOptions()),
        d_bool_t(d_nm.booleanType()),
        d_int(d_nm.integerType()),
        d_real(d_nm.realType()),
        d_u(d_nm.mkSort("U")),
        d_a(d_nm.mkVar("a", d_u)),
        d_b(d_nm.mkVar("b", d_u)),
        d_c(d_nm.mkVar("c", d_bool_t)),
        d_x(NodeManager::mkBoundVar("x", d_u)),
        d_y(NodeManager::mkBoundVar("y", d_u)),
        d_z(NodeManager::mkBoundVar("z", d_u)),
        d_i(NodeManager::mkBoundVar("i", d_int)),
        d_j(NodeManager::mkBoundVar("j", d_int)),
        d_r(NodeManager::mkBoundVar("r", d_real))
  {
    d_env.getLogicInfo() = LogicInfo("ALL");
    theory::Rewriter* rr = d_env.getRewriter();
    rr->registerTheoryRewriter(theory::THEORY_ARITH, &d_arith);
    rr->registerTheoryRewriter(theory::THEORY_ARRAYS, &d_arrays);
    rr->registerTheoryRewriter(theory::THEORY_BOOL, &d_bool);
    rr->registerTheoryRewriter(theory::THEORY_BUILTIN, &d_builtin);
    rr->registerTheoryRewriter(theory::THEORY_DATATYPES, &d_dt);
    rr->registerTheoryRewriter(theory::THEORY_UF, &d_uf);
    rr->registerTheoryRewriter(theory::THEORY_QUANTIFIERS, &d_qr);
  }

  options::HolderQUANTIFIERS& qopts()
  {
    return d_env.getOptions().write_quantifiers();
  }
  Node rewrite(const Node& n) { return d_env.getRewriter()->rewrite(n); }

  /** The function symbol of the name and type, the same on every call. */
  Node fun(const std::string& name,
           const std::vector<TypeNode>& args,
           const TypeNode& range)
  {
    return d_nm.mkVar(name, d_nm.mkFunctionType(args, range), false);
  }
  /** U -> Bool predicates and U -> U functions are made on demand. */
  Node pred(const std::string& name, size_t arity = 1)
  {
    return fun(name, std::vector<TypeNode>(arity, d_u), d_bool_t);
  }
  Node app(const Node& f, const std::vector<Node>& args)
  {
    std::vector<Node> children{f};
    children.insert(children.end(), args.begin(), args.end());
    return d_nm.mkNode(kind::APPLY_UF, children);
  }
  Node bvl(const std::vector<Node>& vars)
  {
    return d_nm.mkNode(kind::BOUND_VAR_LIST, vars);
  }
  Node forall(const std::vector<Node>& vars, const Node& body)
  {
    return d_nm.mkNode(kind::FORALL, bvl(vars), body);
  }
  Node forall(const std::vector<Node>& vars, const Node& body, const Node& ipl)
  {
    return d_nm.mkNode(kind::FORALL, bvl(vars), body, ipl);
  }
  Node exists(const std::vector<Node>& vars, const Node& body)
  {
    return d_nm.mkNode(kind::EXISTS, bvl(vars), body);
  }
  /** A pattern list with one pattern of the given terms. */
  Node patterns(const std::vector<Node>& terms)
  {
    return d_nm.mkNode(kind::INST_PATTERN_LIST,
                       d_nm.mkNode(kind::INST_PATTERN, terms));
  }
  Node mk(Kind k, const std::vector<Node>& children)
  {
    return d_nm.mkNode(k, children);
  }
  Node mkNot(const Node& n) { return d_nm.mkNode(kind::NOT, n); }
  Node mkOr(const std::vector<Node>& c) { return d_nm.mkNode(kind::OR, c); }
  Node mkAnd(const std::vector<Node>& c) { return d_nm.mkNode(kind::AND, c); }
  Node eq(const Node& a, const Node& b) { return d_nm.mkNode(kind::EQUAL, a, b); }
  Node geq(const Node& a, const Node& b) { return d_nm.mkNode(kind::GEQ, a, b); }
  Node ite(const Node& c, const Node& t, const Node& e)
  {
    return d_nm.mkNode(kind::ITE, c, t, e);
  }
  Node mkInt(int64_t v) { return d_nm.mkConstInt(Rational(v)); }
  Node mkTrue() { return d_nm.mkConst(true); }
  Node mkFalse() { return d_nm.mkConst(false); }
  theory::quantifiers::QAttributes attrs(const Node& q)
  {
    theory::quantifiers::QAttributes qa;
    theory::quantifiers::QuantAttributes::computeQuantAttributes(q, qa);
    return qa;
  }

  NodeManager d_nm;
  Env d_env;
  theory::arith::OperatorElim d_opElim;
  theory::arith::ArithRewriter d_arith;
  theory::arrays::TheoryArraysRewriter d_arrays;
  theory::booleans::TheoryBoolRewriter d_bool;
  theory::builtin::TheoryBuiltinRewriter d_builtin;
  theory::datatypes::DatatypesRewriter d_dt;
  theory::uf::TheoryUfRewriter d_uf;
  theory::quantifiers::QuantifiersRewriter d_qr;
  TypeNode d_bool_t;
  TypeNode d_int;
  TypeNode d_real;
  TypeNode d_u;
  Node d_a;
  Node d_b;
  Node d_c;
  Node d_x;
  Node d_y;
  Node d_z;
  Node d_i;
  Node d_j;
  Node d_r;
};

}  // namespace tovra::internal::test

#endif
