; COMMAND-LINE: --ite-simp --incremental=false
; EXPECT: unsat
; The branches of the ITE share x: it becomes x plus an ITE of constants,
; divided by their gcd; y >= 8 then needs c false, and x < 2 rules that out.
(set-logic QF_LIA)
(declare-fun x () Int)
(declare-fun y () Int)
(declare-fun c () Bool)
(assert (= y (ite c (+ 2 x) (+ 6 x))))
(assert (>= y 8))
(assert (<= x 4))
(assert (< x 2))
(check-sat)
