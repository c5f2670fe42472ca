; COMMAND-LINE: --incremental
; EXPECT: unsat
; EXPECT: (
; EXPECT: )
; EXPECT: sat
(set-logic QF_UF)
(declare-const a Bool)
(assert (and a (not a)))
(check-sat)
(reset-assertions)
(get-assertions)
(declare-const a Bool)
(assert a)
(check-sat)
