; With a small cut budget the check demands restarts and still decides.
; COMMAND-LINE: --maxCutsInContext=2
; EXPECT: sat
; EXPECT: unsat
(set-logic QF_LIA)
(declare-fun x () Int)
(declare-fun y () Int)
(declare-fun z () Int)
(assert (>= (+ (* 7 x) (* 11 y) (* 13 z)) 100))
(assert (<= (+ (* 7 x) (* 11 y) (* 13 z)) 101))
(assert (>= x 0))
(assert (>= y 0))
(assert (>= z 0))
(check-sat)
(assert (<= (+ x y z) 7))
(check-sat)
