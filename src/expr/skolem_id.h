// What a skolem function stands for (SkolemId), and the identifiers of the
// skolems that a single component makes (InternalSkolemId).
#ifndef TOVRA__EXPR__SKOLEM_ID_H
#define TOVRA__EXPR__SKOLEM_ID_H

#include <cstdint>
#include <iosfwd>

// The skolem identifiers in enumeration order; the printed name of each is
// its enumerator in lower case.
#define TOVRA_SKOLEM_IDS(X)                 \
  X(INTERNAL, "internal")                   \
  X(PURIFY, "purify")                       \
  X(GROUND_TERM, "ground_term")             \
  X(ARRAY_DEQ_DIFF, "array_deq_diff")       \
  X(BV_EMPTY, "bv_empty")                   \
  X(DIV_BY_ZERO, "div_by_zero")             \
  X(INT_DIV_BY_ZERO, "int_div_by_zero")     \
  X(MOD_BY_ZERO, "mod_by_zero")             \
  X(TRANSCENDENTAL_PURIFY, "transcendental_purify") \
  X(TRANSCENDENTAL_PURIFY_ARG, "transcendental_purify_arg") \
  X(TRANSCENDENTAL_SINE_PHASE_SHIFT, "transcendental_sine_phase_shift") \
  X(ARITH_VTS_DELTA, "arith_vts_delta")     \
  X(ARITH_VTS_DELTA_FREE, "arith_vts_delta_free") \
  X(ARITH_VTS_INFINITY, "arith_vts_infinity") \
  X(ARITH_VTS_INFINITY_FREE, "arith_vts_infinity_free") \
  X(SHARED_SELECTOR, "shared_selector")     \
  X(HO_DEQ_DIFF, "ho_deq_diff")             \
  X(QUANTIFIERS_SKOLEMIZE, "quantifiers_skolemize") \
  X(WITNESS_STRING_LENGTH, "witness_string_length") \
  X(WITNESS_INV_CONDITION, "witness_inv_condition") \
  X(STRINGS_NUM_OCCUR, "strings_num_occur") \
  X(STRINGS_OCCUR_INDEX, "strings_occur_index") \
  X(STRINGS_NUM_OCCUR_RE, "strings_num_occur_re") \
  X(STRINGS_OCCUR_INDEX_RE, "strings_occur_index_re") \
  X(STRINGS_DEQ_DIFF, "strings_deq_diff")   \
  X(STRINGS_REPLACE_ALL_RESULT, "strings_replace_all_result") \
  X(STRINGS_ITOS_RESULT, "strings_itos_result") \
  X(STRINGS_STOI_RESULT, "strings_stoi_result") \
  X(STRINGS_STOI_NON_DIGIT, "strings_stoi_non_digit") \
  X(RE_UNFOLD_POS_COMPONENT, "re_unfold_pos_component") \
  X(BAGS_CARD_COMBINE, "bags_card_combine") \
  X(BAGS_DISTINCT_ELEMENTS_UNION_DISJOINT, "bags_distinct_elements_union_disjoint") \
  X(BAGS_FOLD_CARD, "bags_fold_card")       \
  X(BAGS_FOLD_COMBINE, "bags_fold_combine") \
  X(BAGS_FOLD_ELEMENTS, "bags_fold_elements") \
  X(BAGS_FOLD_UNION_DISJOINT, "bags_fold_union_disjoint") \
  X(BAGS_CHOOSE, "bags_choose")             \
  X(BAGS_DISTINCT_ELEMENTS, "bags_distinct_elements") \
  X(BAGS_DISTINCT_ELEMENTS_SIZE, "bags_distinct_elements_size") \
  X(BAGS_MAP_PREIMAGE_INJECTIVE, "bags_map_preimage_injective") \
  X(BAGS_MAP_INDEX, "bags_map_index")       \
  X(BAGS_MAP_SUM, "bags_map_sum")           \
  X(BAGS_DEQ_DIFF, "bags_deq_diff")         \
  X(TABLES_GROUP_PART, "tables_group_part") \
  X(TABLES_GROUP_PART_ELEMENT, "tables_group_part_element") \
  X(RELATIONS_GROUP_PART, "relations_group_part") \
  X(RELATIONS_GROUP_PART_ELEMENT, "relations_group_part_element") \
  X(SETS_CHOOSE, "sets_choose")             \
  X(SETS_DEQ_DIFF, "sets_deq_diff")         \
  X(SETS_FOLD_CARD, "sets_fold_card")       \
  X(SETS_FOLD_COMBINE, "sets_fold_combine") \
  X(SETS_FOLD_ELEMENTS, "sets_fold_elements") \
  X(SETS_FOLD_UNION, "sets_fold_union")     \
  X(SETS_MAP_DOWN_ELEMENT, "sets_map_down_element") \
  X(FP_MIN_ZERO, "fp_min_zero")             \
  X(FP_MAX_ZERO, "fp_max_zero")             \
  X(FP_TO_UBV, "fp_to_ubv")                 \
  X(FP_TO_SBV, "fp_to_sbv")                 \
  X(FP_TO_REAL, "fp_to_real")               \
  X(BV_TO_INT_UF, "bv_to_int_uf")           \
  X(NONE, "none")

// The internal skolem identifiers after NONE, in enumeration order.
#define TOVRA_INTERNAL_SKOLEM_IDS(X) \
  X(SEQ_MODEL_BASE_ELEMENT)          \
  X(IEVAL_NONE)                      \
  X(IEVAL_SOME)                      \
  X(SYGUS_ANY_CONSTANT)              \
  X(QUANTIFIERS_SYNTH_FUN_EMBED)     \
  X(HO_TYPE_MATCH_PRED)              \
  X(MBQI_INPUT)                      \
  X(ABSTRACT_VALUE)                  \
  X(QE_CLOSED_INPUT)                 \
  X(QUANTIFIERS_ATTRIBUTE_INTERNAL)  \
  X(GET_VALUE_PURIFY)

namespace tovra {

enum class SkolemId : uint32_t
{
#define TOVRA_SKOLEM_ID_ENUM(id, name) id,
  TOVRA_SKOLEM_IDS(TOVRA_SKOLEM_ID_ENUM)
#undef TOVRA_SKOLEM_ID_ENUM
};

namespace internal {

enum class InternalSkolemId : uint32_t
{
  NONE = 0,
#define TOVRA_INTERNAL_SKOLEM_ID_ENUM(id) id,
  TOVRA_INTERNAL_SKOLEM_IDS(TOVRA_INTERNAL_SKOLEM_ID_ENUM)
#undef TOVRA_INTERNAL_SKOLEM_ID_ENUM
};

/** The printed name of a skolem identifier; "?" for no identifier. */
const char* toString(SkolemId id);
/** The enumerator name of an internal identifier; "?" for NONE. */
const char* toString(InternalSkolemId id);
std::ostream& operator<<(std::ostream& out, SkolemId id);
std::ostream& operator<<(std::ostream& out, InternalSkolemId id);

}  // namespace internal
}  // namespace tovra

#endif
