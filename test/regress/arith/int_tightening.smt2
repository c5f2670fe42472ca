; 2x > 3 and 2x < 5 leave only x = 2.
; EXPECT: sat
; EXPECT: ((x 2))
(set-option :produce-models true)
(set-logic QF_LIA)
(declare-fun x () Int)
(assert (> (* 2 x) 3))
(assert (< (* 2 x) 5))
(check-sat)
(get-value (x))
