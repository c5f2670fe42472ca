; The relaxation's optimum is fractional; branches find the integer points.
; EXPECT: sat
; EXPECT: (((= (+ (* 3 x) (* 5 y)) 31) true))
; EXPECT: unsat
(set-option :produce-models true)
(set-logic QF_LIA)
(declare-fun x () Int)
(declare-fun y () Int)
(assert (>= x 0))
(assert (>= y 0))
(assert (= (+ (* 3 x) (* 5 y)) 31))
(check-sat)
(get-value ((= (+ (* 3 x) (* 5 y)) 31)))
(assert (> x 3))
(assert (< x 7))
(check-sat)
