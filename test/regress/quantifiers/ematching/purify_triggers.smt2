; COMMAND-LINE: --purify-triggers
; EXPECT: unsat
; The argument x + 1 is solved for x: f(6) gives the instance x = 5.
(set-logic UFLIA)
(declare-fun f (Int) Int)
(assert (forall ((x Int)) (= (f (+ x 1)) x)))
(assert (not (= (f 6) 5)))
(check-sat)
