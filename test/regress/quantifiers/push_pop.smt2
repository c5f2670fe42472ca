; EXPECT: unknown
; EXPECT: sat
; EXPECT: unknown
; Universals follow push and pop.
(set-logic UF)
(set-option :incremental true)
(declare-sort U 0)
(declare-fun P (U) Bool)
(declare-const a U)
(push 1)
(assert (forall ((x U)) (P x)))
(check-sat)
(pop 1)
(assert (not (forall ((x U)) (P x))))
(check-sat)
(assert (forall ((x U)) (or (P x) (= x a))))
(check-sat)
