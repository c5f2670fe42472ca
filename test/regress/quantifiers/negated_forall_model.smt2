; EXPECT: sat
; EXPECT: (((P a) true))
; A negated universal is skolemised: only its witness must falsify P.
(set-logic UF)
(set-option :produce-models true)
(declare-sort U 0)
(declare-fun P (U) Bool)
(declare-const a U)
(assert (not (forall ((x U)) (P x))))
(assert (P a))
(check-sat)
(get-value ((P a)))
