; EXPECT: (or c (forall ((x Int)) (>= x 3)))
; Without inequality elimination the bounds stay.
(set-option :var-ineq-elim-quant false)
(set-logic LIA)
(declare-const c Bool)
(simplify (forall ((x Int)) (or (>= x 3) c)))
