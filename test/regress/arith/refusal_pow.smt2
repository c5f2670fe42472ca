; EXPECT: (error "nonlinear arithmetic (a term of kind ^) is not yet supported")
; A power with a variable exponent stays a power and is refused.
(set-logic ALL)
(declare-const x Int)
(declare-const y Int)
(assert (> (^ x y) 1))
(check-sat)
