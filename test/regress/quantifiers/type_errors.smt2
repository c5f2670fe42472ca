; EXPECT: sat
; EXPECT-ERROR
; EXIT: 2
; The body of a quantified formula must be Boolean.
(set-logic UF)
(declare-sort U 0)
(declare-fun f (U) U)
(check-sat)
(assert (forall ((x U)) (f x)))
