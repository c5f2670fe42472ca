; DISABLED: needs the nonlinear arithmetic solver
; EXPECT: sat
; arcsin(-1) = -pi/2 lies on the bound of the range: it has a value.
(set-logic ALL)
(declare-const y Real)
(assert (= y (arcsin (- 1.0))))
(check-sat)
