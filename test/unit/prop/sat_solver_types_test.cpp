#include "prop/sat_solver_types.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>

#include "prop/minisat/core/solver_types.h"
#include "prop/minisat/minisat.h"

namespace tovra::internal::prop {
namespace {

TEST(SatSolverTypesTest, LiteralCodes)
{
  SatLiteral pos(5);
  EXPECT_EQ(pos.code(), 10u);
  EXPECT_EQ((~pos).code(), 11u);
  EXPECT_EQ((~pos).variable(), 5u);
  EXPECT_TRUE((~pos).negated());
  EXPECT_FALSE(pos.negated());
  EXPECT_EQ(~~pos, pos);
  EXPECT_LT(pos, ~pos);
  EXPECT_EQ(SatLiteralHashFunction()(~pos), 11u);
}

TEST(SatSolverTypesTest, UndefinedLiteral)
{
  EXPECT_EQ(undefSatLiteral.code(), UINT64_MAX - 1);
  EXPECT_EQ(SatLiteral(), undefSatLiteral);
  EXPECT_FALSE(undefSatLiteral.negated());
  // The low 32 bits are MiniSat's undefined literal.
  EXPECT_EQ(static_cast<int32_t>(static_cast<uint32_t>(undefSatLiteral.code())),
            -2);
  EXPECT_EQ(undefClauseId, 0xFFFFFFFEu);
  EXPECT_EQ(errorClauseId, 0xFFFFFFFDu);
}

TEST(SatSolverTypesTest, Printing)
{
  std::stringstream ss;
  ss << SatLiteral(3) << " " << SatLiteral(3, true) << " " << undefSatLiteral
     << " " << SAT_VALUE_TRUE << " " << SAT_VALUE_FALSE << " "
     << SAT_VALUE_UNKNOWN;
  EXPECT_EQ(ss.str(),
            "3 ~3 undef SAT_VALUE_TRUE SAT_VALUE_FALSE SAT_VALUE_UNKNOWN");
}

TEST(SatSolverTypesTest, MinisatConversions)
{
  using Minisat::mkLit;
  EXPECT_EQ(Minisat::toSatLiteral(mkLit(7, true)),
            SatLiteral(7, true));
  EXPECT_EQ(Minisat::toSatLiteral(Minisat::lit_Undef),
            undefSatLiteral);
  EXPECT_EQ(Minisat::toMinisatLit(SatLiteral(7, true)),
            mkLit(7, true));
  EXPECT_EQ(Minisat::toMinisatLit(undefSatLiteral),
            Minisat::lit_Undef);
  EXPECT_EQ(Minisat::toSatVariable(Minisat::var_Undef),
            undefSatVariable);
  EXPECT_EQ(Minisat::toSatVariable(4), 4u);
  EXPECT_EQ(Minisat::toSatLiteralValue(Minisat::l_True),
            SAT_VALUE_TRUE);
  EXPECT_EQ(Minisat::toSatLiteralValue(Minisat::l_False),
            SAT_VALUE_FALSE);
  EXPECT_EQ(Minisat::toSatLiteralValue(Minisat::l_Undef),
            SAT_VALUE_UNKNOWN);
  // 3 also reads as undefined.
  EXPECT_EQ(Minisat::toSatLiteralValue(Minisat::lbool(uint8_t(3))),
            SAT_VALUE_UNKNOWN);
  for (SatValue v : {SAT_VALUE_TRUE, SAT_VALUE_FALSE, SAT_VALUE_UNKNOWN})
  {
    EXPECT_EQ(Minisat::toSatLiteralValue(
                  Minisat::toMinisatlbool(v)),
              v);
  }

  // The clause conversion appends to what is there.
  Minisat::vec<Minisat::Lit> lits;
  lits.push(mkLit(1));
  Minisat::toMinisatClause({SatLiteral(2), SatLiteral(3, true)}, lits);
  ASSERT_EQ(lits.size(), 3);
  EXPECT_EQ(lits[1], mkLit(2));
  EXPECT_EQ(lits[2], mkLit(3, true));
}

TEST(SatSolverTypesTest, MinisatLbool)
{
  using Minisat::l_False;
  using Minisat::l_True;
  using Minisat::l_Undef;
  EXPECT_EQ(l_True ^ true, l_False);
  EXPECT_EQ(l_False ^ true, l_True);
  EXPECT_EQ(l_Undef ^ true, l_Undef);
  EXPECT_NE(l_True, l_Undef);
  EXPECT_EQ(Minisat::lbool(true), l_True);
  EXPECT_EQ(Minisat::lbool(false), l_False);
}

}  // namespace
}  // namespace tovra::internal::prop
