; A product under a non-linear logic is refused before it reaches the
; linear solver; linear input under the same logic is solved.
; EXPECT: sat
; EXPECT: (error "nonlinear arithmetic (a term of kind NONLINEAR_MULT) is not yet supported")
(set-logic QF_NIA)
(declare-fun x () Int)
(declare-fun y () Int)
(assert (> (+ x y) 2))
(check-sat)
(assert (= (* x y) 2))
(check-sat)
