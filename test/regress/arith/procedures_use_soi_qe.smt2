; Every simplex procedure gives the same answers.
; COMMAND-LINE: --use-soi --soi-qe
; EXPECT: sat
; EXPECT: unsat
; EXPECT: sat
; EXPECT: unsat
; EXPECT: sat
(set-logic QF_LRA)
(declare-fun x () Real)
(declare-fun y () Real)
(declare-fun z () Real)
(declare-fun w () Real)
(assert (<= (+ x y z) 10))
(assert (>= (- x y) 2))
(assert (>= (+ y (* 2 z)) 3))
(assert (>= (- w x) (- 1)))
(check-sat)
(push 1)
(assert (>= (+ x z) 12))
(assert (<= (- x y) 3))
(assert (>= y 0))
(check-sat)
(pop 1)
(push 1)
(assert (> (+ (* 3 x) (* 2 w)) 7))
(assert (< z 1))
(check-sat)
(assert (< (+ x (* 2 y) (* 4 z)) 3))
(assert (> x 3))
(check-sat)
(pop 1)
(check-sat)
