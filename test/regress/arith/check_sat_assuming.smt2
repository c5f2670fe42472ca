; EXPECT: unsat
; EXPECT: sat
; EXPECT: unsat
(set-logic QF_LIA)
(declare-fun x () Int)
(declare-fun y () Int)
(assert (<= (+ x y) 10))
(check-sat-assuming ((> x 5) (> y 5)))
(check-sat-assuming ((> x 5) (> y 2)))
(check-sat-assuming ((> x 5) (> y 2) (= y 6)))
