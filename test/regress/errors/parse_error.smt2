; EXIT: 2
; EXPECT: sat
; EXPECT-ERROR
(set-logic QF_UF)
(declare-const a Bool)
(check-sat)
(assert (and a
