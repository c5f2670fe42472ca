; COMMAND-LINE: --incremental
; EXPECT: sat
; EXPECT: (
; EXPECT: (and b (not a))
; EXPECT: )
; EXPECT: unsat
(set-logic QF_UF)
(declare-const a Bool)
(push 1)
(declare-const b Bool)
(assert (and b (not a)))
(check-sat)
(get-assertions)
(pop 1)
(declare-const b Bool)
(assert (= a b))
(assert (xor a b))
(check-sat)
