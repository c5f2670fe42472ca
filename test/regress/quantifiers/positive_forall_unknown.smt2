; EXPECT: unknown
; EXPECT: (:reason-unknown incomplete)
; EXPECT: unsat
; A universal that no instantiation strategy handles leaves the answer
; unknown; a contradiction among the ground facts still gives unsat.
(set-logic UF)
(declare-sort U 0)
(declare-fun P (U) Bool)
(declare-const a U)
(assert (forall ((x U)) (P x)))
(assert (not (P a)))
(check-sat)
(get-info :reason-unknown)
(assert (P a))
(check-sat)
