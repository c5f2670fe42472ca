; A disequality of indices that the solver derived, and used as the reason
; of a read-over-write fact, is later asserted by the search: explaining a
; conflict keeps it, and the answer is sat.
; EXPECT: sat
(set-logic QF_AX)
(declare-sort U 0)
(declare-const x U)
(declare-const u1 U)
(declare-const u2 U)
(declare-const u3 U)
(declare-const a (Array U U))
(assert (= u3 u1))
(assert (distinct (select (store a x u1) u2) x))
(assert (not (= (store a u3 u2) (store a u1 x))))
(check-sat)
