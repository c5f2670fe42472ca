// The enumerations of the public API: kinds, rounding modes, modes,
// explanations of unknown answers, proof rules, rewrite rules and skolem
// identifiers, with their printers.
#ifndef TOVRA__TOVRA_TYPES_H
#define TOVRA__TOVRA_TYPES_H

#include <iosfwd>
#include <string>

#include "tovra/expr/skolem_id_enum.h"
#include "tovra/proof/proof_rewrite_rule_enum.h"
#include "tovra/proof/proof_rule_enum.h"
#include "tovra/tovra_enums.h"
#include "tovra/tovra_kind.h"
#include "tovra/tovra_unknown_explanation.h"

namespace tovra {

/** Writes the rule's name; "?" for a value past the last rule. */
std::ostream& operator<<(std::ostream& out, ProofRule rule);
/** Writes the rule's name; "?" for a value past the last rule. */
std::ostream& operator<<(std::ostream& out, ProofRewriteRule rule);
/** Writes the identifier's name; "?" for a value past the last one. */
std::ostream& operator<<(std::ostream& out, SkolemId id);

}  // namespace tovra

namespace std {

/** The texts that the stream operators write. */
std::string to_string(tovra::UnknownExplanation e);
std::string to_string(tovra::ProofRule rule);
std::string to_string(tovra::ProofRewriteRule rule);
std::string to_string(tovra::SkolemId id);

}  // namespace std

#endif
