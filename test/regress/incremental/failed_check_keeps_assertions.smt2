; EXPECT: sat
; EXPECT: unsat
(set-logic QF_UF)
(declare-sort U 0)
(declare-const x U)
(declare-const y U)
(define-fun m ((a U)) Bool (= a x))
(assert (distinct x y))
(check-sat)
(assert (= x y))
(check-sat)
