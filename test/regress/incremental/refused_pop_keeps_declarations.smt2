; COMMAND-LINE: --incremental
; EXPECT-ERROR
; EXPECT: sat
; EXPECT-ERROR
; EXPECT: unsat
; EXPECT-ERROR
; EXPECT: sat
(set-logic QF_UF)
(declare-const a Bool)
(pop 1)
(assert a)
(check-sat)
(push 1)
(declare-const b Bool)
(pop 2)
(assert (not b))
(assert (= a b))
(check-sat)
(pop 1)
(reset-assertions)
(declare-const c Bool)
(pop 1)
(assert c)
(check-sat)
