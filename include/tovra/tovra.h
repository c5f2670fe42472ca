// The public API of the Tovra SMT solver: sorts, terms, operators,
// datatypes, synthesis grammars, proofs, statistics, plug-ins, the term
// manager that makes them, the solver that checks formulas over them, and
// the exceptions through which it reports errors.
#ifndef TOVRA__TOVRA_H
#define TOVRA__TOVRA_H

#include "tovra/tovra_datatype.h"
#include "tovra/tovra_datatype_decl.h"
#include "tovra/tovra_driver_options.h"
#include "tovra/tovra_exception.h"
#include "tovra/tovra_grammar.h"
#include "tovra/tovra_kind.h"
#include "tovra/tovra_op.h"
#include "tovra/tovra_plugin.h"
#include "tovra/tovra_proof.h"
#include "tovra/tovra_result.h"
#include "tovra/tovra_sort.h"
#include "tovra/tovra_solver.h"
#include "tovra/tovra_statistics.h"
#include "tovra/tovra_term.h"
#include "tovra/tovra_term_manager.h"
#include "tovra/tovra_types.h"

#endif
