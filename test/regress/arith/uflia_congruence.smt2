; Bounds fixing x - y to 0 reach the equality engine.
; EXPECT: unsat
(set-logic QF_UFLIA)
(declare-fun f (Int) Int)
(declare-fun x () Int)
(declare-fun y () Int)
(assert (>= (- x y) 0))
(assert (<= (- x y) 0))
(assert (distinct (f x) (f y)))
(check-sat)
