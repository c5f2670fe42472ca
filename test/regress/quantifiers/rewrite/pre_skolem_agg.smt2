; COMMAND-LINE: --output=post-asserts
; STDOUT-CONTAINS: (assert (not (P @quantifiers_skolemize_1)))
; STDOUT-CONTAINS: (assert (forall ((y U)) (R y (skop_
; STDOUT-CONTAINS: (assert (or c (forall ((y U)) (! (S y) :pattern ((S y))))))
; STDOUT-CONTAINS: (assert (and (or (not c) (not (P @quantifiers_skolemize_
; Pre-skolemisation: a negated universal at the top becomes its body over
; skolems, one inside a universal over skolem functions of its variables;
; a formula with patterns stays. Aggressively, an if-then-else becomes
; clauses first, whose negated universal is skolemised.
(set-option :pre-skolem-quant agg)
(set-logic UFLIA)
(declare-sort U 0)
(declare-fun P (Int) Bool)
(declare-fun R (U Int) Bool)
(declare-fun S (U) Bool)
(declare-const c Bool)
(assert (not (forall ((x Int)) (P x))))
(assert (forall ((y U)) (not (forall ((x Int)) (not (R y x))))))
(assert (or c (forall ((y U)) (! (S y) :pattern ((S y))))))
(assert (ite c (not (forall ((z Int)) (P z))) (P 0)))
(check-sat)
