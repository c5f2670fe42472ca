; x + y = 1 and x - y = 0 have no integer solution.
; EXPECT: unsat
(set-logic QF_LIA)
(declare-fun x () Int)
(declare-fun y () Int)
(assert (= (+ x y) 1))
(assert (= (- x y) 0))
(check-sat)
