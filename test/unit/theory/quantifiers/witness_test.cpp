// Witness terms with proof specifications, and the converter that replaces
// witness terms by skolems with their axioms.
#include <gtest/gtest.h>

#include "expr/elim_witness_node_converter.h"
#include "expr/node_manager.h"
#include "expr/proof_attributes.h"
#include "expr/quantifiers_attributes.h"
#include "expr/skolem_manager.h"
#include "expr/sort_to_term.h"
#include "proof/valid_witness_proof_generator.h"
#include "smt/env.h"
#include "theory/quantifiers/quantifiers_attributes.h"
#include "util/rational.h"
#include "util/string.h"

namespace tovra::internal {
namespace {

using theory::quantifiers::QuantAttributes;

class WitnessTest : public ::testing::Test
{
 protected:
  Node num(int64_t n) { return d_nm.mkConstInt(Rational(Integer(n))); }
  std::vector<Node> lengthArgs(Node len)
  {
    return {d_nm.mkConst(SortToTerm(d_nm.stringType())), len, num(0)};
  }
  Node witness(Node v, Node body)
  {
    return d_nm.mkNode(kind::WITNESS,
                       {d_nm.mkNode(kind::BOUND_VAR_LIST, v), body});
  }

  NodeManager d_nm;
  Env d_env{&d_nm, nullptr};
  TypeNode d_int = d_nm.integerType();
  Node d_x = d_nm.mkBoundVar("x", d_int);
};

TEST_F(WitnessTest, WitnessesOfAStringLength)
{
  std::vector<Node> args = lengthArgs(num(3));
  Node w = ValidWitnessProofGenerator::mkWitness(
      &d_nm, ProofRule::EXISTS_STRING_LENGTH, args);
  ASSERT_FALSE(w.isNull());
  Node v = w[0][0];
  EXPECT_EQ(v.getName(), "@var.witness");
  EXPECT_EQ(w[1], d_nm.mkNode(kind::STRING_LENGTH, v).eqNode(num(3)));
  Node spec = mkProofSpec(&d_nm, ProofRule::EXISTS_STRING_LENGTH, args);
  EXPECT_EQ(w[2], d_nm.mkNode(kind::INST_PATTERN_LIST, spec));
  EXPECT_EQ(spec[1][0], num(98));
  EXPECT_EQ(ValidWitnessProofGenerator::mkWitness(
                &d_nm, ProofRule::EXISTS_STRING_LENGTH, args),
            w);
  for (const std::vector<Node>& bad :
       {lengthArgs(num(-1)), lengthArgs(d_nm.mkVar("n", d_int)),
        std::vector<Node>{num(1), num(3), num(0)}})
  {
    EXPECT_TRUE(ValidWitnessProofGenerator::mkWitness(
                    &d_nm, ProofRule::EXISTS_STRING_LENGTH, bad)
                    .isNull());
  }
  EXPECT_TRUE(
      ValidWitnessProofGenerator::mkWitness(&d_nm, ProofRule::REFL, args)
          .isNull());
  // The axiom remembers its specification.
  Node k = ValidWitnessProofGenerator::mkSkolem(
      &d_nm, ProofRule::EXISTS_STRING_LENGTH, args);
  Node axiom = ValidWitnessProofGenerator::mkAxiom(
      &d_nm, k, ProofRule::EXISTS_STRING_LENGTH, args);
  EXPECT_EQ(axiom.getAttribute(ValidWitnessAxiomAttribute()), spec);
}

TEST_F(WitnessTest, ProofSpecificationsAreReadBack)
{
  std::vector<Node> args = lengthArgs(num(2));
  Node spec = mkProofSpec(&d_nm, ProofRule::EXISTS_STRING_LENGTH, args);
  ProofRule r = ProofRule::UNKNOWN;
  std::vector<Node> read{num(7)};
  EXPECT_TRUE(ValidWitnessProofGenerator::getProofSpec(spec, r, read));
  EXPECT_EQ(r, ProofRule::EXISTS_STRING_LENGTH);
  std::vector<Node> expected{num(7)};
  expected.insert(expected.end(), args.begin(), args.end());
  EXPECT_EQ(read, expected);
  Node sexpr = spec[1];
  for (const Node& bad :
       {d_nm.mkNode(kind::INST_ATTRIBUTE, d_nm.mkConst(String("witnes")), sexpr),
        d_nm.mkNode(kind::INST_ATTRIBUTE,
                    {spec[0], sexpr, num(1)}),
        d_nm.mkNode(kind::INST_ATTRIBUTE, spec[0],
                    d_nm.mkNode(kind::SEXPR, {num(-1), num(2)}))})
  {
    r = ProofRule::UNKNOWN;
    read.clear();
    EXPECT_FALSE(ValidWitnessProofGenerator::getProofSpec(bad, r, read));
    EXPECT_EQ(r, ProofRule::UNKNOWN);
    EXPECT_TRUE(read.empty());
  }
}

TEST_F(WitnessTest, WitnessesBecomeSkolemsWithAxioms)
{
  Node gt = d_nm.mkNode(kind::GT, {d_x, num(0)});
  Node w = witness(d_x, gt);
  Node y = d_nm.mkVar("y", d_int);
  Node t = d_nm.mkNode(kind::ADD, {w, y, w});
  ElimWitnessNodeConverter ewc(d_env);
  EXPECT_EQ(ewc.convert(y), y);
  EXPECT_TRUE(ewc.getAxioms().empty());
  Node r = ewc.convert(t);
  ASSERT_EQ(ewc.getAxioms().size(), 1u);
  Node q = ewc.getAxioms()[0][0];
  EXPECT_EQ(q.getKind(), kind::FORALL);
  EXPECT_EQ(q[1], gt.notNode());
  EXPECT_EQ(q[2], d_nm.mkNode(kind::INST_PATTERN_LIST,
                              QuantAttributes::mkAttrPreserveStructure(&d_nm)));
  EXPECT_TRUE(q[2][0][0].getAttribute(
      theory::quantifiers::PreserveStructureAttribute()));
  Node k = d_nm.getSkolemManager()->mkSkolemFunction(
      SkolemId::QUANTIFIERS_SKOLEMIZE, {q, num(0)});
  EXPECT_EQ(r, d_nm.mkNode(kind::ADD, {k, y, k}));
  // Met again in another term: the same skolem, no second axiom.
  EXPECT_EQ(ewc.convert(d_nm.mkNode(kind::MULT, {w, y})),
            d_nm.mkNode(kind::MULT, {k, y}));
  EXPECT_EQ(ewc.getAxioms().size(), 1u);
}

TEST_F(WitnessTest, SpecifiedWitnessesBecomeTheirRulesSkolems)
{
  std::vector<Node> args = lengthArgs(num(4));
  Node w = ValidWitnessProofGenerator::mkWitness(
      &d_nm, ProofRule::EXISTS_STRING_LENGTH, args);
  ElimWitnessNodeConverter ewc(d_env);
  Node k = ValidWitnessProofGenerator::mkSkolem(
      &d_nm, ProofRule::EXISTS_STRING_LENGTH, args);
  // Through the hook: typing an annotated witness needs the quantifier
  // type rules of the pattern list.
  EXPECT_EQ(ewc.postConvert(w), k);
  EXPECT_EQ(ewc.getAxioms(),
            std::vector<Node>{
                d_nm.mkNode(kind::STRING_LENGTH, k).eqNode(num(4))});
}

TEST_F(WitnessTest, AnAnnotationWithoutASkolemIsDropped)
{
  // A third child that specifies no rule: the formula built for the
  // witness still has three children, its own pattern list last.
  Node gt = d_nm.mkNode(kind::GT, {d_x, num(0)});
  Node other = d_nm.mkNode(
      kind::INST_PATTERN_LIST,
      d_nm.mkNode(kind::INST_ATTRIBUTE, d_nm.mkConst(String("other"))));
  Node w = d_nm.mkNode(
      kind::WITNESS, {d_nm.mkNode(kind::BOUND_VAR_LIST, d_x), gt, other});
  ElimWitnessNodeConverter ewc(d_env);
  ewc.postConvert(w);
  ASSERT_EQ(ewc.getAxioms().size(), 1u);
  Node q = ewc.getAxioms()[0][0];
  ASSERT_EQ(q.getNumChildren(), 3u);
  EXPECT_EQ(q[2], d_nm.mkNode(kind::INST_PATTERN_LIST,
                              QuantAttributes::mkAttrPreserveStructure(&d_nm)));
}

}  // namespace
}  // namespace tovra::internal
