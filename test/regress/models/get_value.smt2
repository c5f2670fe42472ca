; COMMAND-LINE: --produce-models
; EXPECT: sat
; EXPECT: ((a true) (b false) ((and a b) false))
(set-logic QF_UF)
(declare-const a Bool)
(declare-const b Bool)
(assert a)
(assert (not b))
(check-sat)
(get-value (a b (and a b)))
