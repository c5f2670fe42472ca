; COMMAND-LINE: --incremental
; EXPECT: sat
; EXPECT: unsat
; EXPECT: sat
(set-logic QF_UF)
(declare-const a Bool)
(declare-const b Bool)
(assert (or a b))
(check-sat)
(push 1)
(assert (not a))
(assert (not b))
(check-sat)
(pop 1)
(check-sat)
