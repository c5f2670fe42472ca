; EXPECT: sat
; EXPECT: unsat
(set-logic QF_UF)
(declare-const p Bool)
(define-fun m ((a Bool)) Bool (= a false))
(assert (m p))
(check-sat)
(assert p)
(check-sat)
