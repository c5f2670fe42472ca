; COMMAND-LINE: --sort-inference
; EXPECT: sat
; Two distinct applications fit the two Booleans.
(set-logic QF_UF)
(declare-sort U 0)
(declare-fun f (Bool) U)
(declare-const p Bool)
(declare-const q Bool)
(assert (distinct (f p) (f q)))
(check-sat)
