; After a reset the logic's symbols get their own scope again, so that
; reset-assertions still removes the declarations made above them.
; EXPECT: sat
; EXPECT: unsat
(set-logic QF_UF)
(declare-sort U 0)
(declare-const p Bool)
(reset)
(set-logic QF_UF)
(declare-sort U 0)
(declare-const p Bool)
(declare-const x U)
(assert p)
(check-sat)
(reset-assertions)
(declare-sort U 0)
(declare-const p U)
(declare-const x U)
(assert (distinct p x))
(assert (= p x))
(check-sat)
