; Bounds asserted in a scope are gone after its pop.
; EXPECT: sat
; EXPECT: unsat
; EXPECT: sat
; EXPECT: (((<= 3.0 x) true))
; EXPECT: unsat
(set-option :produce-models true)
(set-logic QF_LRA)
(declare-fun x () Real)
(declare-fun y () Real)
(assert (>= x 3))
(check-sat)
(push 1)
(assert (<= (+ x y) 1))
(assert (>= y 0))
(check-sat)
(pop 1)
(check-sat)
(get-value ((<= 3 x)))
(push 1)
(assert (< x 2))
(check-sat)
(pop 1)
