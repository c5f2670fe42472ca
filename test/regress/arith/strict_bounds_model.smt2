; Strict bounds get a value of delta that keeps them strict.
; EXPECT: sat
; EXPECT: ((x (/ 1 4)))
(set-option :produce-models true)
(set-logic QF_LRA)
(declare-fun x () Real)
(assert (> x 0))
(assert (< x 1))
(check-sat)
(get-value (x))
