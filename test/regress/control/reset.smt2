; EXPECT: unsat
; EXPECT: sat
(set-logic QF_UF)
(declare-const a Bool)
(assert (and a (not a)))
(check-sat)
(reset)
(set-logic QF_UF)
(declare-const a Bool)
(assert a)
(check-sat)
