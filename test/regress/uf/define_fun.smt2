; EXPECT: unsat
(set-logic QF_UF)
(declare-sort U 0)
(declare-fun f (U) U)
(define-fun fixed ((x U)) Bool (= (f x) x))
(declare-const c U)
(assert (fixed c))
(assert (not (= (f (f c)) c)))
(check-sat)
