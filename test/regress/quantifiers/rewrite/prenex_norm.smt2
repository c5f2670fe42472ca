; COMMAND-LINE: --output=post-asserts
; STDOUT-CONTAINS: (forall ((x U)) (or (P x) (forall ((y U)) (R x y))))
; STDOUT-CONTAINS: U)) (or c (R BOUND_VARIABLE_
; STDOUT-CONTAINS: (assert (not (forall ((BOUND_VARIABLE_
; STDOUT-CONTAINS: U)) (and (not c) (P BOUND_VARIABLE_
; Prenex normal form: the rewriter leaves nested universals in place
; (the simplified form), and quantifier preprocessing moves every
; quantifier to the front, universals out of a disjunction and a negated
; universal around the whole formula; its marked formulas are not
; miniscoped again.
(set-option :prenex-quant norm)
(set-logic UF)
(declare-sort U 0)
(declare-fun P (U) Bool)
(declare-fun R (U U) Bool)
(declare-const c Bool)
(assert (forall ((x U)) (or c (forall ((y U)) (R x y)))))
(assert (or c (not (forall ((x U)) (P x)))))
(simplify (forall ((x U)) (or (P x) (forall ((y U)) (R x y)))))
(check-sat)
