; EXPECT: sat
; EXPECT: ((x (- 3)))
; A value of -5/2 is split around -2 (the middle rounds up).
(set-logic QF_LIA)
(set-option :produce-models true)
(declare-const x Int)
(assert (< (- 7) (* 2 x)))
(assert (< (* 2 x) (- 4)))
(check-sat)
(get-value (x))
