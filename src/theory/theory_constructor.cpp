#include "theory/theory_constructor.h"

#include "theory/arith/theory_arith.h"
#include "theory/arrays/theory_arrays.h"
#include "theory/booleans/theory_bool.h"
#include "theory/builtin/theory_builtin.h"
#include "theory/bv/theory_bv.h"
#include "theory/datatypes/theory_datatypes.h"
#include "theory/engine/theory_engine.h"
#include "theory/fp/theory_fp_refusing.h"
#include "theory/quantifiers/theory_quantifiers.h"
#include "theory/sets/theory_sets_refusing.h"
#include "theory/strings/theory_strings_refusing.h"
#include "theory/uf/theory_uf.h"
#include "theory/unsupported_theory.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory {

void TheoryConstructor::addTheory(TheoryEngine* te, TheoryId id)
{
  switch (id)
  {
    case THEORY_BUILTIN: te->addTheory<builtin::TheoryBuiltin>(id); break;
    case THEORY_BOOL: te->addTheory<booleans::TheoryBool>(id); break;
    case THEORY_UF: te->addTheory<uf::TheoryUF>(id, ""); break;
    case THEORY_ARITH: te->addTheory<arith::TheoryArith>(id, ""); break;
    case THEORY_ARRAYS: te->addTheory<arrays::TheoryArrays>(id); break;
    case THEORY_DATATYPES:
      te->addTheory<datatypes::TheoryDatatypes>(id);
      break;
    case THEORY_BV: te->addTheory<bv::TheoryBV>(id, ""); break;
    case THEORY_FP: te->addTheory<fp::TheoryFpRefusing>(id); break;
    case THEORY_FF:
    case THEORY_SEP:
    case THEORY_BAGS: te->addTheory<UnsupportedTheory>(id, id); break;
    case THEORY_SETS: te->addTheory<sets::TheorySetsRefusing>(id); break;
    case THEORY_STRINGS:
      te->addTheory<strings::TheoryStringsRefusing>(id);
      break;
    case THEORY_QUANTIFIERS:
      te->addTheory<quantifiers::TheoryQuantifiers>(id);
      break;
    default: Unhandled() << id;
  }
}

}  // namespace tovra::internal::theory
