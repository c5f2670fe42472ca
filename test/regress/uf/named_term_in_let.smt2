; EXPECT: sat
; EXPECT: unsat
(set-logic QF_UF)
(declare-const a Bool)
(declare-const b Bool)
(assert (let ((x a)) (! (or x b) :named n1)))
(assert (let ((y b)) (! (not b) :named n2)))
(check-sat)
(assert (not (or n1 n2)))
(check-sat)
