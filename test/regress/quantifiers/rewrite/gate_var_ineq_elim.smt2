; EXPECT: c
; EXPECT: false
; EXPECT: (forall ((x Int)) (or (>= x 3) (not (>= x 7))))
; A variable bounded in one direction only drops out with its bounds.
(set-logic LIA)
(declare-const c Bool)
(declare-const k Int)
(simplify (forall ((x Int)) (or (>= x 3) (>= x k) c)))
(simplify (forall ((x Int)) (>= x 3)))
(simplify (forall ((x Int)) (or (>= x 3) (not (>= x 7)))))
